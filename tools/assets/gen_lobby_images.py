#!/usr/bin/python3
"""Draws the lobby screens' images (logon, home, private room, records, selling, settings,
help) under assets/Lobby/ and the default head image assets/Head/Head0.png.

Run from anywhere: /usr/bin/python3 tools/assets/gen_lobby_images.py
Needs Debian's python3-pil and the Noto CJK fonts. Every shape is drawn at SS times its
size and scaled down, so edges stay smooth at 1280x720 and when a 1920x1080 window
stretches the design space by 1.5. The palette is the one of gen_base_images.py: table
green, gold buttons with a brown outline, cream panels, dark brown panels, blue secondary.
The outputs are small and committed; run this again after changing a shape.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_base_images import ROOT, rounded, save, vertical_gradient  # noqa: E402

SS = 4  # supersampling factor

GOLD_TOP, GOLD, GOLD_LINE = (255, 214, 100), (214, 130, 20), (130, 70, 0)
BLUE_TOP, BLUE, BLUE_LINE = (110, 190, 250), (30, 120, 200), (10, 60, 120)
CREAM, CREAM_LINE = (252, 244, 222), (170, 120, 60)
DARK_TOP, DARK = (70, 52, 36), (40, 30, 20)
GREEN_TOP, GREEN = (18, 92, 70), (6, 40, 32)
BROWN = (110, 60, 20)
RED = (196, 40, 36)
IVORY = (250, 246, 232)

SERIF = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def serif(size):
    return ImageFont.truetype(SERIF, size, index=2)  # the Simplified Chinese face


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def down(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def s(*v):
    """Scales design pixels to the supersampled canvas."""
    return [x * SS for x in v]


def over(base, layer, pos=(0, 0)):
    tmp = Image.new("RGBA", base.size, (0, 0, 0, 0))
    tmp.paste(layer, pos, layer)
    return Image.alpha_composite(base, tmp)


def shadow(img, offset=3, blur=4, alpha=110):
    """The image with a soft drop shadow below it (same size; keep a margin free)."""
    a = img.split()[3].point(lambda v: v * alpha // 255)
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sh.putalpha(a)
    sh = sh.filter(ImageFilter.GaussianBlur(blur * SS))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.paste(sh, (0, offset * SS), sh)
    return Image.alpha_composite(out, img)


def gloss(img, top_share=0.45, alpha=70):
    """A white sheen over the top part of the opaque area."""
    w, h = img.size
    sheen = vertical_gradient((w, int(h * top_share)), (255, 255, 255), (255, 255, 255))
    mask = Image.new("L", (w, h), 0)
    md = ImageDraw.Draw(mask)
    for y in range(int(h * top_share)):
        md.line([(0, y), (w, y)], fill=int(alpha * (1 - y / (h * top_share))))
    mask = Image.composite(mask, Image.new("L", (w, h), 0), img.split()[3])
    full = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    full.paste(sheen, (0, 0))
    full.putalpha(mask)
    return Image.alpha_composite(img, full)


def plate(w, h, radius, fill, top, outline, width=3, margin=0):
    """A rounded gradient plate, supersampled, with a margin for its shadow."""
    body = rounded(((w - 2 * margin) * SS, (h - 2 * margin) * SS), radius * SS, fill, outline=outline,
                   width=width * SS, top=top)
    img = canvas(w, h)
    img.paste(body, (margin * SS, margin * SS), body)
    return img


def text_layer(size, text, font, fill, stroke=0, stroke_fill=None, center=None):
    """Text drawn on a transparent layer of `size`, centred on `center` (supersampled units)."""
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx, cy = center or (size[0] / 2, size[1] / 2)
    d.text((cx, cy), text, font=font, fill=fill, anchor="mm", stroke_width=stroke, stroke_fill=stroke_fill)
    return layer


def gradient_text(size, text, font, top, bottom, stroke, stroke_fill, center=None):
    """Text filled with a vertical gradient and outlined."""
    outline = text_layer(size, text, font, stroke_fill, stroke, stroke_fill, center)
    mask = text_layer(size, text, font, (255, 255, 255, 255), 0, None, center).split()[3]
    fill = vertical_gradient(size, top, bottom)
    fill.putalpha(mask)
    return Image.alpha_composite(outline, fill)


# ---------------------------------------------------------------- tiles (logo, help)

def tile(w, h, face_draw=None, tilt_back=True):
    """An upright mahjong tile: ivory face, green back showing below as its depth."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    depth = h // 9
    d.rounded_rectangle(s(2, depth + 2, w - 3, h - 3), radius=w // 7 * SS, fill=GREEN_TOP + (255,),
                        outline=(4, 30, 24, 255), width=2 * SS)
    face = rounded(((w - 4) * SS, (h - depth - 4) * SS), w // 7 * SS, IVORY, outline=(190, 170, 130),
                   width=2 * SS, top=(255, 253, 246))
    img.paste(face, (2 * SS, 2 * SS), face)
    if face_draw:
        face_draw(img, (2 * SS, 2 * SS, (w - 2) * SS, (h - depth - 2) * SS))
    return img


