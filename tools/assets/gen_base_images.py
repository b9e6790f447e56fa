#!/usr/bin/python3
"""Generates the framework's base images under assets/ from shapes (no hand-drawn art).

Run from the repository root: /usr/bin/python3 tools/assets/gen_base_images.py
Needs Debian's python3-pil. The outputs are small and committed, so a normal build does
not run this; run it again after changing a shape here.
"""
import os
import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def save(img, name):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def vertical_gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGBA", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        d.line([(0, y), (w, y)], fill=c)
    return img


def rounded(size, radius, fill, outline=None, width=3, top=None):
    """A rounded panel; with `top` the fill is a vertical gradient from top to fill."""
    w, h = size
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius, fill=255)
    body = vertical_gradient(size, top, fill) if top else Image.new("RGBA", size, fill + (255,))
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    img.paste(body, (0, 0), mask)
    if outline:
        ImageDraw.Draw(img).rounded_rectangle([1, 1, w - 2, h - 2], radius, outline=outline + (255,), width=width)
    return img


def login_background():
    img = vertical_gradient((1280, 720), (18, 92, 70), (6, 40, 32))
    # A faint diamond lattice like a table cloth, blended over the gradient.
    lattice = Image.new("RGBA", (1280, 720), (0, 0, 0, 0))
    d = ImageDraw.Draw(lattice)
    for x in range(-720, 1280, 48):
        d.line([(x, 0), (x + 720, 720)], fill=(255, 255, 255, 18), width=1)
        d.line([(x + 720, 0), (x, 720)], fill=(255, 255, 255, 18), width=1)
    img = Image.alpha_composite(img, lattice)
    glow = Image.new("RGBA", (1280, 720), (255, 230, 160, 0))
    ImageDraw.Draw(glow).ellipse([240, 60, 1040, 660], fill=(255, 230, 160, 40))
    return Image.alpha_composite(img, glow.filter(ImageFilter.GaussianBlur(90)))


