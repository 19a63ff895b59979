#!/usr/bin/env python3
"""Draws the About window's pictures and writes them as PNG files beside this
script. Standard library only; the output is the same on every run.

    logo.png     136 x 55, indexed with a palette of 256 colours
    credits.png  120 x 140, true colour
    book.png     18 x 18, indexed with 16 colours; the top-left colour is
    check.png    18 x 18, indexed with 16 colours; the button's transparent one

Run it again after changing a drawing: python3 resources/images/draw_pictures.py
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# --- PNG output --------------------------------------------------------------

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(name, width, height, pixels, palette=None, bit_depth=8):
    """pixels: rows of palette indices (with a palette) or of (r, g, b)."""
    assert len(pixels) == height and all(len(row) == width for row in pixels), name
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        if palette is None:
            for r, g, b in row:
                raw += bytes((r, g, b))
        elif bit_depth == 8:
            raw += bytes(row)
        else:
            assert bit_depth == 4
            padded = list(row) + [0] * (len(row) % 2)
            raw += bytes((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))
    colour_type = 2 if palette is None else 3
    data = b"\x89PNG\r\n\x1a\n"
    data += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette is not None:
        assert len(palette) <= 1 << bit_depth
        data += _chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    data += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += _chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# --- helpers -----------------------------------------------------------------

def clamp(v, lo=0, hi=255):
    return max(lo, min(hi, int(round(v))))


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def ramp(stops, n):
    """n colours along the piecewise-linear ramp through the given stops."""
    out = []
    for i in range(n):
        t = i / (n - 1) * (len(stops) - 1)
        k = min(int(t), len(stops) - 2)
        out.append(mix(stops[k], stops[k + 1], t - k))
    return out


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def lcg(seed):
    """A tiny deterministic random source (same numbers on every Python)."""
    state = seed
    while True:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        yield state / 0x7FFFFFFF


# Pixel fonts: 5 x 7 for the title, 3 x 5 for the subtitle.
FONT5 = {
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
}
FONT3 = {
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "O": ["###", "#.#", "#.#", "#.#", "###"],
    "M": ["#.#", "###", "###", "#.#", "#.#"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "S": ["###", "#..", "###", "..#", "###"],
    " ": ["...", "...", "...", "...", "..."],
}


def text_mask(text, font, sx, sy, gap):
    """Set of (x, y) pixels of the text, scaled sx by sy, glyphs gap apart."""
    pixels = set()
    x0 = 0
    for ch in text:
        glyph = font[ch]
        for gy, line in enumerate(glyph):
            for gx, c in enumerate(line):
                if c == "#":
                    for dy in range(sy):
                        for dx in range(sx):
                            pixels.add((x0 + gx * sx + dx, gy * sy + dy))
        x0 += len(glyph[0]) * sx + gap
    return pixels, x0 - gap, len(font[text[0]]) * sy


# --- the logo: 136 x 55, 256 colours -----------------------------------------

def draw_logo():
    w, h = 136, 55
    palette = []
    palette += ramp([(6, 4, 30), (34, 12, 78), (92, 20, 110), (150, 34, 104)], 64)     # 0..63 backdrop
    palette += ramp([(255, 255, 255), (150, 200, 255), (30, 60, 140), (8, 12, 40),
                     (120, 60, 20), (240, 170, 60), (255, 240, 190)], 64)             # 64..127 chrome
    palette += ramp([(250, 250, 250), (170, 170, 178), (60, 60, 70)], 32)             # 128..159 greys
    palette += ramp([(0, 0, 0), (20, 6, 36)], 32)                                     # 160..191 shadow
    palette += ramp([(255, 250, 200), (255, 200, 60), (220, 90, 20), (120, 30, 10)], 64)  # 192..255 gold
    assert len(palette) == 256
    BACK, CHROME, GREY, SHADOW, GOLD = 0, 64, 128, 160, 192

    img = [[0] * w for _ in range(h)]
    # Copper backdrop: the ramp runs top to bottom, dithered between steps.
    for y in range(h):
        level = y / (h - 1) * 62
        for x in range(w):
            base = int(level)
            frac = level - base
            img[y][x] = BACK + base + (1 if frac * 16 > BAYER4[y % 4][x % 4] else 0)
    rnd = lcg(1997)
    for _ in range(40):
        x, y = int(next(rnd) * w), int(next(rnd) * 30)
        img[y][x] = GREY + (0 if next(rnd) > 0.5 else 8)

    # A cartridge on the left: a grey body with ridges, a label and a notch.
    cx, cy, cw, ch = 5, 8, 26, 40
    for y in range(cy, cy + ch):
        for x in range(cx, cx + cw):
            corner = (x - cx in (0, cw - 1)) and (y - cy in (0, ch - 1))
            if corner:
                continue
            shade = 6 + (x - cx) * 10 // cw + (y - cy) * 6 // ch
            if x == cx or y == cy:
                shade = 1
            elif x == cx + cw - 1 or y == cy + ch - 1:
                shade = 28
            img[y][x] = GREY + shade
    for ridge in range(3):                      # grip ridges at the top
        y = cy + 3 + ridge * 2
        for x in range(cx + 4, cx + cw - 4):
            img[y][x] = GREY + 24
            img[y + 1][x] = GREY + 3
    for y in range(cy + 11, cy + 31):           # the recessed label
        for x in range(cx + 4, cx + cw - 4):
            edge = y == cy + 11 or x == cx + 4
            img[y][x] = GREY + (26 if edge else 14)
    for y in range(cy + 13, cy + 30):           # the label itself, a sunset band
        for x in range(cx + 6, cx + cw - 5):
            t = (y - cy - 13) / 16
            img[y][x] = GOLD + clamp(t * 50, 0, 63) if t > 0.35 else BACK + 30 + int(t * 60)
    for x in range(cx + 8, cx + cw - 8):        # connector notch at the bottom
        for y in range(cy + ch - 4, cy + ch):
            img[y][x] = SHADOW + 4

    # The title in chrome with a drop shadow, the subtitle in gold.
    title, tw, th = text_mask("CARTWERK", FONT5, 2, 3, 2)
    tx, ty = 37, 7
    for (x, y) in title:
        for sx, sy in ((2, 2), (1, 2), (2, 1)):
            if (x + sx, y + sy) not in title and 0 <= ty + y + sy < h and tx + x + sx < w:
                img[ty + y + sy][tx + x + sx] = SHADOW + 2
    for (x, y) in title:
        t = y / (th - 1)
        img[ty + y][tx + x] = CHROME + clamp(t * 63, 0, 63)
    sub, sw, sh = text_mask("ROM TOOLS", FONT3, 2, 2, 2)
    sx0, sy0 = tx + (tw - sw) // 2, 34
    for (x, y) in sub:
        if (x + 1, y + 1) not in sub:
            img[sy0 + y + 1][sx0 + x + 1] = SHADOW + 2
    for (x, y) in sub:
        img[sy0 + y][sx0 + x] = GOLD + clamp(y / (sh - 1) * 40, 0, 63)
    # A copper bar under the title, brightest in the middle.
    for x in range(tx - 2, tx + tw + 2):
        t = abs((x - (tx + tw / 2)) / (tw / 2 + 2))
        img[48][x] = GOLD + clamp(t * 30)
        img[49][x] = GOLD + clamp(20 + t * 40)
    write_png("logo.png", w, h, img, palette, 8)


# --- the credits picture: 120 x 140, true colour -----------------------------

def draw_credits():
    w, h = 120, 140
    horizon = 82
    sun_x, sun_y, sun_r = 60.0, 72.0, 30.0
    sky = [(14, 8, 48), (70, 18, 100), (190, 40, 120), (255, 130, 70)]
    rnd = lcg(302)
    stars = {(int(next(rnd) * w), int(next(rnd) * 45)): 120 + int(next(rnd) * 135) for _ in range(35)}
    img = [[(0, 0, 0)] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if y < horizon:
                t = y / horizon
                k = min(int(t * 3), 2)
                c = mix(sky[k], sky[k + 1], t * 3 - k)
                if (x, y) in stars:
                    c = mix(c, (255, 255, 255), stars[(x, y)] / 255)
                d = math.hypot(x + 0.5 - sun_x, y + 0.5 - sun_y)
                # The sun: yellow above, pink below, cut by widening slits.
                slit = y > sun_y - 4 and (y - int(sun_y - 4)) % 6 < (y - sun_y + 10) / 8
                if d < sun_r and not slit:
                    edge = min(1.0, sun_r - d)
                    st = (y - (sun_y - sun_r)) / (2 * sun_r)
                    c = mix(c, mix((255, 236, 110), (255, 70, 140), st), edge)
                elif d < sun_r + 8:
                    c = mix(c, (255, 190, 120), (1 - (d - sun_r) / 8) * 0.35)
                # Mountains at both sides, in front of the sun.
                ridge = horizon - 4 - 14 * abs(math.sin(x * 0.09)) * (abs(x - 60) / 60) ** 0.6 \
                    - 3 * math.sin(x * 0.5)
                if y > ridge:
                    depth = (y - ridge) / max(1.0, horizon - ridge)
                    c = mix((60, 16, 70), (24, 6, 40), depth)
                img[y][x] = c
            else:
                # The ground: a glowing grid running to the horizon.
                z = (y + 0.5 - horizon) / (h - horizon)      # 0 at the horizon, 1 at the bottom
                base = mix((40, 8, 60), (10, 2, 24), z)
                world_x = (x + 0.5 - 60) / max(z, 0.02)
                near_v = abs(world_x / 40 - round(world_x / 40)) * 40 * z
                world_z = 1 / max(z, 0.02)
                near_h = abs(world_z * 2 - round(world_z * 2)) / 2 / world_z ** 2 * (h - horizon)
                glow = max(math.exp(-near_v ** 2 / 0.5), math.exp(-near_h ** 2 / 0.4))
                c = mix(base, (80, 240, 255), glow * (0.1 + 0.9 * z ** 0.8))
                if y < horizon + 3:
                    c = mix(c, (255, 130, 170), (horizon + 3 - y) / 4)
                img[y][x] = c
    write_png("credits.png", w, h, img)


# --- the button pictures: 18 x 18, 16 colours --------------------------------

VGA16 = [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
         (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
         (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255)]
# Olive is the background; the button draws it transparent (the top-left pixel).
KEY = {".": 6, "k": 0, "n": 1, "b": 9, "w": 15, "s": 7, "g": 8, "G": 2, "L": 10, "y": 14}


def draw_small(name, art):
    assert len(art) == 18 and all(len(line) == 18 for line in art), name
    assert art[0][0] == "."
    write_png(name, 18, 18, [[KEY[c] for c in line] for line in art], VGA16, 4)


BOOK = [
    "..................",
    "..................",
    "..................",
    "..kkkk......kkkk..",
    ".kwwwwkk..kkwwwwk.",
    ".kwsssswkkwsssswk.",
    ".kwwwwwwkkwwwwwwk.",
    ".kwsssswkkwsssswk.",
    ".kwwwwwwkkwwwwwwk.",
    ".kwssswwkkwsssswk.",
    ".kwwwwwwkkwwwwwwk.",
    ".kwwwwwwkkwwwwwwk.",
    ".kkkwwwwkkwwwwkkk.",
    ".nbbkkkwkkwkkkbbn.",
    ".nbbbbbkkkkbbbbbn.",
    "..nnnnnnnnnnnnnn..",
    "..................",
    "..................",
]

CHECK = [
    "..................",
    "..................",
    "..............kk..",
    ".............kLk..",
    "............kLGk..",
    "...........kLGk...",
    "..........kLGk....",
    "..kk.....kLGk.....",
    ".kLLk...kLGk......",
    ".kGLLk.kLGk.......",
    "..kGLLkLGk........",
    "...kGLLGk.........",
    "....kGGk..........",
    ".....kk...........",
    "..................",
    "..................",
    "..................",
    "..................",
]


if __name__ == "__main__":
    draw_logo()
    draw_credits()
    draw_small("book.png", BOOK)
    draw_small("check.png", CHECK)