def dots_face(n, radius=None):
    """Face drawer for a circles tile of value n (1 to 9), our own arrangement; `radius`
    is the circles' size as a share of the face's shorter side (default 0.3 for one,
    0.13 for more)."""
    layouts = {
        1: [(0.5, 0.5)], 2: [(0.5, 0.28), (0.5, 0.72)], 3: [(0.25, 0.22), (0.5, 0.5), (0.75, 0.78)],
        4: [(0.3, 0.28), (0.7, 0.28), (0.3, 0.72), (0.7, 0.72)],
        5: [(0.3, 0.24), (0.7, 0.24), (0.5, 0.5), (0.3, 0.76), (0.7, 0.76)],
        6: [(0.3, 0.2), (0.7, 0.2), (0.3, 0.5), (0.7, 0.5), (0.3, 0.8), (0.7, 0.8)],
        7: [(0.25, 0.16), (0.5, 0.26), (0.75, 0.36), (0.3, 0.62), (0.7, 0.62), (0.3, 0.86), (0.7, 0.86)],
        8: [(0.3, 0.14), (0.7, 0.14), (0.3, 0.38), (0.7, 0.38), (0.3, 0.62), (0.7, 0.62), (0.3, 0.86),
            (0.7, 0.86)],
        9: [(x, y) for y in (0.2, 0.5, 0.8) for x in (0.22, 0.5, 0.78)],
    }
    colours = [(30, 110, 170), RED, (30, 130, 70)]

    def draw(img, box):
        d = ImageDraw.Draw(img)
        x0, y0, x1, y1 = box
        fw, fh = x1 - x0, y1 - y0
        r = min(fw, fh) * (radius or (0.3 if n == 1 else 0.13))
        for i, (fx, fy) in enumerate(layouts[n]):
            cx, cy = x0 + fx * fw, y0 + fy * fh
            c = colours[(i + n) % 3] if n != 1 else RED
            d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=c + (255,))
            d.ellipse([cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55], fill=IVORY + (255,))
            d.ellipse([cx - r * 0.3, cy - r * 0.3, cx + r * 0.3, cy + r * 0.3], fill=c + (255,))
    return draw


def char_face(ch, colour):
    def draw(img, box):
        x0, y0, x1, y1 = box
        layer = text_layer(img.size, ch, serif(int((y1 - y0) * 0.62)), colour + (255,),
                           center=((x0 + x1) / 2, (y0 + y1) / 2))
        img.alpha_composite(layer)
    return draw


