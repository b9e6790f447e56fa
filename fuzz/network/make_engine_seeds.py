#!/usr/bin/env python3
"""Writes seed inputs of fuzz_network_engine into a folder (default engine_seeds).

Each seed is the target's input form: two decision bytes, then operations (0 packet:
main byte, sub and length words, payload, of which only 8 bytes with the operation's
top bit; 1 damaged packet: the same, then position
word and change byte; 2 raw: length byte, bytes; 3 flush: chunk size bytes). They hold
the packets the engine tests use: a plain reply, the keep-alive, a refused one, a
damaged one, junk, and one big enough to overflow the receive buffer with the next.
"""
import os
import struct
import sys


def packet(main, sub, payload, op=0):
    return bytes([op, main]) + struct.pack('<HH', sub, len(payload)) + bytes(payload)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'engine_seeds'
    os.makedirs(folder, exist_ok=True)
    seeds = {
        'two_packets_and_keepalive': b'\0\0' + packet(1, 2, [9, 8, 7]) + packet(0, 1, [0xde, 0xad, 0xbe, 0xef]) +
        packet(3, 100, range(40)) + b'\x03\x00\x05\xff',
        'refuse_second': bytes([0x08, 0]) + packet(2, 101, [1, 2, 3, 4, 5]) + packet(2, 102, [6]) + b'\x03\xff',
        'keepalive_split': b'\0\0' + packet(0, 1, range(1, 9)) + b'\x03\x00\x00\x00\x01',
        'damaged': b'\0\0' + packet(1, 2, [1, 2, 3]) + packet(1, 2, b'abc', op=1) + struct.pack('<H', 5) + b'\x40' +
        b'\x03\xff',
        'raw_junk': b'\0\0' + b'\x02\x10' + bytes([5, 0, 0x10, 0] + [0x41] * 12) + b'\x03\xff',
        'overflow': b'\0\0' + packet(3, 200, b'', op=0x80)[:4] + struct.pack('<H', 30000) + b'12345678' +
        packet(3, 201, b'', op=0x80)[:4] + struct.pack('<H', 30000) + b'87654321' + b'\x03\xff',
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
