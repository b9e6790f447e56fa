#!/usr/bin/env python3
"""Writes seed inputs of fuzz_game_room into a folder.

Operations are a kind byte, a connection slot (0-3) and the kind's fields:
0 open, 1 logon, 2 packet (main u16, sub u16, n u8, n bytes), 3 close, 4 tick
(seconds u8), 5 well-formed request (which u8, arg u8; 0 create room, 1 join the last
room, 2 dismiss vote, 3 ready, 4 game option, 5 sit down / stand up).
"""
import os
import struct
import sys


def op_open(s): return bytes([0, s])
def op_logon(s): return bytes([1, s])
def op_close(s): return bytes([3, s])
def op_tick(seconds): return bytes([4, 0, seconds])
def op_request(s, which, arg): return bytes([5, s, which, arg])


def op_packet(s, main, sub, payload):
    return bytes([2, s]) + struct.pack('<HH', main, sub) + bytes([len(payload)]) + bytes(payload)


def logged_on(slots):
    return b''.join(op_open(s) + op_logon(s) for s in slots)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'game_room_seeds'
    os.makedirs(out, exist_ok=True)
    four = logged_on(range(4))
    seeds = [
        logged_on([0]),
        # A room made and joined by all four, everyone ready, then talk and time.
        four + op_request(0, 0, 1) + b''.join(op_request(s, 1, 0) for s in (1, 2, 3))
        + b''.join(op_request(s, 3, 0) for s in range(4)) + op_tick(5) + op_tick(30),
        # A dismiss vote answered both ways, then a close during the vote.
        four + op_request(0, 0, 0) + b''.join(op_request(s, 1, 0) for s in (1, 2, 3))
        + op_request(0, 2, 1) + op_request(1, 2, 0) + op_close(2) + op_tick(60),
        # Quick sit-downs and stand-ups, a game option, closes and reopens.
        four + op_request(0, 5, 0) + op_request(1, 5, 0) + op_request(0, 4, 0)
        + op_request(0, 5, 1) + op_close(1) + op_open(1) + op_logon(1) + op_tick(200),
        # Raw packets of each main command, empty and short.
        four + b''.join(op_packet(s, main, sub, bytes(range(n)))
                        for s, (main, sub, n) in enumerate([(1, 1, 0), (3, 3, 7), (100, 1, 3), (10, 2, 40)])),
    ]
    for i, data in enumerate(seeds):
        with open(os.path.join(out, 'seed_%02d' % i), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