def alignment_grid():
    """Overlay of the UI-test viewer: a 40-pixel grid with the centre lines stronger."""
    img = Image.new("RGBA", (1280, 720), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for x in range(0, 1281, 40):
        strong = x % 160 == 0
        d.line([(x, 0), (x, 720)], fill=(255, 255, 255, 200 if strong else 90), width=1)
    for y in range(0, 721, 40):
        strong = y % 160 == 0
        d.line([(0, y), (1280, y)], fill=(255, 255, 255, 200 if strong else 90), width=1)
    d.line([(640, 0), (640, 720)], fill=(255, 60, 60, 255), width=2)
    d.line([(0, 360), (1280, 360)], fill=(255, 60, 60, 255), width=2)
    return img


def error_image():
    img = Image.new("RGBA", (64, 64), (255, 0, 255, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 63, 63], outline=(255, 255, 255, 255), width=3)
    d.line([(6, 6), (57, 57)], fill=(255, 255, 255, 255), width=5)
    d.line([(57, 6), (6, 57)], fill=(255, 255, 255, 255), width=5)
    return img


def check_box(selected):
    img = rounded((48, 48), 10, (250, 246, 232), outline=(160, 120, 60), width=3)
    if selected:
        d = ImageDraw.Draw(img)
        d.line([(11, 25), (21, 35), (38, 13)], fill=(40, 160, 70, 255), width=6)
    return img


def slider_knob():
    img = Image.new("RGBA", (44, 44), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([2, 2, 41, 41], fill=(255, 214, 90, 255), outline=(150, 100, 20, 255), width=3)
    return img


def number_atlas():
    """Character map of the numbers, 24x36 each: "0123456789" then ":", ".", "/", and the
    "=" and ">" slots that rolling numbers show for "-" and "+"."""
    chars = "0123456789:;<=>"
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 32)
    img = Image.new("RGBA", (24 * len(chars), 36), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    shown = {";": ".", "<": "/", "=": "-", ">": "+"}
    for i, ch in enumerate(chars):
        text = shown.get(ch, ch)
        box = d.textbbox((0, 0), text, font=font)
        x = i * 24 + (24 - (box[2] - box[0])) / 2 - box[0]
        y = (36 - (box[3] - box[1])) / 2 - box[1]
        d.text((x, y), text, font=font, fill=(255, 220, 80, 255), stroke_width=2, stroke_fill=(120, 60, 0, 255))
    return img


def star_animation():
    """Eight frames of a turning star in one sheet, and their frame list."""
    frame, count = 64, 8
    sheet = Image.new("RGBA", (frame * count, frame), (0, 0, 0, 0))
    d = ImageDraw.Draw(sheet)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Frames>"]
    for i in range(count):
        cx, cy = i * frame + frame / 2, frame / 2
        turn = i * math.pi / 4 / count * 2
        pts = []
        for k in range(10):
            r = 28 if k % 2 == 0 else 12
            a = turn + k * math.pi / 5 - math.pi / 2
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        d.polygon(pts, fill=(255, 200 + i * 6, 60, 255), outline=(150, 90, 0, 255))
        lines.append('  <Frame Name="star_%d.png" Rect="%d 0 %d %d"/>' % (i, i * frame, frame, frame))
    lines.append("</Frames>")
    return sheet, "\n".join(lines) + "\n"


def main():
    save(login_background(), "loginBg.png")
    save(alignment_grid(), "Point.png")
    save(rounded((120, 60), 14, (214, 150, 20), outline=(120, 70, 0), top=(255, 224, 110)), "progress_y.png")
    save(rounded((120, 60), 14, (110, 110, 110), outline=(60, 60, 60), top=(190, 190, 190)), "progress_n.png")
    save(error_image(), "public/Error.png")
    save(Image.new("RGBA", (16, 16), (0, 0, 0, 0)), "public/FullEmpty.png")
    # Common skin pieces: nine-slice friendly (corners of 20 pixels).
    save(rounded((96, 64), 18, (214, 130, 20), outline=(130, 70, 0), top=(255, 214, 100)), "public/btn_yellow.png")
    save(rounded((96, 64), 18, (170, 100, 10), outline=(110, 55, 0), top=(220, 170, 70)), "public/btn_yellow_press.png")
    save(rounded((96, 64), 18, (30, 120, 200), outline=(10, 60, 120), top=(110, 190, 250)), "public/btn_blue.png")
    save(rounded((96, 64), 18, (20, 90, 160), outline=(5, 45, 95), top=(80, 150, 210)), "public/btn_blue_press.png")
    save(rounded((96, 64), 18, (140, 140, 140), outline=(90, 90, 90), top=(190, 190, 190)), "public/btn_disable.png")
    save(rounded((96, 96), 24, (252, 244, 222), outline=(170, 120, 60), width=4), "public/panel_bg.png")
    save(rounded((96, 96), 24, (40, 30, 20), top=(70, 52, 36)), "public/panel_dark.png")
    save(rounded((96, 48), 12, (255, 255, 255), outline=(170, 150, 120), width=2), "public/edit_bg.png")
    save(check_box(False), "public/check_off.png")
    save(check_box(True), "public/check_on.png")
    save(rounded((300, 20), 10, (70, 50, 30)), "public/slider_track.png")
    save(slider_knob(), "public/slider_knob.png")
    save(rounded((400, 28), 14, (60, 45, 30), outline=(30, 20, 10), width=2), "public/progress_bg.png")
    save(rounded((400, 28), 14, (60, 200, 90), top=(150, 240, 160)), "public/progress_bar.png")
    save(Image.new("RGBA", (8, 8), (255, 255, 255, 255)), "public/white.png")
    save(number_atlas(), "public/num_atlas.png")
    sheet, frames = star_animation()
    save(sheet, "public/star_anim.png")
    with open(os.path.join(ROOT, "public/star_anim.xml"), "w") as f:
        f.write(frames)


if __name__ == "__main__":
    main()
