#!/usr/bin/env python3
"""Writes seed inputs of fuzz_network_payload into a folder (default payload_seeds).

Input form: a kind byte (which read to try), then the bytes that read takes, repeated;
the whole input is also read as described items (size word, type word, data). The
seeds hold each kind with a short and an overlong length."""
import os
import struct
import sys


def u16(v):
    return struct.pack("<H", v)


SEEDS = {
    "text": b"\x00" + u16(5) + b"hello",
    "text_overlong": b"\x00" + u16(400) + b"ab",
    "text_list": b"\x01" + u16(2) + u16(1) + b"a" + u16(2) + b"bc",
    "int64_list": b"\x02" + u16(2) + struct.pack("<qq", -1, 7),
    "byte_list": b"\x03" + u16(3) + b"\x01\x02\x03",
    "inner": b"\x04" + u16(6) + b"\x00" + u16(1) + b"z\x07\x07",
    "items": b"\x05" + u16(1) + struct.pack("<i", 9) + u16(1) + b"q",
    "raw": b"\x06" + bytes(range(16)),
    "described": u16(4) + u16(1) + b"abcd" + u16(2) + u16(3) + b"xy" + u16(0) + u16(0),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "payload_seeds"
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
