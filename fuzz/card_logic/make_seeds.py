#!/usr/bin/env python3
"""Writes seed inputs of fuzz_card_logic into a folder (default card_logic_seeds).

Input form: wild-card index, meld count, meld kind byte, then up to 14 card indices
(0-33), then a raw card list. The seeds are winning, waiting and wild-heavy hands."""
import os
import sys

SEEDS = {
    "plain_win": [34, 0, 0] + [0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 27, 27, 31, 31] + [0x01, 0x11, 0x21],
    "seven_pairs": [34, 0, 0] + [0, 0, 2, 2, 4, 4, 9, 9, 13, 13, 20, 20, 33, 33],
    "one_meld_wait": [34, 1, 3] + [3, 4, 5, 12, 12, 12, 22, 23, 24, 30, 30] + [0x05, 0x05],
    "three_wild": [4, 0, 0] + [4, 4, 4, 5, 6, 7, 12, 13, 20, 20, 21, 28, 29, 30],
    "four_wild_many": [0, 0, 0] + [0, 0, 0, 0, 21, 21, 21, 22, 22, 22, 23, 23, 24, 24],
    "kong_candidates": [34, 2, 5] + [8, 8, 8, 8, 16, 17, 18, 25, 25, 25] + [0x09, 0x09, 0x09],
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "card_logic_seeds"
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes(data))


if __name__ == "__main__":
    main()