def logo():
    """The product mark: a tilted tile bearing our "K" knot of circles, and the name plate."""
    W, H = 440, 330
    img = canvas(W, H)

    def k_face(im, box):
        d = ImageDraw.Draw(im)
        x0, y0, x1, y1 = box
        fw, fh = x1 - x0, y1 - y0
        # A "K" built from a bar and two arms ending in circles, red and green.
        d.rounded_rectangle([x0 + fw * 0.24, y0 + fh * 0.16, x0 + fw * 0.40, y0 + fh * 0.84], radius=fw * 0.06,
                            fill=RED + (255,))
        d.line([(x0 + fw * 0.40, y0 + fh * 0.5), (x0 + fw * 0.70, y0 + fh * 0.24)], fill=(30, 130, 70, 255),
               width=int(fw * 0.14))
        d.line([(x0 + fw * 0.40, y0 + fh * 0.5), (x0 + fw * 0.70, y0 + fh * 0.76)], fill=(30, 110, 170, 255),
               width=int(fw * 0.14))
        for (fx, fy, c) in ((0.72, 0.22, (30, 130, 70)), (0.72, 0.78, (30, 110, 170))):
            r = fw * 0.12
            cx, cy = x0 + fx * fw, y0 + fy * fh
            d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=c + (255,), outline=IVORY + (255,), width=int(r * 0.3))

    t = shadow(_centered(tile(150, 200, k_face), (240, 260)), offset=5, blur=5)
    back = _centered(tile(150, 200, dots_face(9)), (240, 260))
    img.alpha_composite(back.rotate(12, resample=Image.BICUBIC), (30 * SS, 0))
    img.alpha_composite(t.rotate(-6, resample=Image.BICUBIC), (150 * SS, 0))

    # Name plate: a dark ribbon with gold letters.
    ribbon = plate(400, 96, 30, DARK, DARK_TOP, GOLD_LINE, width=4)
    rd = ImageDraw.Draw(ribbon)
    rd.rounded_rectangle(s(8, 8, 391, 87), radius=24 * SS, outline=GOLD_TOP + (255,), width=2 * SS)
    name = gradient_text(ribbon.size, "KIV 麻将", serif(58 * SS), (255, 240, 170), (230, 150, 30), 4 * SS,
                         (90, 40, 0, 255), center=(200 * SS, 44 * SS))
    ribbon.alpha_composite(name)
    img.alpha_composite(shadow(ribbon), (20 * SS, 228 * SS))
    return down(img, W, H)


