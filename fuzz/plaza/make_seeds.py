#!/usr/bin/env python3
"""Writes seed inputs of fuzz_plaza into a folder (default plaza_seeds).

Each seed is the target's input form: messages of mission byte, route byte, length word
and payload, and requests (7, mission, arguments). The payloads are laid out like the
replies the mission unit tests build: a logon success with the server list, match
details and sign-ups, a failure and an update notice, an individual record with its
items, an account record, game records, the selling list, results, a notice, the shop
list and an in-game server answer.
"""
import os
import struct
import sys


def msg(mission, route, payload):
    return bytes([mission, route]) + struct.pack('<H', len(payload)) + bytes(payload)


def u32(v):
    return struct.pack('<I', v & 0xffffffff)


def i32(v):
    return struct.pack('<i', v)


def text(t):
    t = t.encode() if isinstance(t, str) else t
    return i32(len(t)) + t


def ints(values):
    return u32(len(values)) + b''.join(i32(v) for v in values)


def texts(values):
    return u32(len(values)) + b''.join(text(v) for v in values)


def item(kind, data):
    return struct.pack('<HH', len(data), kind) + data


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'plaza_seeds'
    os.makedirs(folder, exist_ok=True)
    time = bytes(16)
    success = bytearray(90)
    success[0:2] = struct.pack('<H', 0x1234)
    success[2:6] = u32(10086)
    success[53:65] = b'WeiXinunion1'
    success[85:89] = b'nick'
    server = bytearray(108)
    server[0:2] = struct.pack('<H', 7)
    server[6:8] = struct.pack('<H', 42)
    match = bytearray(99)
    match[0:2] = struct.pack('<H', 42)
    match[2:6] = u32(5)
    signup = struct.pack('<H', 42) + u32(5) + u32(0)
    child = i32(1) + i32(2) + ints([3, -3]) + text(b'game') + time + text('text') + u32(1) + u32(2)
    total = i32(123456) + ints([1, 2]) + texts(['a', 'b']) + ints([5, -5]) + time + u32(1) + child + i32(9) + \
        text('t') + u32(0) + u32(0)
    record_list = u32(1) + u32(1) + total
    sell_list = u32(1) + i32(2) + i32(3) + i32(4) + text('dest') + time
    shop = b''.join(ints([1, 2]) for _ in range(6)) + b''.join(texts(['x']) for _ in range(4))
    individual = u32(100001) + u32(5) + u32(6) + item(11, b'1.2.3.4') + item(10, b'http://h') + item(12, b'ch') + \
        item(2, b'gps')
    account = bytearray(212)
    account[2:6] = u32(100001)
    seeds = {
        'login_flow': msg(0, 0, success) + msg(0, 9, server) + msg(0, 10, match) + msg(0, 4, signup) +
        msg(0, 11, b'') + msg(0, 2, b''),
        'login_failure': msg(0, 1, u32(3) + b'bad\0') + msg(0, 6, bytes(6) + b'http://u\0'),
        'individual': bytes([7, 1, 2, 4]) + b'name' + msg(1, 0, individual) + msg(1, 2, u32(0) + b'ok\0') +
        msg(1, 1, account) + msg(1, 4, bytes(12) + b'agent\0'),
        'records': msg(2, 0, record_list) + msg(2, 1, total) + msg(2, 2, child),
        'sell': msg(3, 0, sell_list) + msg(3, 1, u32(0) + b'done\0') + msg(3, 2, u32(1) + b'no\0'),
        'notice_shop': bytes([7, 4, 3]) + b'key' + msg(4, 0, u32(0) + b'notice\0') + msg(5, 0, shop) +
        msg(5, 1, u32(0) + b'paid\0'),
        'in_game_and_unknown': msg(6, 0, u32(0) + u32(77)) + bytes([0, 0xF5, 1]) + struct.pack('<HH', 12345, 0),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
