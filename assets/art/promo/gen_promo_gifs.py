#!/usr/bin/env python3
"""Draws the four sample promotion animations as small looping GIFs (our own encoder, no
libraries): a bouncing cupcake, a growing flower, a spinning paint star and a rolling train."""
import argparse
import math
import os

SIZE = 200
# One palette for all four: sky, ground and the bright colours of the sample apps.
PALETTE = [
    (0xFF, 0xF4, 0xE0), (0x9E, 0xDB, 0xFF), (0x7C, 0xC9, 0x5E), (0x4A, 0x2C, 0x4F),
    (0xFF, 0x8F, 0xC7), (0xFF, 0xD1, 0x4D), (0xFF, 0x7A, 0x59), (0x8E, 0x6C, 0xE8),
    (0x5C, 0xC8, 0xC0), (0xFF, 0xFF, 0xFF), (0xB9, 0x7A, 0x4C), (0xE8, 0x4A, 0x6F),
    (0x3D, 0x8B, 0xE0), (0xC8, 0xE9, 0x8F), (0xFF, 0xB3, 0x80), (0x33, 0x33, 0x33),
]
CREAM, SKY, GRASS, PLUM, PINK, YELLOW, CORAL, VIOLET, TEAL, WHITE, BROWN, RED, BLUE, LIME, PEACH, DARK = range(16)


class Canvas:
    def __init__(self, bg):
        self.px = bytearray([bg]) * (SIZE * SIZE)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(SIZE, int(y1))):
            row = y * SIZE
            for x in range(max(0, int(x0)), min(SIZE, int(x1))):
                self.px[row + x] = c

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(max(0, int(cy - ry)), min(SIZE, int(cy + ry) + 1)):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            self.rect(cx - half, y, cx + half, y + 1, c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(SIZE, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                self.rect(a, y, b, y + 1, c)


def cupcake(i, n):
    t = i / n
    hop = abs(math.sin(t * math.pi)) * 50
    squash = 1.0 + (0.18 if i == 0 else 0.0)
    c = Canvas(SKY)
    c.rect(0, 160, SIZE, SIZE, GRASS)
    c.ellipse(100, 168, 40 * (1 - hop / 120), 7, DARK)
    base = 150 - hop
    c.polygon([(62 * squash - 62 + 62, base - 40), (138, base - 40), (128, base), (72, base)], BROWN)
    c.ellipse(100, base - 50, 44 * squash, 26 / squash, PINK)
    c.ellipse(100, base - 72, 24, 18, PINK)
    c.ellipse(100, base - 92, 9, 9, RED)
    for k, (dx, dy) in enumerate([(-20, -52), (12, -60), (-4, -76), (24, -46)]):
        c.rect(100 + dx, base + dy, 100 + dx + 6, base + dy + 3, [YELLOW, TEAL, WHITE, VIOLET][k])
    return c


def flower(i, n):
    grow = min(1.0, (i + 1) / (n * 0.6))
    c = Canvas(CREAM)
    c.rect(0, 170, SIZE, SIZE, BROWN)
    top = 170 - 110 * grow
    c.rect(96, top, 104, 170, GRASS)
    c.ellipse(80, 170 - 50 * grow, 16 * grow + 1, 7 * grow + 1, GRASS)
    c.ellipse(120, 170 - 70 * grow, 16 * grow + 1, 7 * grow + 1, GRASS)
    if grow >= 1.0:
        petals = 3 + (i - int(n * 0.6)) * 2
        for k in range(min(8, petals)):
            a = k * math.pi / 4
            c.ellipse(100 + math.cos(a) * 24, top + math.sin(a) * 24, 14, 14, [PINK, VIOLET, CORAL, YELLOW][k % 4])
        c.ellipse(100, top, 14, 14, YELLOW)
    else:
        c.ellipse(100, top, 8, 10, LIME)
    return c


def star(i, n):
    a0 = i / n * 2 * math.pi / 5
    c = Canvas(WHITE)
    for k, col in enumerate([CORAL, YELLOW, TEAL, VIOLET, BLUE]):
        a = a0 + k * 2 * math.pi / 5
        c.ellipse(100 + math.cos(a) * 70, 100 + math.sin(a) * 70, 18, 18, col)
    pts = []
    for k in range(10):
        a = -math.pi / 2 + a0 + k * math.pi / 5
        r = 52 if k % 2 == 0 else 22
        pts.append((100 + math.cos(a) * r, 100 + math.sin(a) * r))
    c.polygon(pts, [PINK, YELLOW, TEAL, VIOLET][i % 4])
    c.ellipse(100, 100, 8, 8, WHITE)
    return c


def train(i, n):
    x = -90 + (i / n) * 280
    c = Canvas(SKY)
    c.rect(0, 150, SIZE, SIZE, GRASS)
    c.rect(0, 148, SIZE, 152, DARK)
    c.ellipse(40, 40, 22, 14, WHITE)
    c.ellipse(150, 30, 28, 15, WHITE)
    c.rect(x, 96, x + 70, 140, RED)
    c.rect(x + 44, 78, x + 70, 100, BLUE)
    c.rect(x + 8, 84, x + 20, 96, DARK)
    c.ellipse(x + 14, 74 - (i % 3) * 4, 8 + (i % 3) * 2, 6, WHITE)
    for wx in (x + 16, x + 54):
        c.ellipse(wx, 142, 11, 11, DARK)
        a = i * math.pi / 3
        c.ellipse(wx + math.cos(a) * 5, 142 + math.sin(a) * 5, 3, 3, YELLOW)
    return c


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(k,): k for k in range(clear)}
    nxt = end + 1
    emit(clear)
    w = (indices[0],)
    for k in indices[1:]:
        wk = w + (k,)
        if wk in table:
            w = wk
            continue
        emit(table[w])
        if nxt < 4096:
            table[wk] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(j,): j for j in range(clear)}
            nxt, size = end + 1, min_size + 1
        w = (k,)
    emit(table[w])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, frames, delay_cs):
    data = bytearray(b"GIF89a")
    data += SIZE.to_bytes(2, "little") * 2 + bytes([0xF3, 0, 0])  # global table of 16 colours
    for r, g, b in PALETTE:
        data += bytes([r, g, b])
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for f in frames:
        data += b"\x21\xF9\x04\x04" + delay_cs.to_bytes(2, "little") + b"\x00\x00"
        data += b"\x2C" + bytes(4) + SIZE.to_bytes(2, "little") * 2 + b"\x00"
        codes = lzw(list(f.px), 4)
        data += b"\x04"
        for k in range(0, len(codes), 255):
            block = codes[k:k + 255]
            data += bytes([len(block)]) + block
        data += b"\x00"
    data += b"\x3B"
    with open(path, "wb") as out:
        out.write(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--rsvg")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, draw, n, delay in [("anim_bakery", cupcake, 10, 8), ("anim_garden", flower, 12, 12),
                                 ("anim_paint", star, 10, 8), ("anim_trains", train, 12, 10)]:
        write_gif(os.path.join(args.out, name + ".gif"), [draw(i, n) for i in range(n)], delay)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