def _centered(img, size):
    out = Image.new("RGBA", (size[0] * SS, size[1] * SS), (0, 0, 0, 0))
    out.paste(img, ((out.width - img.width) // 2, (out.height - img.height) // 2), img)
    return out


def help_tiles():
    """A winning hand laid out for the help page: four sets and a pair of circles tiles."""
    values = [1, 2, 3, 4, 4, 4, 5, 6, 7, 8, 8, 8, 9, 9]
    w, h, gap = 52, 70, 2
    img = canvas(len(values) * (w + gap) + 4, h + 8)
    for i, v in enumerate(values):
        t = tile(w, h, dots_face(v))
        extra = 6 if i in (3, 4, 5, 9, 10, 11) else 0
        img.alpha_composite(t, ((i * (w + gap) + 2) * SS, (4 - extra // 3) * SS + 0))
    return down(shadow(img, 2, 2), img.width // SS, img.height // SS)


def help_wild():
    """The wild card (red centre tile) beside a circles tile and the bird icon."""
    img = canvas(200, 90)
    img.alpha_composite(tile(56, 78, char_face("中", RED)), (8 * SS, 4 * SS))
    img.alpha_composite(tile(56, 78, dots_face(5)), (72 * SS, 4 * SS))
    bird = bird_icon(60)
    img.alpha_composite(bird, (136 * SS, 14 * SS))
    return down(img, 200, 90)


def bird_icon(size):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    u = size * SS / 60
    body = [(10, 36), (24, 26), (40, 24), (52, 14), (50, 26), (44, 34), (30, 44), (16, 44)]
    d.polygon([(x * u, y * u) for x, y in body], fill=RED + (255,), outline=(110, 20, 10, 255))
    d.polygon([(x * u, y * u) for x, y in [(22, 30), (36, 12), (38, 28)]], fill=(230, 90, 60, 255))
    d.ellipse([44 * u, 15 * u, 48 * u, 19 * u], fill=(255, 255, 255, 255))
    d.polygon([(x * u, y * u) for x, y in [(52, 14), (58, 16), (52, 18)]], fill=GOLD + (255,))
    return img


# ---------------------------------------------------------------- buttons and icons

def gold_plate(w, h, radius):
    return gloss(plate(w, h, radius, GOLD, GOLD_TOP, GOLD_LINE, width=3))


def blue_plate(w, h, radius):
    return gloss(plate(w, h, radius, BLUE, BLUE_TOP, BLUE_LINE, width=3))


def dark_plate(w, h, radius, outline=GOLD_LINE):
    return plate(w, h, radius, DARK, DARK_TOP, outline, width=3)


def bubble(d, cx, cy, r, fill):
    d.ellipse([cx - r * 1.2, cy - r, cx + r * 1.2, cy + r * 0.8], fill=fill)
    d.polygon([(cx - r * 0.6, cy + r * 0.5), (cx - r * 0.9, cy + r * 1.2), (cx - r * 0.1, cy + r * 0.7)], fill=fill)


def logon_button():
    """The WeChat logon button: a gold plate with a chat bubble on its left."""
    w, h = 380, 100
    img = shadow(gold_plate(w, h - 6, 30).crop((0, 0, w * SS, (h - 6) * SS)).resize((w * SS, (h - 6) * SS)))
    full = canvas(w, h)
    full.alpha_composite(img)
    d = ImageDraw.Draw(full)
    bubble(d, 64 * SS, 44 * SS, 22 * SS, (255, 255, 255, 255))
    for k in (-1, 1):
        d.ellipse(s(64 + k * 9 - 3, 39, 64 + k * 9 + 3, 45), fill=GOLD_LINE + (255,))
    return down(full, w, h)


def feature_card(kind):
    """The home screen's big choices: create (gold), join (blue), coin rooms (dark)."""
    w, h = 300, 380
    if kind == "create":
        img = gold_plate(w, h - 8, 36)
    elif kind == "join":
        img = blue_plate(w, h - 8, 36)
    else:
        img = dark_plate(w, h - 8, 36, outline=GOLD)
        img = gloss(img, alpha=30)
    full = canvas(w, h)
    full.alpha_composite(shadow(img.resize((w * SS, (h - 8) * SS))), (0, 0))
    d = ImageDraw.Draw(full)
    d.rounded_rectangle(s(12, 12, w - 13, h - 21), radius=28 * SS, outline=(255, 255, 255, 90), width=2 * SS)
    # The emblem in the upper part.
    emblem = canvas(200, 200)
    if kind == "create":
        t1 = tile(80, 108, dots_face(8))
        t2 = tile(80, 108, char_face("中", RED))
        emblem.alpha_composite(t1.rotate(10, resample=Image.BICUBIC, expand=False), (30 * SS, 40 * SS))
        emblem.alpha_composite(t2.rotate(-8, resample=Image.BICUBIC, expand=False), (88 * SS, 34 * SS))
        ed = ImageDraw.Draw(emblem)
        ed.ellipse(s(126, 118, 186, 178), fill=(60, 160, 70, 255), outline=(255, 255, 255, 255), width=4 * SS)
        ed.rectangle(s(151, 130, 161, 166), fill=(255, 255, 255, 255))
        ed.rectangle(s(138, 143, 174, 153), fill=(255, 255, 255, 255))
    elif kind == "join":
        ed = ImageDraw.Draw(emblem)
        ed.rounded_rectangle(s(40, 30, 160, 180), radius=14 * SS, fill=IVORY + (255,), outline=BLUE_LINE + (255,),
                             width=4 * SS)
        for r in range(4):
            for c in range(3):
                x, y = 58 + c * 30, 52 + r * 30
                ed.rounded_rectangle(s(x, y, x + 24, y + 22), radius=5 * SS, fill=(30, 120, 200, 255))
        ed.polygon([(x * SS, y * SS) for x, y in [(130, 120), (186, 150), (158, 156), (172, 184), (160, 190),
                                                   (146, 162), (130, 178)]],
                   fill=GOLD_TOP + (255,), outline=GOLD_LINE + (255,))
    else:
        ed = ImageDraw.Draw(emblem)
        for i, (x, y) in enumerate([(50, 110), (90, 90), (120, 120)]):
            ed.ellipse(s(x, y, x + 64, y + 64), fill=GOLD + (255,), outline=GOLD_LINE + (255,), width=4 * SS)
            ed.ellipse(s(x + 12, y + 12, x + 52, y + 52), outline=GOLD_TOP + (255,), width=3 * SS)
            ed.rectangle(s(x + 26, y + 26, x + 38, y + 38), outline=GOLD_LINE + (255,), width=3 * SS)
    full.alpha_composite(shadow(emblem, 3, 3), (50 * SS, 30 * SS))
    return down(full, w, h)


def icon_canvas(size=72):
    return canvas(size, size), size * SS / 72.0


def draw_icon(kind, size=72, colour=IVORY, line=GOLD_LINE):
    """Line icons of the home screen's buttons, cream with a brown edge."""
    img, u = icon_canvas(size)
    d = ImageDraw.Draw(img)
    c, ln = colour + (255,), line + (255,)
    W = lambda v: int(v * u)  # noqa: E731
    P = lambda pts: [(x * u, y * u) for x, y in pts]  # noqa: E731
    if kind == "record":
        d.rounded_rectangle([12 * u, 8 * u, 60 * u, 64 * u], radius=W(8), fill=c, outline=ln, width=W(4))
        for i, y in enumerate((22, 34, 46)):
            d.ellipse([20 * u, (y - 3) * u, 26 * u, (y + 3) * u], fill=RED + (255,) if i == 0 else ln)
            d.line([(31 * u, y * u), (52 * u, y * u)], fill=ln, width=W(4))
    elif kind == "help":
        d.ellipse([8 * u, 8 * u, 64 * u, 64 * u], fill=c, outline=ln, width=W(4))
        f = ImageFont.truetype(SANS_BOLD, W(40))
        d.text((36 * u, 37 * u), "?", font=f, fill=ln, anchor="mm")
    elif kind == "set":
        cx = cy = 36 * u
        pts = []
        for k in range(16):
            r = 28 if k % 2 == 0 else 21
            a = k * math.pi / 8
            pts.append((cx + r * u * math.cos(a), cy + r * u * math.sin(a)))
        d.polygon(pts, fill=c, outline=ln)
        d.ellipse([cx - 20 * u, cy - 20 * u, cx + 20 * u, cy + 20 * u], fill=c, outline=ln, width=W(3))
        d.ellipse([cx - 9 * u, cy - 9 * u, cx + 9 * u, cy + 9 * u], fill=ln)
    elif kind == "home":
        d.polygon(P([(36, 8), (66, 34), (58, 34), (58, 62), (14, 62), (14, 34), (6, 34)]), fill=c, outline=ln)
        d.rectangle([30 * u, 42 * u, 42 * u, 62 * u], fill=ln)
    elif kind == "sell":
        d.rounded_rectangle([8 * u, 14 * u, 44 * u, 62 * u], radius=W(6), fill=c, outline=ln, width=W(4))
        d.polygon(P([(18, 38), (26, 28), (34, 38), (26, 48)]), fill=RED + (255,))
        d.polygon(P([(40, 24), (56, 24), (56, 14), (70, 32), (56, 50), (56, 40), (40, 40)]),
                  fill=GOLD_TOP + (255,), outline=ln)
    elif kind == "agent":
        d.ellipse([24 * u, 8 * u, 48 * u, 32 * u], fill=c, outline=ln, width=W(4))
        d.pieslice([12 * u, 34 * u, 60 * u, 82 * u], 180, 360, fill=c, outline=ln, width=W(4))
        star = []
        for k in range(10):
            r = 12 if k % 2 == 0 else 5
            a = k * math.pi / 5 - math.pi / 2
            star.append(((52 + r * math.cos(a)) * u, (48 + r * math.sin(a)) * u))
        d.polygon(star, fill=GOLD_TOP + (255,), outline=ln)
    elif kind == "sellrecord":
        d.rounded_rectangle([10 * u, 8 * u, 54 * u, 64 * u], radius=W(8), fill=c, outline=ln, width=W(4))
        for y in (22, 34, 46):
            d.line([(18 * u, y * u), (44 * u, y * u)], fill=ln, width=W(4))
        d.ellipse([38 * u, 38 * u, 66 * u, 66 * u], fill=GOLD_TOP + (255,), outline=ln, width=W(3))
        d.line([(52 * u, 44 * u), (52 * u, 53 * u), (59 * u, 53 * u)], fill=ln, width=W(3))
    elif kind == "exit":
        d.arc([12 * u, 12 * u, 60 * u, 60 * u], -60, 240, fill=c, width=W(8))
        d.line([(36 * u, 6 * u), (36 * u, 36 * u)], fill=c, width=W(8))
    elif kind == "sound":
        d.polygon(P([(8, 28), (22, 28), (38, 12), (38, 60), (22, 44), (8, 44)]), fill=c, outline=ln)
        for r in (12, 22):
            d.arc([(38 - r) * u, (36 - r) * u, (38 + r) * u, (36 + r) * u], -45, 45, fill=c, width=W(5))
    elif kind == "music":
        d.line([(26 * u, 54 * u), (26 * u, 12 * u), (58 * u, 6 * u), (58 * u, 46 * u)], fill=c, width=W(6))
        d.ellipse([10 * u, 46 * u, 30 * u, 64 * u], fill=c)
        d.ellipse([42 * u, 38 * u, 62 * u, 56 * u], fill=c)
    elif kind == "horn":
        d.polygon(P([(8, 28), (20, 28), (46, 10), (46, 62), (20, 44), (8, 44)]), fill=GOLD_TOP + (255,),
                  outline=ln)
        d.arc([40 * u, 22 * u, 64 * u, 50 * u], -50, 50, fill=GOLD_TOP + (255,), width=W(5))
    elif kind == "card":
        d.rounded_rectangle([14 * u, 6 * u, 58 * u, 66 * u], radius=W(8), fill=IVORY + (255,), outline=ln,
                            width=W(4))
        d.rounded_rectangle([20 * u, 12 * u, 52 * u, 60 * u], radius=W(5), outline=RED + (255,), width=W(3))
        f = serif(W(26))
        d.text((36 * u, 34 * u), "卡", font=f, fill=RED + (255,), anchor="mm")
    elif kind == "back":
        d.polygon(P([(10, 36), (34, 12), (34, 26), (62, 26), (62, 46), (34, 46), (34, 60)]), fill=c, outline=ln)
    return shadow(img, 2, 2, 90)


def round_button(size, kind, face="gold"):
    """A round button with a line icon: the close cross, the add plus, the back arrow, exit."""
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    m = 3
    top, fill, line = {"gold": (GOLD_TOP, GOLD, GOLD_LINE), "red": ((240, 110, 80), (170, 40, 30), (100, 20, 10)),
                       "dark": (DARK_TOP, DARK, GOLD)}[face]
    body = vertical_gradient(((size - 2 * m) * SS, (size - 2 * m) * SS), top, fill)
    mask = Image.new("L", body.size, 0)
    ImageDraw.Draw(mask).ellipse([0, 0, body.width - 1, body.height - 1], fill=255)
    img.paste(body, (m * SS, m * SS), mask)
    d.ellipse(s(m, m, size - m - 1, size - m - 1), outline=line + (255,), width=3 * SS)
    u = size * SS / 64
    white = (255, 250, 236, 255)
    if kind == "close":
        d.line([(20 * u, 20 * u), (44 * u, 44 * u)], fill=white, width=int(7 * u))
        d.line([(44 * u, 20 * u), (20 * u, 44 * u)], fill=white, width=int(7 * u))
    elif kind == "add":
        d.line([(32 * u, 16 * u), (32 * u, 48 * u)], fill=white, width=int(8 * u))
        d.line([(16 * u, 32 * u), (48 * u, 32 * u)], fill=white, width=int(8 * u))
    elif kind == "back":
        d.polygon([(14 * u, 32 * u), (32 * u, 14 * u), (32 * u, 25 * u), (50 * u, 25 * u), (50 * u, 39 * u),
                   (32 * u, 39 * u), (32 * u, 50 * u)], fill=white)
    elif kind == "exit":
        d.arc([18 * u, 18 * u, 46 * u, 46 * u], -55, 235, fill=white, width=int(6 * u))
        d.line([(32 * u, 12 * u), (32 * u, 32 * u)], fill=white, width=int(6 * u))
    return down(gloss(img, 0.5, 60), size, size)


# ---------------------------------------------------------------- bars, panels, fields

def top_bar():
    w, h = 1280, 100
    img = vertical_gradient((w, h), (58, 42, 28), (30, 22, 14))
    d = ImageDraw.Draw(img)
    d.line([(0, h - 4), (w, h - 4)], fill=GOLD + (255,), width=3)
    d.line([(0, h - 1), (w, h - 1)], fill=GOLD_LINE + (255,), width=2)
    a = Image.new("L", (w, h), 235)
    img.putalpha(a)
    return img


def bottom_bar():
    w, h = 1280, 116
    img = canvas(w, h)
    body = vertical_gradient((w * SS, (h - 10) * SS), (66, 48, 32), (28, 20, 12))
    mask = Image.new("L", body.size, 0)
    # A raised middle like the edge of a table.
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, body.width, body.height + 40 * SS], radius=40 * SS, fill=240)
    img.paste(body, (0, 10 * SS), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s(1, 11, w - 2, h + 40), radius=40 * SS, outline=GOLD + (255,), width=3 * SS)
    return down(img, w, h)


def head_placeholder():
    """The default head image: a cream figure on a blue-grey tile."""
    size = 96
    img = canvas(size, size)
    body = vertical_gradient((size * SS, size * SS), (120, 150, 170), (60, 84, 104))
    mask = Image.new("L", body.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, body.width - 1, body.height - 1], radius=16 * SS, fill=255)
    img.paste(body, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.ellipse(s(30, 16, 66, 52), fill=(240, 232, 214, 255))
    fig = Image.new("L", img.size, 0)
    ImageDraw.Draw(fig).ellipse(s(14, 56, 82, 128), fill=255)
    fig = Image.composite(fig, Image.new("L", img.size, 0), mask)
    solid = Image.new("RGBA", img.size, (240, 232, 214, 255))
    img.paste(solid, (0, 0), fig)
    return down(img, size, size)


def head_frame():
    """A gold frame laid over the head image (the centre stays open)."""
    size = 108
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s(2, 2, size - 3, size - 3), radius=22 * SS, outline=GOLD_LINE + (255,), width=10 * SS)
    d.rounded_rectangle(s(4, 4, size - 5, size - 5), radius=20 * SS, outline=GOLD + (255,), width=6 * SS)
    d.rounded_rectangle(s(5, 5, size - 6, size - 6), radius=19 * SS, outline=GOLD_TOP + (255,), width=2 * SS)
    return down(img, size, size)


def info_box():
    """Dark translucent field of the top bar (nine-slice, corners of 22)."""
    img = plate(96, 48, 22, (20, 14, 8), (36, 26, 16), GOLD_LINE, width=2)
    a = img.split()[3].point(lambda v: v * 215 // 255)
    img.putalpha(a)
    return down(img, 96, 48)


def lobby_panel():
    """The panels' frame: cream body, brown edge and a thin gold inner line (nine-slice, 40)."""
    size = 128
    img = canvas(size, size)
    body = rounded(((size - 8) * SS, (size - 8) * SS), 30 * SS, CREAM, outline=CREAM_LINE, width=6 * SS,
                   top=(255, 250, 236))
    img.paste(body, (4 * SS, 2 * SS), body)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s(14, 12, size - 15, size - 17), radius=22 * SS, outline=(220, 180, 110, 255), width=2 * SS)
    return down(shadow(img, 3, 3), size, size)


def title_plate():
    """The plate a panel's title sits on: a dark ribbon with gold edges and folded ends."""
    w, h = 400, 76
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    for side in (0, 1):
        x = 0 if side == 0 else w - 60
        pts = [(x + 4, 18), (x + 56, 18), (x + 56, 66), (x + 4, 66), (x + 20, 42)] if side == 0 else \
              [(x + 4, 18), (x + 56, 18), (x + 40, 42), (x + 56, 66), (x + 4, 66)]
        d.polygon([(px * SS, py * SS) for px, py in pts], fill=(120, 30, 20, 255), outline=GOLD_LINE + (255,))
    body = plate(w - 80, h - 8, 16, (150, 40, 26), (210, 80, 50), GOLD_LINE, width=3)
    img.alpha_composite(body.crop((0, 0, (w - 80) * SS, (h - 8) * SS)), (40 * SS, 0))
    d.rounded_rectangle(s(48, 6, w - 49, h - 15), radius=12 * SS, outline=GOLD_TOP + (255,), width=2 * SS)
    return down(shadow(img, 3, 2), w, h)


def row_bg():
    """A list row on a cream panel (nine-slice, 20)."""
    img = plate(96, 64, 16, (238, 224, 192), (248, 238, 214), (200, 160, 100), width=2)
    return down(img, 96, 64)


def key_cap():
    """A keypad key: cream cap with a darker rim below (nine-slice, 20)."""
    w, h = 96, 72
    img = canvas(w, h)
    rim = rounded((w * SS, (h - 2) * SS), 18 * SS, (200, 150, 80), outline=GOLD_LINE, width=3 * SS)
    img.paste(rim, (0, 2 * SS), rim)
    cap = rounded(((w - 6) * SS, (h - 12) * SS), 15 * SS, (250, 240, 214), outline=(190, 140, 70), width=2 * SS,
                  top=(255, 253, 244))
    img.paste(cap, (3 * SS, 2 * SS), cap)
    return down(img, w, h)


def key_cap_down():
    w, h = 96, 72
    img = canvas(w, h)
    rim = rounded((w * SS, (h - 2) * SS), 18 * SS, (200, 150, 80), outline=GOLD_LINE, width=3 * SS)
    img.paste(rim, (0, 2 * SS), rim)
    cap = rounded(((w - 6) * SS, (h - 8) * SS), 15 * SS, (226, 206, 166), outline=(190, 140, 70), width=2 * SS,
                  top=(240, 226, 196))
    img.paste(cap, (3 * SS, 5 * SS), cap)
    return down(img, w, h)


def digit_box():
    """One cell of the six-digit room number."""
    w, h = 64, 76
    img = plate(w, h, 12, (255, 255, 255), (236, 228, 210), (160, 110, 50), width=3)
    d = ImageDraw.Draw(img)
    d.line(s(14, h - 16, w - 14, h - 16), fill=(210, 180, 130, 255), width=2 * SS)
    return down(img, w, h)


def radio(on):
    size = 44
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(s(3, 3, size - 4, size - 4), fill=(250, 246, 232, 255), outline=(160, 120, 60, 255), width=3 * SS)
    if on:
        d.ellipse(s(11, 11, size - 12, size - 12), fill=(40, 160, 70, 255))
        d.ellipse(s(15, 14, 24, 21), fill=(180, 240, 190, 255))
    return down(img, size, size)


def stamp(ch, colour):
    """A round seal with one character: the win and loss marks of a record row."""
    size = 84
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(s(4, 4, size - 5, size - 5), outline=colour + (255,), width=5 * SS)
    d.ellipse(s(11, 11, size - 12, size - 12), outline=colour + (255,), width=2 * SS)
    layer = text_layer(img.size, ch, serif(40 * SS), colour + (255,), center=(size * SS / 2, size * SS / 2 - 3 * SS))
    img.alpha_composite(layer)
    img = img.rotate(-14, resample=Image.BICUBIC)
    return down(img, size, size)


def list_frame():
    """The inset well a list scrolls in (nine-slice, 20)."""
    img = plate(96, 96, 18, (232, 216, 182), (222, 204, 166), (190, 150, 90), width=2)
    return down(img, 96, 96)


def main():
    out = {
        "Lobby/logo.png": logo(),
        "Lobby/btn_logon.png": logon_button(),
        "Lobby/card_create.png": feature_card("create"),
        "Lobby/card_join.png": feature_card("join"),
        "Lobby/card_coin.png": feature_card("coin"),
        "Lobby/top_bar.png": top_bar(),
        "Lobby/bottom_bar.png": bottom_bar(),
        "Lobby/head_frame.png": head_frame(),
        "Lobby/info_box.png": info_box(),
        "Lobby/panel.png": lobby_panel(),
        "Lobby/title_plate.png": title_plate(),
        "Lobby/row_bg.png": row_bg(),
        "Lobby/list_frame.png": list_frame(),
        "Lobby/key.png": key_cap(),
        "Lobby/key_press.png": key_cap_down(),
        "Lobby/digit_box.png": digit_box(),
        "Lobby/radio_off.png": radio(False),
        "Lobby/radio_on.png": radio(True),
        "Lobby/stamp_win.png": stamp("赢", RED),
        "Lobby/stamp_lose.png": stamp("输", (110, 110, 110)),
        "Lobby/btn_close.png": round_button(64, "close", "red"),
        "Lobby/btn_add.png": round_button(44, "add", "gold"),
        "Lobby/btn_back.png": round_button(72, "back", "gold"),
        "Lobby/btn_exit.png": round_button(64, "exit", "dark"),
        "Lobby/help_tiles.png": help_tiles(),
        "Lobby/help_wild.png": help_wild(),
        "Head/Head0.png": head_placeholder(),
    }
    for kind in ("record", "help", "set", "home", "sell", "agent", "sellrecord", "sound", "music", "horn", "card"):
        size = 48 if kind in ("horn", "card") else 72 if kind not in ("sound", "music") else 56
        # The settings icons sit on a cream panel: brown, not cream.
        colours = ((150, 90, 30), (90, 50, 10)) if kind in ("sound", "music") else (IVORY, GOLD_LINE)
        out["Lobby/icon_%s.png" % kind] = down(draw_icon(kind, size, *colours), size, size)
    out["Lobby/shop_card.png"] = down(draw_icon("card", 80), 80, 80)
    for name, img in out.items():
        save(img, name)


if __name__ == "__main__":
    main()
