#!/usr/bin/env python3
"""Writes seed inputs of fuzz_room into a folder (default room_seeds).

Each seed is the target's input form: steps of main selector, sub word, length word and
payload, and actions (0x80 | action). The payloads are laid out like the messages the
room client's unit tests build: logon success and finish, the server configuration,
user enter with described items, score and status updates, system messages, game
status and scene, game messages, private-room records and streams, match messages.
"""
import os
import struct
import sys

LOGON, CONFIG, USER, STATUS, MATCH, PRIVATE, FRAME, GAME, SYSTEM = range(9)


def step(main, sub, payload=b''):
    return bytes([main]) + struct.pack('<HH', sub, len(payload)) + bytes(payload)


def action(n, extra=b''):
    return bytes([0x80 | n]) + extra


def user_head(user_id, table, chair, status):
    head = struct.pack('<IIIHIBBBHHB', user_id + 1000, user_id, 0, 1, 0, 1, 0, 0, table, chair, status)
    head += struct.pack('<qqqIIIIIII', 100, 0, 50, 1, 2, 3, 0, 0, 10, 0)
    assert len(head) == 78
    return head


def item(kind, text):
    return struct.pack('<HH', len(text), kind) + text


def user_enter(user_id, table=0xFFFF, chair=0xFFFF, status=1, nick=b'me'):
    return step(USER, 100, user_head(user_id, table, chair, status) + item(10, nick) + item(12, b'sign'))


def user_status(user_id, table, chair, status):
    return step(USER, 102, struct.pack('<IHHB', user_id, table, chair, status))


def system(kind, text):
    return struct.pack('<HH', kind, len(text) + 1) + text + b'\0'


LOGGED_ON = (step(LOGON, 100, bytes(8)) + step(CONFIG, 101, struct.pack('<HH', 4, 4) + bytes(6)) +
             user_enter(100001) + step(LOGON, 102))

SEEDS = {
    'logon': LOGGED_ON + step(CONFIG, 100) + step(CONFIG, 103),
    'failure': step(LOGON, 101, struct.pack('<I', 3) + b'no\0'),
    'update': step(LOGON, 200, bytes(15) + b'http://u\0'),
    'sit_and_play': LOGGED_ON + user_enter(7, 2, 0, 2) + action(1) + user_status(100001, 2, 1, 2) + action(6) +
                    action(4) + step(FRAME, 100, b'\x01\x00') + step(FRAME, 101, bytes(20)) +
                    step(GAME, 100, bytes(12)) + step(FRAME, 2) + user_status(100001, 0xFFFF, 0xFFFF, 1),
    'users': LOGGED_ON + user_enter(8, nick=b'x' * 40) +
             step(USER, 101, struct.pack('<I', 100001) + struct.pack('<qqqIIIIIII', 5, 0, 1, 1, 0, 0, 0, 0, 0, 0)) +
             user_status(8, 0, 0, 0) + step(USER, 103, struct.pack('<I', 1) + b'busy\0'),
    'system': LOGGED_ON + step(SYSTEM, 1, system(1, b'hi')) + step(SYSTEM, 1, system(0x200, b'bye')),
    'private': LOGGED_ON + action(6) + step(PRIVATE, 401, bytes(46)) + step(PRIVATE, 403, bytes(12)) +
               step(PRIVATE, 405, b'\x00\x00' + struct.pack('<IBIIII', 1, 1, 2, 123456, 100001, 8) +
                    struct.pack('<Iii', 2, 3, -3) + b'\x01') +
               step(PRIVATE, 406, bytes(808)) +
               step(PRIVATE, 407, struct.pack('<Iqq', 2, 5, -5) + struct.pack('<IBB', 2, 1, 0) + bytes(16)),
    'match': LOGGED_ON + step(MATCH, 400, bytes(136)) + step(MATCH, 409, struct.pack('<q', 99) + bytes(12)) +
             step(MATCH, 404) + step(MATCH, 401, bytes(8)),
    'frame': LOGGED_ON + action(6) + step(FRAME, 12, bytes(10)) + step(FRAME, 200, system(2, b'f')) +
             step(FRAME, 404) + action(3, b'\x01\x00\x02\x00') + action(2) + action(8),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'room_seeds'
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
