#!/usr/bin/python3
"""Renders every lobby screen headless with the UI-test viewer and tiles the screenshots
into one contact sheet.

Usage: /usr/bin/python3 tools/assets/gen_lobby_sheet.py [--kivmj build/bin/kivmj]
           [--out build/lobby_sheet] [--size 1280x720] [--frames 10]
Each scene of tools/assets/lobby_preview/ loads a lobby scene file (with its panels opened
and sample rows where a list would be empty) over the logon background. The screenshots
and the sheet "lobby_screens.png" go to the output folder; nothing here is committed.
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
PREVIEWS = os.path.join(HERE, "lobby_preview")
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"

# Sheet order: the way a player meets the screens.
ORDER = ["KivLogon", "KivHome", "KivHomeBuy", "KivPrivateCreate", "KivPrivateJoin", "KivGameRecordList",
         "KivGameRecordTotal", "NorvSellStepID", "NorvSellStepScore", "NorvSellStepSure", "NorvSellStepAgent",
         "NorvSellRecord", "KivSet", "KivHelp"]


def render(kivmj, scene, size, frames, out_dir):
    """Runs the viewer on one preview; returns the screenshot path or None."""
    shot_dir = tempfile.mkdtemp(prefix="lobby_", dir=out_dir)
    cmd = [kivmj, os.path.join(PREVIEWS, scene + ".xml"), "--screenshot", shot_dir, "--frames", str(frames),
           "--size", size]
    run = subprocess.run(cmd, cwd=REPO, capture_output=True, text=True)
    errors = [line for line in (run.stdout + run.stderr).splitlines() if line.startswith("E/")]
    for line in errors:
        print("%s: %s" % (scene, line), file=sys.stderr)
    src = os.path.join(shot_dir, "screen.png")
    if run.returncode != 0 or not os.path.exists(src):
        print("%s: the viewer failed (%d)" % (scene, run.returncode), file=sys.stderr)
        return None, errors
    dst = os.path.join(out_dir, scene + ".png")
    os.replace(src, dst)
    os.rmdir(shot_dir)
    return dst, errors


def tile(shots, columns=3, cell=(640, 360), caption=34):
    rows = (len(shots) + columns - 1) // columns
    pad = 12
    sheet = Image.new("RGB", (columns * (cell[0] + pad) + pad, rows * (cell[1] + caption + pad) + pad), (24, 30, 28))
    d = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 22, index=2)
    for i, (name, path) in enumerate(shots):
        x = pad + (i % columns) * (cell[0] + pad)
        y = pad + (i // columns) * (cell[1] + caption + pad)
        d.text((x + 4, y + 4), name, font=font, fill=(255, 230, 160))
        if path:
            img = Image.open(path).convert("RGB").resize(cell, Image.LANCZOS)
            sheet.paste(img, (x, y + caption))
        else:
            d.rectangle([x, y + caption, x + cell[0], y + caption + cell[1]], outline=(255, 0, 255), width=3)
    return sheet


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kivmj", default=os.path.join(REPO, "build", "bin", "kivmj"))
    ap.add_argument("--out", default=os.path.join(REPO, "build", "lobby_sheet"))
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--frames", type=int, default=10)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    shots, failed = [], 0
    for scene in ORDER:
        path, errors = render(os.path.abspath(args.kivmj), scene, args.size, args.frames, args.out)
        failed += 0 if path and not errors else 1
        shots.append((scene, path))
    sheet_path = os.path.join(args.out, "lobby_screens.png")
    tile(shots).save(sheet_path)
    print(sheet_path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
