#!/usr/bin/env python3
"""Contact sheet of the demo's screenshots: every NN-stage.png of a folder, in name
order, scaled down in a grid with the stage's name under each.
    contact_sheet.py SHOTS_DIR OUT.png"""
import pathlib
import sys

from PIL import Image, ImageDraw

THUMB_W, THUMB_H, LABEL_H, GAP, COLUMNS = 320, 180, 22, 8, 3


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    folder, out = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    shots = sorted(p for p in folder.glob("[0-9][0-9]-*.png") if p != out)
    if not shots:
        print(f"contact_sheet: no screenshots in {folder}", file=sys.stderr)
        return 1
    rows = (len(shots) + COLUMNS - 1) // COLUMNS
    cell_h = THUMB_H + LABEL_H
    sheet = Image.new("RGB", (GAP + COLUMNS * (THUMB_W + GAP), GAP + rows * (cell_h + GAP)), (32, 32, 36))
    draw = ImageDraw.Draw(sheet)
    for i, path in enumerate(shots):
        x = GAP + (i % COLUMNS) * (THUMB_W + GAP)
        y = GAP + (i // COLUMNS) * (cell_h + GAP)
        with Image.open(path) as shot:
            sheet.paste(shot.convert("RGB").resize((THUMB_W, THUMB_H)), (x, y))
        draw.text((x + 4, y + THUMB_H + 4), path.stem, fill=(230, 230, 230))
    sheet.save(out)
    print(f"contact sheet: {out} ({len(shots)} stages)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
