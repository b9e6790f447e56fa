#!/usr/bin/python3
"""Draws the mahjong table's images under assets/GameZelmo/: the card faces for every
view, the backs, the wild-card and pi-card marks, the felt, the turn clock, the action
buttons, the claim words, dice, seat marks, the settlement's titles and mascot, the
table's icon buttons, the replay controls, the chat bubble and the emoji set.

Run from anywhere: /usr/bin/python3 tools/assets/gen_table_images.py
Needs Debian's python3-pil and the Noto CJK fonts. Same palette and helpers as the lobby
(gen_lobby_images.py): ivory tiles with a green back, gold buttons with a brown edge,
cream panels. Card files are prefix + colour + value + ".png" with the colour of the card
logic (1 characters, 2 bamboo, 3 circles, 4 honours, 5 flowers) and "00" for a face-down
card:
  handmah_  76x112  the local player's standing hand
  mingmah_  76x108  a card lying face up, seen from the bottom (melds, discards, open hands)
  leftmah_, rightmah_  96x88  a lying card of the left and right seats, turned to them
The face art is drawn once, large, and scaled (and turned) into each form.
Images are palette-reduced when that keeps them exact enough, to stay small.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_base_images import ROOT, rounded, vertical_gradient  # noqa: E402
from gen_lobby_images import (BLUE, BLUE_LINE, BLUE_TOP, CREAM_LINE,  # noqa: E402
                              GOLD, GOLD_LINE, GOLD_TOP, GREEN_TOP, IVORY, RED, SANS_BOLD, SS,
                              bird_icon, canvas, dots_face, down, draw_icon, gloss, gradient_text, plate,
                              serif, shadow, text_layer)

G = "GameZelmo/2/"
NAVY = (24, 44, 110)
BAMBOO = (30, 130, 70)
DEEP_GREEN = (10, 110, 60)
SIDE = (226, 214, 182)      # the ivory edge of a lying tile
BACK_TOP, BACK = (40, 150, 110), (12, 84, 62)


def save(img, rel, colours=None):
    """Saves a PNG, palette-reduced when `colours` is given (alpha kept)."""
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if colours:
        img = img.quantize(colours, method=Image.FASTOCTREE, dither=Image.NONE)
    img.save(path, optimize=True)


# ---------------------------------------------------------------- face art

FW, FH = 68 * SS, 92 * SS  # the face art's canvas (supersampled)
NUMERALS = "一二三四五六七八九"
HONOURS = [("东", NAVY), ("南", NAVY), ("西", NAVY), ("北", NAVY), ("中", RED), ("发", DEEP_GREEN), ("白", None)]
FLOWERS = [("春", (200, 60, 40)), ("夏", (30, 120, 60)), ("秋", (200, 120, 20)), ("冬", (40, 90, 170)),
           ("梅", (200, 40, 90)), ("兰", (110, 60, 160)), ("竹", (30, 130, 70)), ("菊", (210, 150, 0))]


def art_canvas():
    return Image.new("RGBA", (FW, FH), (0, 0, 0, 0))


def centred_text(img, ch, size, colour, cy, font=None, stroke=0):
    """A glyph centred on the face; a stroke of its own colour thickens thin strokes."""
    img.alpha_composite(text_layer(img.size, ch, font or serif(size), colour + (255,), stroke, colour + (255,),
                                   center=(FW / 2, cy)))


def characters_art(v):
    img = art_canvas()
    centred_text(img, NUMERALS[v - 1], int(FH * 0.38), NAVY, FH * 0.27, stroke=int(FW * 0.025))
    centred_text(img, "万", int(FH * 0.42), RED, FH * 0.70, stroke=int(FW * 0.012))
    return img


def stick(d, cx, cy, h, colour):
    """One bamboo stick: a rounded bar with three joints."""
    wdt = FW * 0.16
    d.rounded_rectangle([cx - wdt / 2, cy - h / 2, cx + wdt / 2, cy + h / 2], radius=wdt / 2, fill=colour + (255,))
    for k in (-0.5, 0, 0.5):
        y = cy + k * h * 0.8
        d.line([(cx - wdt / 2, y), (cx + wdt / 2, y)], fill=IVORY + (255,), width=max(1, int(wdt * 0.18)))
    d.line([(cx, cy - h / 2 + wdt * 0.4), (cx, cy + h / 2 - wdt * 0.4)], fill=(255, 255, 255, 90), width=int(wdt * 0.2))


def bamboo_art(v):
    img = art_canvas()
    if v == 1:
        bird = bird_icon(60)
        b = bird.resize((int(FW * 1.1), int(FW * 1.1)), Image.LANCZOS)
        img.alpha_composite(b, (int((FW - b.width) / 2), int((FH - b.height) / 2)))
        return img
    d = ImageDraw.Draw(img)
    layouts = {
        2: [(0.5, 0.27), (0.5, 0.73)], 3: [(0.5, 0.27), (0.3, 0.73), (0.7, 0.73)],
        4: [(0.3, 0.27), (0.7, 0.27), (0.3, 0.73), (0.7, 0.73)],
        5: [(0.22, 0.27), (0.78, 0.27), (0.5, 0.5), (0.22, 0.73), (0.78, 0.73)],
        6: [(x, y) for y in (0.27, 0.73) for x in (0.22, 0.5, 0.78)],
        7: [(0.5, 0.16)] + [(x, y) for y in (0.5, 0.84) for x in (0.22, 0.5, 0.78)],
        8: [(x, y) for y in (0.27, 0.73) for x in (0.16, 0.39, 0.61, 0.84)],
        9: [(x, y) for y in (0.17, 0.5, 0.83) for x in (0.22, 0.5, 0.78)],
    }
    rows = 3 if v in (7, 9) else 2
    h = FH * (0.28 if rows == 3 else 0.4)
    for i, (fx, fy) in enumerate(layouts[v]):
        colour = RED if (v in (5, 7, 9) and i == (0 if v == 7 else len(layouts[v]) // 2)) else BAMBOO
        if v == 8 and i in (1, 2, 5, 6):
            colour = (30, 110, 170)
        stick(d, fx * FW, fy * FH, h, colour)
    return img


# Circles as large as their arrangement allows, so small discards stay readable.
CIRCLE_SIZE = {1: 0.34, 2: 0.22, 3: 0.17, 4: 0.19, 5: 0.16, 6: 0.15, 7: 0.135, 8: 0.135, 9: 0.13}


def circles_art(v):
    img = art_canvas()
    dots_face(v, CIRCLE_SIZE[v])(img, (FW * 0.06, FH * 0.05, FW * 0.94, FH * 0.95))
    return img


def honour_art(v):
    img = art_canvas()
    ch, colour = HONOURS[v - 1]
    if colour is None:  # the white dragon: a blue frame
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([FW * 0.16, FH * 0.14, FW * 0.84, FH * 0.86], radius=FW * 0.08,
                            outline=BLUE + (255,), width=int(FW * 0.07))
        d.rounded_rectangle([FW * 0.28, FH * 0.25, FW * 0.72, FH * 0.75], radius=FW * 0.05,
                            outline=BLUE + (255,), width=int(FW * 0.03))
        return img
    centred_text(img, ch, int(FH * 0.6), colour, FH * 0.5)
    return img


def flower_art(v):
    img = art_canvas()
    ch, colour = FLOWERS[v - 1]
    d = ImageDraw.Draw(img)
    # A small five-petal blossom above the word, and the number in the corner.
    cx, cy, r = FW * 0.5, FH * 0.25, FW * 0.12
    for k in range(5):
        a = k * 2 * math.pi / 5 - math.pi / 2
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        d.ellipse([px - r * 0.75, py - r * 0.75, px + r * 0.75, py + r * 0.75], fill=colour + (255,))
    d.ellipse([cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5], fill=GOLD_TOP + (255,))
    centred_text(img, ch, int(FH * 0.44), colour, FH * 0.66)
    f = ImageFont.truetype(SANS_BOLD, int(FH * 0.14))
    d.text((FW * 0.1, FH * 0.04), str(v), font=f, fill=colour + (255,))
    return img


ART = {1: characters_art, 2: bamboo_art, 3: circles_art, 4: honour_art, 5: flower_art}
CARDS = [(c, v) for c in (1, 2, 3) for v in range(1, 10)] + [(4, v) for v in range(1, 8)] + \
        [(5, v) for v in range(1, 9)]


# ---------------------------------------------------------------- tile bodies

def face_plate(w, h, back=False):
    """The tile's top face (ivory, or the green back), supersampled."""
    if back:
        img = rounded((w, h), w // 7, BACK, outline=(6, 50, 36), width=max(2, SS), top=BACK_TOP)
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([w * 0.18, h * 0.16, w * 0.82, h * 0.84], radius=w // 10, outline=(90, 190, 150, 160),
                            width=max(2, SS))
        return img
    return rounded((w, h), w // 7, IVORY, outline=(190, 170, 130), width=max(2, SS), top=(255, 253, 246))


def put_art(img, art, box, turn=0):
    x0, y0, x1, y1 = [int(v) for v in box]
    if turn:
        art = art.rotate(turn, expand=True, resample=Image.BICUBIC)
    a = art.resize((x1 - x0, y1 - y0), Image.LANCZOS)
    img.alpha_composite(a, (x0, y0))


def standing(art, back=False):
    """Own hand: the green back shows as a strip along the top."""
    w, h = 76, 112
    img = canvas(w, h)
    body = rounded(((w - 2) * SS, (h - 2) * SS), 10 * SS, BACK, outline=(6, 50, 36), width=2 * SS, top=BACK_TOP)
    img.alpha_composite(body, (SS, SS))
    face = face_plate((w - 4) * SS, (h - 14) * SS, back)
    img.alpha_composite(face, (2 * SS, 12 * SS))
    if art is not None:
        put_art(img, art, (6 * SS, 16 * SS, (w - 6) * SS, (h - 6) * SS))
    return down(img, w, h)


def lying(art, back=False, turn=0, size=(76, 108), depth=14):
    """A card lying on the table: its face on top, its ivory edge and green back below."""
    w, h = size
    img = canvas(w, h)
    body = rounded(((w - 2) * SS, (h - 2) * SS), 9 * SS, BACK, outline=(6, 50, 36), width=2 * SS, top=SIDE)
    img.alpha_composite(body, (SS, SS))
    edge = rounded(((w - 4) * SS, (h - depth // 2 - 2) * SS), 8 * SS, SIDE, top=SIDE)
    img.alpha_composite(edge, (2 * SS, 2 * SS))
    face = face_plate((w - 4) * SS, (h - depth - 2) * SS, back)
    img.alpha_composite(face, (2 * SS, 2 * SS))
    if art is not None:
        fx0, fy0, fx1, fy1 = 6 * SS, 5 * SS, (w - 6) * SS, (h - depth - 3) * SS
        put_art(img, art, (fx0, fy0, fx1, fy1), turn)
    return down(img, w, h)


def top_back():
    """A standing card of the top seat, seen from behind."""
    w, h = 40, 56
    img = canvas(w, h)
    body = rounded(((w - 2) * SS, (h - 2) * SS), 6 * SS, BACK, outline=(6, 50, 36), width=2 * SS, top=BACK_TOP)
    img.alpha_composite(body, (SS, SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(3, h - 12, w - 4, h - 3), radius=3 * SS, fill=SIDE + (255,))
    d.rounded_rectangle(s_(8, 9, w - 9, h - 18), radius=3 * SS, outline=(90, 190, 150, 140), width=SS)
    return down(img, w, h)


def side_back(mirror):
    """A standing card of a side seat, seen from the side: its edge, back and top."""
    w, h = 30, 44
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(1, 1, w - 2, h - 2), radius=5 * SS, fill=BACK + (255,), outline=(6, 50, 36, 255),
                        width=SS)
    d.rounded_rectangle(s_(1, 1, w - 2, 14), radius=5 * SS, fill=BACK_TOP + (255,))
    d.rounded_rectangle(s_(1, 14, 11, h - 2), radius=4 * SS, fill=SIDE + (255,), outline=(170, 150, 110, 255),
                        width=SS)
    out = down(img, w, h)
    return out.transpose(Image.FLIP_LEFT_RIGHT) if mirror else out


def s_(*v):
    return [x * SS for x in v]


def mark(ch, fill, top, line):
    size = 28
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(s_(1, 1, size - 2, size - 2), fill=fill + (255,), outline=line + (255,), width=2 * SS)
    d.ellipse(s_(4, 4, size - 5, size - 12), fill=top + (120,))
    img.alpha_composite(text_layer(img.size, ch, serif(17 * SS), (255, 255, 255, 255), 2 * SS, line + (255,)))
    return down(img, size, size)


def cards():
    arts = {(c, v): ART[c](v) for c, v in CARDS}
    forms = {
        "handmah_": lambda a, b: standing(a, b),
        "mingmah_": lambda a, b: lying(a, b),
        "leftmah_": lambda a, b: lying(a, b, turn=-90, size=(96, 88)),
        "rightmah_": lambda a, b: lying(a, b, turn=90, size=(96, 88)),
    }
    for prefix, make in forms.items():
        save(make(None, True), G + prefix + "00.png", 64)
        for (c, v), art in arts.items():
            save(make(art, False), G + "%s%d%d.png" % (prefix, c, v), 128)
    save(top_back(), G + "back_top.png", 64)
    save(side_back(False), G + "back_side_r.png", 64)
    save(side_back(True), G + "back_side_l.png", 64)
    save(mark("精", (214, 60, 30), (255, 200, 140), (110, 20, 0)), G + "mark_jing.png")
    save(mark("皮", (40, 110, 200), (170, 220, 255), (10, 40, 100)), G + "mark_pi.png")


# ---------------------------------------------------------------- table, clock, pointers

def table_background():
    w, h = 1280, 720
    img = Image.new("RGBA", (w, h))
    # A radial felt: lighter in the middle, darker to the edges.
    small = Image.new("RGBA", (160, 90))
    px = small.load()
    for y in range(90):
        for x in range(160):
            dx, dy = (x - 80) / 80, (y - 47) / 50
            t = min(1.0, math.sqrt(dx * dx + dy * dy) * 0.8)
            px[x, y] = tuple(int(a + (b - a) * t) for a, b in zip((30, 120, 88), (8, 52, 40))) + (255,)
    img = small.resize((w, h), Image.BICUBIC)
    lattice = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(lattice)
    for x in range(-720, 1280, 40):
        d.line([(x, 0), (x + 720, 720)], fill=(255, 255, 255, 10), width=1)
        d.line([(x + 720, 0), (x, 720)], fill=(255, 255, 255, 10), width=1)
    img = Image.alpha_composite(img, lattice)
    # The play area: a faint rounded field and the brand in the middle's lower part.
    field = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    fd = ImageDraw.Draw(field)
    fd.rounded_rectangle([250, 150, 1030, 610], radius=60, outline=(255, 236, 170, 36), width=3)
    fd.rounded_rectangle([262, 162, 1018, 598], radius=52, outline=(255, 236, 170, 18), width=1)
    img = Image.alpha_composite(img, field)
    brand = text_layer((w, h), "KIV 麻将", serif(40), (255, 236, 170, 30), center=(640, 438 - 120))
    img = Image.alpha_composite(img, brand)
    return img.convert("RGB")


def clock_back():
    size = 180
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(s_(4, 4, size - 5, size - 5), fill=(20, 40, 34, 235), outline=GOLD_LINE + (255,), width=4 * SS)
    d.ellipse(s_(10, 10, size - 11, size - 11), outline=GOLD_TOP + (200,), width=2 * SS)
    d.ellipse(s_(50, 50, size - 51, size - 51), fill=(8, 24, 20, 255), outline=GOLD + (255,), width=3 * SS)
    # Four ticks where the pointers light up.
    for k in range(4):
        a = k * math.pi / 2
        cx, cy = size / 2 + 66 * math.cos(a), size / 2 + 66 * math.sin(a)
        d.ellipse(s_(cx - 3, cy - 3, cx + 3, cy + 3), fill=(120, 150, 130, 255))
    return down(img, size, size)


def clock_point():
    """The lit side of the clock, drawn for the bottom seat (the others are turned)."""
    w, h = 92, 24
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(4, 4, w - 5, h - 5), radius=8 * SS, fill=(80, 240, 140, 255), outline=(20, 120, 60, 255),
                        width=2 * SS)
    d.rounded_rectangle(s_(10, 6, w - 11, 11), radius=3 * SS, fill=(220, 255, 230, 200))
    glow = img.filter(ImageFilter.GaussianBlur(3 * SS))
    return down(Image.alpha_composite(glow, img), w, h)


def mj_point():
    w, h = 30, 32
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.polygon([(x * SS, y * SS) for x, y in [(3, 4), (27, 4), (15, 28)]], fill=(255, 210, 60, 255),
              outline=(150, 60, 0, 255))
    d.polygon([(x * SS, y * SS) for x, y in [(8, 7), (22, 7), (15, 20)]], fill=(255, 120, 40, 255))
    return down(img, w, h)


# ---------------------------------------------------------------- buttons and words

ACTIONS = {"guo": ("过", (120, 130, 140), (200, 210, 220), (50, 60, 70)),
           "chi": ("吃", (40, 150, 70), (130, 230, 140), (10, 70, 30)),
           "peng": ("碰", BLUE, BLUE_TOP, BLUE_LINE),
           "gang": ("杠", (130, 60, 180), (200, 150, 240), (60, 20, 90)),
           "hu": ("胡", (200, 40, 30), (255, 140, 100), (100, 10, 0)),
           "bu": ("补", GOLD, GOLD_TOP, GOLD_LINE),
           "huan": ("换", (20, 140, 150), (120, 220, 220), (0, 70, 80))}


def action_button(key):
    ch, fill, top, line = ACTIONS[key]
    size = 120
    img = canvas(size, size)
    body = vertical_gradient(((size - 12) * SS, (size - 12) * SS), top, fill)
    mask = Image.new("L", body.size, 0)
    ImageDraw.Draw(mask).ellipse([0, 0, body.width - 1, body.height - 1], fill=255)
    img.paste(body, (6 * SS, 4 * SS), mask)
    d = ImageDraw.Draw(img)
    d.ellipse(s_(6, 4, size - 7, size - 9), outline=line + (255,), width=4 * SS)
    d.ellipse(s_(12, 10, size - 13, size - 15), outline=(255, 255, 255, 110), width=2 * SS)
    word = gradient_text(img.size, ch, serif(62 * SS), (255, 255, 255), (255, 240, 200), 4 * SS, line + (255,),
                         center=(size / 2 * SS, (size / 2 - 4) * SS))
    img.alpha_composite(word)
    return down(shadow(gloss(img, 0.45, 50), 3, 3), size, size)


def claim_word(text, top, bottom, line, width=300):
    h = 170
    img = canvas(width, h)
    burst = Image.new("RGBA", img.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(burst)
    cx, cy = width / 2 * SS, h / 2 * SS
    for k in range(16):
        a0 = k * math.pi / 8
        pts = [(cx, cy), (cx + 200 * SS * math.cos(a0 - 0.08), cy + 80 * SS * math.sin(a0 - 0.08)),
               (cx + 200 * SS * math.cos(a0 + 0.08), cy + 80 * SS * math.sin(a0 + 0.08))]
        bd.polygon(pts, fill=top + (70,))
    burst = burst.filter(ImageFilter.GaussianBlur(6 * SS))
    img.alpha_composite(burst)
    size = 120 if len(text) == 1 else 84
    word = gradient_text(img.size, text, serif(size * SS), top, bottom, 7 * SS, line + (255,), center=(cx, cy))
    img.alpha_composite(shadow(word, 4, 4))
    return down(img, width, h)


def dice(n):
    size = 56
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(3, 3, size - 4, size - 4), radius=12 * SS, fill=(255, 253, 246, 255),
                        outline=(150, 130, 100, 255), width=2 * SS)
    d.rounded_rectangle(s_(6, 6, size - 8, 22), radius=8 * SS, fill=(255, 255, 255, 255))
    pips = {1: [(0.5, 0.5)], 2: [(0.3, 0.3), (0.7, 0.7)], 3: [(0.28, 0.28), (0.5, 0.5), (0.72, 0.72)],
            4: [(0.3, 0.3), (0.7, 0.3), (0.3, 0.7), (0.7, 0.7)],
            5: [(0.28, 0.28), (0.72, 0.28), (0.5, 0.5), (0.28, 0.72), (0.72, 0.72)],
            6: [(x, y) for y in (0.26, 0.5, 0.74) for x in (0.32, 0.68)]}
    r = (7 if n == 1 else 5) * SS
    colour = RED if n in (1, 4) else (30, 30, 40)
    for fx, fy in pips[n]:
        cx, cy = fx * size * SS, fy * size * SS
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=colour + (255,))
    return down(shadow(img, 2, 2), size, size)


def word_plate(text, fill, top, line, w, h, size=30, colour=(255, 255, 255)):
    img = gloss(plate(w, h, h // 2 - 2, fill, top, line, width=2))
    img.alpha_composite(text_layer(img.size, text, serif(size * SS), colour + (255,), 2 * SS, line + (255,)))
    return down(img, w, h)


def round_mark(ch, fill, top, line, size=36, font=22):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    body = vertical_gradient(((size - 4) * SS, (size - 4) * SS), top, fill)
    m = Image.new("L", body.size, 0)
    ImageDraw.Draw(m).ellipse([0, 0, body.width - 1, body.height - 1], fill=255)
    img.paste(body, (2 * SS, 2 * SS), m)
    d.ellipse(s_(2, 2, size - 3, size - 3), outline=line + (255,), width=2 * SS)
    img.alpha_composite(text_layer(img.size, ch, serif(font * SS), (255, 255, 255, 255), 2 * SS, line + (255,)))
    return down(img, size, size)


def stamp(text, colour, size=90):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(s_(4, 4, size - 5, size - 5), outline=colour + (230,), width=5 * SS)
    d.ellipse(s_(12, 12, size - 13, size - 13), outline=colour + (180,), width=2 * SS)
    img.alpha_composite(text_layer(img.size, text, serif(int(size * 0.5) * SS), colour + (235,)))
    return down(img.rotate(-12, resample=Image.BICUBIC), size, size)


def head_frame():
    size = 92
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(3, 3, size - 4, size - 4), radius=16 * SS, outline=GOLD_LINE + (255,), width=6 * SS)
    d.rounded_rectangle(s_(5, 5, size - 6, size - 6), radius=14 * SS, outline=GOLD_TOP + (255,), width=3 * SS)
    return down(img, size, size)


def head_empty():
    size = 84
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(2, 2, size - 3, size - 3), radius=14 * SS, fill=(10, 40, 32, 200))
    # A chair: seat, back and legs, in a soft green.
    c = (70, 140, 110, 255)
    d.rounded_rectangle(s_(26, 18, 58, 44), radius=5 * SS, fill=c)
    d.rounded_rectangle(s_(22, 44, 62, 52), radius=3 * SS, fill=c)
    for x in (26, 54):
        d.rectangle(s_(x, 52, x + 4, 68), fill=c)
    return down(img, size, size)


def coin_icon():
    size = 26
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(s_(1, 1, size - 2, size - 2), fill=GOLD + (255,), outline=GOLD_LINE + (255,), width=2 * SS)
    d.ellipse(s_(6, 6, size - 7, size - 7), outline=GOLD_TOP + (255,), width=2 * SS)
    d.rectangle(s_(11, 11, 14, 14), fill=GOLD_LINE + (255,))
    return down(img, size, size)


def ribbon(text, fill, top, line, w=420, h=110):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    for side in (-1, 1):
        x0 = 20 if side < 0 else w - 80
        d.polygon([(x * SS, y * SS) for x, y in
                   ([(x0, 40), (x0 + 60, 40), (x0 + 60, 96), (x0, 96), (x0 + 18, 68)] if side < 0 else
                    [(x0, 40), (x0 + 60, 40), (x0 + 42, 68), (x0 + 60, 96), (x0, 96)])],
                  fill=tuple(int(c * 0.75) for c in fill) + (255,), outline=line + (255,))
    band = plate(w - 100, 76, 14, fill, top, line, width=3)
    img.alpha_composite(band, (50 * SS, 16 * SS))
    word = gradient_text(img.size, text, serif(58 * SS), (255, 250, 220), (255, 210, 110), 4 * SS, line + (255,),
                         center=(w / 2 * SS, 52 * SS))
    img.alpha_composite(word)
    return down(shadow(img, 3, 3), w, h)


def mascot(happy):
    """Our settlement mascot: a round circle-tile face, smiling or in tears."""
    size = 140
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(22, 14, 118, 132), radius=20 * SS, fill=BACK + (255,))
    d.rounded_rectangle(s_(22, 10, 118, 120), radius=20 * SS, fill=IVORY + (255,), outline=CREAM_LINE + (255,),
                        width=3 * SS)
    cheek = (255, 150, 140, 200)
    d.ellipse(s_(34, 66, 50, 78), fill=cheek)
    d.ellipse(s_(90, 66, 106, 78), fill=cheek)
    if happy:
        for x in (46, 94):
            d.arc(s_(x - 11, 40, x + 11, 62), 200, 340, fill=(40, 30, 20, 255), width=4 * SS)
        d.chord(s_(50, 70, 90, 102), 0, 180, fill=(200, 50, 40, 255))
        d.chord(s_(58, 86, 82, 102), 0, 180, fill=(255, 140, 130, 255))
    else:
        for x in (46, 94):
            d.arc(s_(x - 11, 50, x + 11, 70), 20, 160, fill=(40, 30, 20, 255), width=4 * SS)
            d.polygon([(x * SS, 66 * SS), ((x - 6) * SS, 86 * SS), ((x + 6) * SS, 86 * SS)],
                      fill=(110, 180, 250, 255))
            d.ellipse(s_(x - 6, 80, x + 6, 92), fill=(110, 180, 250, 255))
        d.arc(s_(54, 84, 86, 108), 200, 340, fill=(40, 30, 20, 255), width=4 * SS)
    # A red circle on the forehead: the one-circle tile it was cut from.
    d.ellipse(s_(62, 18, 78, 34), fill=RED + (255,))
    return down(shadow(img, 3, 3), size, size)


def robot():
    size = 80
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.line(s_(40, 8, 40, 20), fill=(200, 220, 240, 255), width=3 * SS)
    d.ellipse(s_(35, 4, 45, 14), fill=(255, 120, 80, 255))
    d.rounded_rectangle(s_(12, 18, 68, 62), radius=14 * SS, fill=(200, 220, 240, 255), outline=(60, 90, 130, 255),
                        width=3 * SS)
    d.rounded_rectangle(s_(20, 28, 60, 50), radius=8 * SS, fill=(30, 50, 80, 255))
    for x in (32, 48):
        d.ellipse(s_(x - 5, 34, x + 5, 44), fill=(120, 240, 200, 255))
    d.rounded_rectangle(s_(24, 62, 56, 76), radius=5 * SS, fill=(160, 190, 220, 255))
    return down(img, size, size)


def talk_bubble():
    w, h = 64, 60
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(12, 4, w - 3, h - 5), radius=16 * SS, fill=(255, 252, 240, 245), outline=CREAM_LINE + (255,),
                        width=2 * SS)
    d.polygon([(x * SS, y * SS) for x, y in [(14, 22), (2, 30), (14, 36)]], fill=(255, 252, 240, 245))
    d.line(s_(13, 22, 2, 30), fill=CREAM_LINE + (255,), width=2 * SS)
    d.line(s_(2, 30, 13, 36), fill=CREAM_LINE + (255,), width=2 * SS)
    return down(img, w, h)


def voice_icon(size=40, colour=(255, 252, 240)):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    u = size * SS / 40
    d.ellipse([4 * u, 8 * u, 36 * u, 34 * u], fill=GREEN_TOP + (255,), outline=GOLD + (255,), width=int(2 * u))
    d.polygon([(10 * u, 16 * u), (15 * u, 16 * u), (21 * u, 11 * u), (21 * u, 31 * u), (15 * u, 26 * u),
               (10 * u, 26 * u)], fill=colour + (255,))
    for r in (5, 9):
        d.arc([(21 - r) * u, (21 - r) * u, (21 + r) * u, (21 + r) * u], -45, 45, fill=colour + (255,),
              width=int(2.4 * u))
    return down(img, size, size)


def mic_panel():
    size = 180
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(s_(4, 4, size - 5, size - 5), radius=26 * SS, fill=(20, 20, 20, 190))
    c = (255, 250, 236, 255)
    d.rounded_rectangle(s_(70, 30, 110, 100), radius=20 * SS, fill=c)
    d.arc(s_(56, 60, 124, 120), 0, 180, fill=c, width=6 * SS)
    d.line(s_(90, 120, 90, 140), fill=c, width=6 * SS)
    d.line(s_(70, 142, 110, 142), fill=c, width=6 * SS)
    for i, hgt in enumerate((16, 28, 40)):
        x = 126 + 12 * i
        d.rounded_rectangle(s_(x, 90 - hgt, x + 6, 90), radius=3 * SS, fill=(120, 230, 140, 255))
    return down(img, size, size)


def icon_button(kind):
    """Round dark buttons of the table's corners, cream line icons."""
    size = 60
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(s_(2, 2, size - 3, size - 3), fill=(20, 40, 34, 220), outline=GOLD + (255,), width=3 * SS)
    if kind in ("exit", "set"):
        icon = draw_icon(kind, 40)
        img.alpha_composite(icon.resize((40 * SS, 40 * SS), Image.LANCZOS), (10 * SS, 10 * SS))
        return down(img, size, size)
    c = IVORY + (255,)
    u = SS
    if kind == "chat":
        d.rounded_rectangle(s_(14, 16, 46, 38), radius=8 * u, fill=c)
        d.polygon([(x * u, y * u) for x, y in [(20, 36), (18, 46), (28, 37)]], fill=c)
        for x in (22, 30, 38):
            d.ellipse(s_(x - 2, 25, x + 2, 29), fill=(20, 40, 34, 255))
    elif kind == "voice":
        d.rounded_rectangle(s_(24, 12, 36, 34), radius=6 * u, fill=c)
        d.arc(s_(18, 22, 42, 42), 0, 180, fill=c, width=3 * u)
        d.line(s_(30, 42, 30, 48), fill=c, width=3 * u)
    elif kind == "master":
        d.ellipse(s_(12, 20, 48, 40), outline=c, width=3 * u)
        d.ellipse(s_(24, 24, 36, 36), fill=c)
    elif kind == "dismiss":
        d.rounded_rectangle(s_(16, 12, 40, 48), radius=3 * u, outline=c, width=3 * u)
        d.line(s_(30, 30, 48, 30), fill=c, width=3 * u)
        d.polygon([(x * u, y * u) for x, y in [(44, 24), (50, 30), (44, 36)]], fill=c)
    elif kind == "invite":
        d.ellipse(s_(22, 12, 38, 28), fill=c)
        d.pieslice(s_(14, 30, 46, 62), 180, 360, fill=c)
    return down(img, size, size)


def record_button(kind):
    size = 76
    img = canvas(size, size)
    body = vertical_gradient(((size - 8) * SS, (size - 8) * SS), GOLD_TOP, GOLD)
    m = Image.new("L", body.size, 0)
    ImageDraw.Draw(m).ellipse([0, 0, body.width - 1, body.height - 1], fill=255)
    img.paste(body, (4 * SS, 3 * SS), m)
    d = ImageDraw.Draw(img)
    d.ellipse(s_(4, 3, size - 5, size - 6), outline=GOLD_LINE + (255,), width=3 * SS)
    c = (110, 50, 0, 255)
    P = lambda pts: [(x * SS, y * SS) for x, y in pts]  # noqa: E731
    if kind == "play":
        d.polygon(P([(30, 22), (54, 37), (30, 52)]), fill=c)
    elif kind == "pause":
        d.rectangle(s_(26, 22, 34, 52), fill=c)
        d.rectangle(s_(42, 22, 50, 52), fill=c)
    elif kind == "slow":
        d.polygon(P([(40, 22), (18, 37), (40, 52)]), fill=c)
        d.polygon(P([(58, 22), (36, 37), (58, 52)]), fill=c)
    elif kind == "fast":
        d.polygon(P([(18, 22), (40, 37), (18, 52)]), fill=c)
        d.polygon(P([(36, 22), (58, 37), (36, 52)]), fill=c)
    elif kind == "stepback":
        d.rectangle(s_(20, 22, 27, 52), fill=c)
        d.polygon(P([(54, 22), (30, 37), (54, 52)]), fill=c)
    elif kind == "stepnext":
        d.rectangle(s_(49, 22, 56, 52), fill=c)
        d.polygon(P([(22, 22), (46, 37), (22, 52)]), fill=c)
    elif kind == "exit":
        d.line(s_(26, 24, 50, 50), fill=c, width=6 * SS)
        d.line(s_(50, 24, 26, 50), fill=c, width=6 * SS)
    return down(shadow(gloss(img, 0.45, 50), 2, 2), size, size)


# ---------------------------------------------------------------- emoji

def emoji(n):
    """48 faces of our own: eight moods in six colours."""
    size = 64
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    colours = [((255, 214, 90), (200, 130, 20)), ((255, 170, 150), (190, 80, 60)), ((170, 220, 255), (60, 120, 190)),
               ((190, 240, 170), (70, 150, 60)), ((230, 200, 255), (130, 80, 180)), ((255, 240, 220), (170, 120, 60))]
    fill, line = colours[n // 8]
    mood = n % 8
    d.ellipse(s_(4, 4, 60, 60), fill=fill + (255,), outline=line + (255,), width=3 * SS)
    ink = (60, 40, 20, 255)
    W = lambda v: int(v * SS)  # noqa: E731
    if mood in (0, 4):       # smile / laugh
        for x in (22, 42):
            d.ellipse(s_(x - 4, 22, x + 4, 30), fill=ink)
        if mood == 0:
            d.arc(s_(18, 28, 46, 50), 20, 160, fill=ink, width=W(3))
        else:
            d.chord(s_(18, 32, 46, 52), 0, 180, fill=(190, 40, 40, 255))
    elif mood == 1:          # cry
        for x in (22, 42):
            d.arc(s_(x - 6, 24, x + 6, 32), 200, 340, fill=ink, width=W(3))
            d.ellipse(s_(x - 3, 32, x + 3, 44), fill=(90, 160, 240, 255))
        d.arc(s_(22, 42, 42, 56), 200, 340, fill=ink, width=W(3))
    elif mood == 2:          # angry
        d.line(s_(14, 20, 28, 26), fill=ink, width=W(3))
        d.line(s_(50, 20, 36, 26), fill=ink, width=W(3))
        for x in (22, 42):
            d.ellipse(s_(x - 3, 27, x + 3, 33), fill=ink)
        d.line(s_(24, 46, 40, 46), fill=ink, width=W(3))
    elif mood == 3:          # surprised
        for x in (22, 42):
            d.ellipse(s_(x - 5, 20, x + 5, 30), outline=ink, width=W(2))
        d.ellipse(s_(26, 38, 38, 52), fill=ink)
    elif mood == 5:          # wink
        d.ellipse(s_(18, 22, 26, 30), fill=ink)
        d.arc(s_(36, 22, 48, 30), 200, 340, fill=ink, width=W(3))
        d.arc(s_(20, 30, 44, 48), 20, 160, fill=ink, width=W(3))
    elif mood == 6:          # sleepy
        for x in (22, 42):
            d.line(s_(x - 5, 28, x + 5, 28), fill=ink, width=W(3))
        d.ellipse(s_(28, 40, 36, 48), outline=ink, width=W(2))
        f = ImageFont.truetype(SANS_BOLD, W(12))
        d.text((46 * SS, 4 * SS), "z", font=f, fill=(60, 90, 160, 255))
    else:                    # proud, with sunglasses
        d.rounded_rectangle(s_(12, 22, 30, 32), radius=W(3), fill=ink)
        d.rounded_rectangle(s_(34, 22, 52, 32), radius=W(3), fill=ink)
        d.line(s_(30, 25, 34, 25), fill=ink, width=W(2))
        d.arc(s_(22, 34, 44, 48), 20, 160, fill=ink, width=W(3))
    return down(img, size, size)


def main():
    cards()
    save(table_background(), G + "table_bg.png")
    save(clock_back(), G + "clock_bg.png")
    save(clock_point(), G + "clock_point.png")
    save(mj_point(), G + "mj_point.png")
    for key in ACTIONS:
        save(action_button(key), G + "act_%s.png" % key, 128)
    save(claim_word("碰", (150, 210, 255), (40, 110, 220), (10, 30, 90)), G + "ani_peng.png", 128)
    save(claim_word("吃", (180, 255, 170), (40, 160, 60), (10, 60, 20)), G + "ani_chi.png", 128)
    save(claim_word("杠", (230, 190, 255), (140, 70, 200), (50, 10, 80)), G + "ani_gang.png", 128)
    save(claim_word("胡", (255, 240, 150), (240, 80, 30), (110, 10, 0)), G + "ani_hu.png", 128)
    save(claim_word("起手胡", (255, 240, 150), (240, 140, 30), (110, 40, 0), width=360), G + "ani_xiaohu.png", 128)
    for n in range(1, 7):
        save(dice(n), G + "saizi_%d.png" % n)
    save(word_plate("准备", (40, 150, 70), (130, 230, 140), (10, 70, 30), 120, 56), G + "st_ready.png")
    save(word_plate("自摸", (200, 40, 30), (255, 140, 100), (100, 10, 0), 120, 56), G + "st_zimo.png")
    save(word_plate("胡牌", (214, 90, 20), (255, 190, 90), (110, 40, 0), 120, 56), G + "st_hu.png")
    save(round_mark("庄", (200, 40, 30), (255, 140, 100), (100, 10, 0)), G + "mark_zhuang.png")
    save(round_mark("托", BLUE, BLUE_TOP, BLUE_LINE, 32, 19), G + "mark_tuoguan.png")
    save(word_plate("房主", GOLD, GOLD_TOP, GOLD_LINE, 52, 26, 17), G + "mark_fangzhu.png")
    save(word_plate("离线", (110, 110, 110), (190, 190, 190), (50, 50, 50), 70, 30, 19), G + "mark_offline.png")
    save(word_plate("听", (130, 60, 180), (200, 150, 240), (60, 20, 90), 44, 30, 20), G + "mark_ting.png")
    save(head_frame(), G + "head_frame.png")
    save(head_empty(), G + "head_empty.png")
    save(coin_icon(), G + "coin_icon.png")
    save(ribbon("胜 利", (214, 90, 20), (255, 190, 90), (110, 40, 0)), G + "js_title_win.png", 128)
    save(ribbon("失 败", (90, 100, 120), (170, 180, 200), (30, 40, 60)), G + "js_title_lose.png", 128)
    save(ribbon("流 局", (40, 120, 100), (120, 200, 170), (10, 60, 40)), G + "js_title_liuju.png", 128)
    save(mascot(True), G + "js_npc_smile.png", 128)
    save(mascot(False), G + "js_npc_cry.png", 128)
    save(stamp("胡", (200, 40, 30)), G + "js_hu.png")
    save(robot(), G + "tuoguan_robot.png")
    save(talk_bubble(), G + "talk_bubble.png")
    save(voice_icon(), G + "talk_voice.png")
    save(mic_panel(), G + "record_mic.png")
    for kind in ("exit", "set", "chat", "voice", "master", "dismiss", "invite"):
        save(icon_button(kind), G + "btn_%s.png" % kind)
    for kind in ("play", "pause", "slow", "fast", "stepback", "stepnext", "exit"):
        save(record_button(kind), G + "rec_%s.png" % kind)
    save(word_plate("大赢家", (214, 90, 20), (255, 190, 90), (110, 40, 0), 130, 50, 28), G + "badge_dayingjia.png")
    save(word_plate("最佳炮手", (130, 60, 180), (200, 150, 240), (60, 20, 90), 150, 50, 26), G + "badge_paoshou.png")
    for n in range(48):
        save(emoji(n), "GameZelmo/Talk/EE%d.png" % n, 64)


if __name__ == "__main__":
    main()
