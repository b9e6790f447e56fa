#!/usr/bin/python3
"""Generates the images of the popups and notices under assets/popup/ from shapes.

The confirmation box and player card frame, their title ribbon, the top notice bar,
the centred notice's back, the wait indicator's ring, the gold effect's coin and shine,
and the default head image. Same palette as gen_base_images.py, whose helpers it uses.
Round shapes are drawn at four times their size and scaled down, so edges stay smooth.

Run from the repository root: /usr/bin/python3 tools/assets/gen_popup_images.py
The outputs are small and committed; run it again after changing a shape here.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_base_images import rounded, save, vertical_gradient  # noqa: E402

GOLD_TOP, GOLD, GOLD_LINE = (255, 214, 100), (214, 130, 20), (130, 70, 0)
CREAM, CREAM_LINE = (252, 244, 222), (170, 120, 60)
DARK_TOP, DARK = (70, 52, 36), (40, 30, 20)
SS = 4  # supersampling factor of round shapes


def smooth(img, size):
    return img.resize(size, Image.LANCZOS)


def box_frame():
    """Nine-slice frame of the confirmation box and the player card (corners of 40)."""
    w, h = 160, 160
    img = rounded((w, h), 30, CREAM, outline=CREAM_LINE, width=5)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([10, 10, w - 11, h - 11], 22, outline=GOLD + (255,), width=2)
    # A soft shade under the top edge gives the panel some depth.
    shade = vertical_gradient((w - 24, 14), (236, 222, 190), CREAM)
    img.paste(shade, (12, 14))
    d.rounded_rectangle([10, 10, w - 11, h - 11], 22, outline=GOLD + (255,), width=2)
    return img


def title_ribbon():
    """A gold ribbon with folded ends for the box title."""
    w, h = 360, 64
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    s = SS
    # Folded tails behind the band.
    tail = (170, 100, 10, 255)
    d.polygon([(0, 14 * s), (60 * s, 14 * s), (60 * s, 58 * s), (0, 58 * s), (18 * s, 36 * s)], fill=tail)
    d.polygon([((w - 60) * s, 14 * s), (w * s, 14 * s), ((w - 18) * s, 36 * s), (w * s, 58 * s),
               ((w - 60) * s, 58 * s)], fill=tail)
    band = rounded((w - 60, h - 10), 12, GOLD, outline=GOLD_LINE, width=3, top=GOLD_TOP)
    band = band.resize(((w - 60) * s, (h - 10) * s), Image.LANCZOS)
    big.paste(band, (30 * s, 0), band)
    return smooth(big, (w, h))


def top_bar():
    """Nine-slice top notice bar: dark panel with a gold rim at its lower edge."""
    w, h = 120, 72
    img = rounded((w, h), 18, DARK, outline=(20, 14, 8), width=2, top=DARK_TOP)
    d = ImageDraw.Draw(img)
    d.line([(16, h - 6), (w - 17, h - 6)], fill=GOLD_TOP + (255,), width=3)
    d.line([(16, 5), (w - 17, 5)], fill=(110, 84, 56, 255), width=1)
    return img


def notice_back():
    """Translucent dark pill behind the centred notice."""
    w, h = 120, 64
    img = rounded((w, h), 30, DARK, outline=GOLD_LINE, width=2, top=DARK_TOP)
    alpha = img.getchannel("A").point(lambda a: a * 215 // 255)
    img.putalpha(alpha)
    return img


def wait_ring():
    """Twelve dots round a circle, fading behind the leading one."""
    size = 96
    big = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    c, r, dot = size * SS / 2, 34 * SS, 7 * SS
    for k in range(12):
        a = -math.pi / 2 + k * math.pi / 6
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        alpha = int(60 + 195 * (k + 1) / 12)
        d.ellipse([x - dot, y - dot, x + dot, y + dot], fill=GOLD_TOP + (alpha,))
    return smooth(big, (size, size))


def gold_coin():
    """A round coin with a square hole, gold with a brown rim."""
    size = 56
    big = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    s = SS
    d.ellipse([2 * s, 2 * s, (size - 3) * s, (size - 3) * s], fill=GOLD + (255,), outline=GOLD_LINE + (255,), width=3 * s)
    d.ellipse([9 * s, 7 * s, (size - 12) * s, (size - 14) * s], fill=GOLD_TOP + (255,))
    d.ellipse([10 * s, 10 * s, (size - 11) * s, (size - 11) * s], outline=(170, 100, 10, 255), width=2 * s)
    hole = 8
    m = size / 2
    d.rectangle([(m - hole) * s, (m - hole) * s, (m + hole) * s, (m + hole) * s], fill=(0, 0, 0, 0),
                outline=GOLD_LINE + (255,), width=2 * s)
    return smooth(big, (size, size))


def gold_shine():
    """A warm glow with soft rays, drawn additive-looking over any screen."""
    size = 256
    # Transparent gold, not transparent black, so the blur does not darken the edges.
    img = Image.new("RGBA", (size, size), GOLD_TOP + (0,))
    d = ImageDraw.Draw(img)
    c = size / 2
    for k in range(16):
        a = k * math.pi / 8
        b = 0.09
        d.polygon([(c, c), (c + 125 * math.cos(a - b), c + 125 * math.sin(a - b)),
                   (c + 125 * math.cos(a + b), c + 125 * math.sin(a + b))], fill=GOLD_TOP + (70,))
    d.ellipse([c - 60, c - 60, c + 60, c + 60], fill=(255, 236, 170, 170))
    return img.filter(ImageFilter.GaussianBlur(8))


def head_default():
    """Default head: a rounded tile with a simple bust, in the blue of the secondary buttons."""
    size = 128
    big = rounded((size * SS, size * SS), 22 * SS, (30, 120, 200), outline=(10, 60, 120), width=4 * SS,
                  top=(110, 190, 250))
    d = ImageDraw.Draw(big)
    s = SS
    d.ellipse([40 * s, 22 * s, 88 * s, 70 * s], fill=(245, 248, 252, 255))
    d.pieslice([20 * s, 74 * s, 108 * s, 160 * s], 180, 360, fill=(245, 248, 252, 255))
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, big.size[0] - 1, big.size[1] - 1], 22 * s, fill=255)
    out = Image.new("RGBA", big.size, (0, 0, 0, 0))
    out.paste(big, (0, 0), mask)
    ImageDraw.Draw(out).rounded_rectangle([2 * s, 2 * s, big.size[0] - 3 * s, big.size[1] - 3 * s], 21 * s,
                                          outline=(10, 60, 120, 255), width=4 * s)
    return smooth(out, (size, size))


def main():
    save(box_frame(), "popup/pop_box.png")
    save(title_ribbon(), "popup/pop_title.png")
    save(top_bar(), "popup/top_bar.png")
    save(notice_back(), "popup/notice_back.png")
    save(wait_ring(), "popup/wait_ring.png")
    save(gold_coin(), "popup/gold_coin.png")
    save(gold_shine(), "popup/gold_shine.png")
    save(head_default(), "popup/head_default.png")


if __name__ == "__main__":
    main()
