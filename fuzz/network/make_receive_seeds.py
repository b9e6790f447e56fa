#!/usr/bin/env python3
"""Writes seed inputs of fuzz_network_receive into a folder (default receive_seeds).

Input form: a chunk-size byte, then that many stream bytes, repeated. The seeds hold
packet headers of the right kind with small, largest and impossible sizes, cut into
chunks of several sizes (the cipher leaves the rest to the fuzzer)."""
import os
import struct
import sys


def header(size, main=1, sub=100):
    return bytes([2, 0]) + struct.pack("<HHH", size, main, sub)


def chunked(stream, step_byte):
    out = bytearray()
    size = 1 + (step_byte % 64) * 37
    for i in range(0, len(stream), size):
        out.append(step_byte)
        out += stream[i:i + size]
    return bytes(out)


SEEDS = {
    "keepalive": header(8, 0, 1),
    "small_reply": header(20) + bytes(range(12)),
    "two_packets": header(12) + b"\x01\x02\x03\x04" + header(9, 3, 103) + b"\x07",
    "largest": header(32768) + bytes(32760),
    "too_small": header(4) + bytes(8),
    "wrong_kind": bytes([5, 0]) + struct.pack("<HHH", 16, 1, 1) + bytes(8),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "receive_seeds"
    os.makedirs(folder, exist_ok=True)
    for name, stream in SEEDS.items():
        for step in (0, 1, 7, 63):
            with open(os.path.join(folder, "%s_%d" % (name, step)), "wb") as f:
                f.write(chunked(stream, step))


if __name__ == "__main__":
    main()
