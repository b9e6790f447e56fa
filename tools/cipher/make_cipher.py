#!/usr/bin/env python3
"""Writes a fresh set of cipher constants as JSON (config/cipher.json by default).

The send map is a random permutation of 0-255; the multiplier is odd so the key step
mixes every bit; addend and key mask are random 32-bit values. The client and the
reference servers read the same file, so regenerate only both at once.
"""
import json
import secrets
import sys


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "config/cipher.json"
    send_map = list(range(256))
    for i in range(255, 0, -1):
        j = secrets.randbelow(i + 1)
        send_map[i], send_map[j] = send_map[j], send_map[i]
    constants = {
        "send_map": send_map,
        "multiplier": secrets.randbits(32) | 1,
        "addend": secrets.randbits(32),
        "key_mask": secrets.randbits(32),
    }
    with open(path, "w") as out:
        json.dump(constants, out)
        out.write("\n")


if __name__ == "__main__":
    main()
