#!/usr/bin/env python3
"""Writes seed inputs of fuzz_table_talk into a folder (default table_talk_seeds).

A text, a preset phrase, an expression, a short voice clip, an empty voice clip, a
head cut short, a clip longer than its length says, and an unknown type.
"""
import os
import struct
import sys


def talk(kind, chair, text=b'', clip=b'', length=None):
    field = text[:127].ljust(128, b'\0')
    size = len(clip) if length is None else length
    return struct.pack('<BB', kind, chair) + field + struct.pack('<I', size) + clip


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'table_talk_seeds'
    os.makedirs(out, exist_ok=True)
    seeds = {
        'text': talk(1, 2, 'hello'.encode()),
        'phrase': talk(2, 0, b'Talk/3'),
        'expression': talk(3, 1, b'Face/7'),
        'voice': talk(0, 3, clip=b'#!AMR\n' + bytes([0x14]) + bytes(15)),
        'voice_empty': talk(0, 0),
        'head_short': talk(1, 0, b'x')[:100],
        'voice_long': talk(0, 1, clip=bytes(40), length=20),
        'type_nine': talk(9, 0, b'?'),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
