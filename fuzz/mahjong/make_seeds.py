#!/usr/bin/env python3
"""Writes seed inputs of fuzz_mahjong_table into a folder.

An input is an 8-byte deal seed, the rule bits, the deal count and the privileged
chair, then operations (kind byte % 8 and its fields). The seeds play whole deals with
legal moves (kinds 5-7), mixed with time steps, trustee switches, raw messages,
returning chairs and new deals, so the fuzzer starts deep inside deals.
"""
import os
import random
import sys


def head(seed, rules, deals, privileged):
    return seed.to_bytes(8, 'big') + bytes([rules, deals, privileged])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'mahjong_seeds'
    os.makedirs(out, exist_ok=True)
    rng = random.Random(7)
    seeds = []
    # Legal moves only: deals run to their end.
    for rules in (0, 0x01, 0x0F, 0x3F):
        seeds.append(head(rules * 977 + 1, rules, 2, 0) + bytes(b for _ in range(300) for b in (5, rng.randrange(256))))
    # Moves mixed with time (auto-play of silent chairs), trustees and raw messages.
    for n in range(4):
        body = bytearray()
        for _ in range(200):
            kind = rng.choice((0, 1, 2, 3, 5, 6, 7, 5, 6))
            body.append(kind)
            if kind == 0:
                body += bytes([0, rng.randrange(40)])
            elif kind == 1:
                body += bytes([rng.randrange(4), rng.randrange(2)])
            elif kind == 2:
                size = rng.randrange(7)
                body += bytes([rng.randrange(5), rng.randrange(9), size])
                body += bytes(rng.randrange(256) for _ in range(size))
            elif kind == 3:
                body.append(rng.randrange(5))
            else:
                body.append(rng.randrange(256))
        seeds.append(head(1000 + n, rng.randrange(64), 1 + n, n) + bytes(body))
    # A new deal in the middle of one, and a long wait that lets time play for everyone.
    seeds.append(head(42, 0, 4, 1) + bytes([5, 1, 5, 2, 4, 9, 5, 3, 0, 255, 255]))
    for i, data in enumerate(seeds):
        with open(os.path.join(out, 'seed_%02d' % i), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
