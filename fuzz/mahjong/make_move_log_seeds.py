#!/usr/bin/env python3
"""Writes seed inputs of fuzz_move_log into a folder (default move_log_seeds).

Input form: the rule bits byte, then deal logs split by 0xFE 0xFE. Entries: 1 start
(seed, 8 bytes), 2 request (chair, sub word, length word, bytes), 3 trustee (chair,
on), 4 time (milliseconds, 4 bytes), all little-endian."""
import os
import struct
import sys


def start(seed):
    return bytes([1]) + struct.pack("<Q", seed)


def request(chair, sub, payload):
    return bytes([2, chair]) + struct.pack("<HH", sub, len(payload)) + payload


def trustee(chair, on):
    return bytes([3, chair, 1 if on else 0])


def time(ms):
    return bytes([4]) + struct.pack("<I", ms)


SPLIT = b"\xfe\xfe"
SEEDS = {
    "start_only": b"\x0c" + start(77),
    "trustee_played": b"\x0c" + start(5) + b"".join(trustee(c, True) for c in range(4)) + time(60000),
    "two_deals": b"\x02" + start(9) + b"".join(trustee(c, True) for c in range(4)) + time(900000) + SPLIT + start(10),
    "requests": b"\x04" + start(3) + request(0, 1, b"\x01") + request(1, 3, b"\x00\x00\x00\x00\x00") + time(1000),
    "cut_short": b"\x0c" + start(1)[:5],
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "move_log_seeds"
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
