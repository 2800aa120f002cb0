#!/usr/bin/env python3
"""Seven dresses for every animal, fitted to the torso each <animal>/layout.json gives.

Writes <out>/dresses/<animal>_dress<0..6>.png. All seven dresses of one animal share one frame
(the layout's "dress_anchor" w x h, centred on the torso), so swapping a dress never moves it.
Run from this folder: python3 gen_dresses.py --out DIR --rsvg /usr/bin/rsvg-convert
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
import zlib

ANIMALS = ["cat", "cow", "dog", "elephant", "fox", "hipo", "llama", "mouse", "panda", "squirrel", "tiger", "unicorn"]
SW = 6.0

CORAL, SUN, LEAF, OCEAN, GRAPE, GUM = "#FF7A6B", "#FFC93C", "#5BC878", "#3FA7E0", "#9B6BDB", "#FF8FC7"
WHITE = "#FFFFFF"


def rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def dark(c, f=0.35):
    return "#%02X%02X%02X" % tuple(round(v * (1 - f)) for v in rgb(c))


def light(c, t=0.5):
    return "#%02X%02X%02X" % tuple(round(v + (255 - v) * t) for v in rgb(c))


def n(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def smooth(pts, k=1.0):
    """closed Catmull-Rom curve through pts as SVG path data."""
    d = f"M{n(pts[0][0])} {n(pts[0][1])}"
    m = len(pts)
    for i in range(m):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % m], pts[(i + 2) % m]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        d += f"C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(p2[0])} {n(p2[1])}"
    return d + "Z"


def star(cx, cy, r):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return f'<path d="{smooth(pts, 0.35)}"/>'


def flower(cx, cy, r, petal, centre):
    out = [f'<circle cx="{n(cx + r * 0.6 * math.cos(a))}" cy="{n(cy + r * 0.6 * math.sin(a))}" r="{n(r * 0.45)}" fill="{petal}"/>'
           for a in (i * 2 * math.pi / 5 - math.pi / 2 for i in range(5))]
    out.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * 0.32)}" fill="{centre}"/>')
    return "".join(out)


def heart(cx, cy, r, fill):
    pts = [(cx, cy - r * 0.35), (cx + r * 0.55, cy - r * 0.8), (cx + r, cy - r * 0.2), (cx, cy + r * 0.8),
           (cx - r, cy - r * 0.2), (cx - r * 0.55, cy - r * 0.8)]
    return f'<path d="{smooth(pts, 0.9)}" fill="{fill}" stroke="{dark(fill)}" stroke-width="4" stroke-linejoin="round"/>'


class Fit:
    """the dress outline fitted to a torso ellipse (y down, centred on the torso)."""

    def __init__(self, rx, ry):
        self.rx, self.ry = rx, ry
        self.top = -ry * 0.80
        self.waist = -ry * 0.05
        self.hem = ry * 0.80

    def half(self, y):
        t = max(-1.0, min(1.0, y / self.ry))
        return self.rx * math.sqrt(max(0.0, 1 - t * t))

    def outline(self, flare=1.2, bottom_round=0.12):
        rx, top, waist, hem = self.rx, self.top, self.waist, self.hem
        neck = self.half(top) * 0.98
        hw = rx * flare
        left = [(-neck, top), (-self.half(top * 0.55) * 1.03, top * 0.55), (-rx * 1.02, waist),
                (-hw * 0.96, hem - (hem - waist) * 0.35)]
        bottom = [(-hw, hem), (-hw * 0.5, hem + rx * bottom_round * 0.7), (0, hem + rx * bottom_round),
                  (hw * 0.5, hem + rx * bottom_round * 0.7), (hw, hem)]
        right = [(-x, y) for x, y in reversed(left)]
        collar = [(neck * 0.5, top + rx * 0.05), (0, top + rx * 0.12), (-neck * 0.5, top + rx * 0.05)]
        return left + bottom + right + collar


def shaded(d, fill, inner, bb):
    x0, y0, x1, y1 = bb
    w, h = x1 - x0, y1 - y0
    cid = "clip%08x" % zlib.crc32(d.encode())
    hl = (f'<ellipse cx="{n(x0 + 0.34 * w)}" cy="{n(y0 + 0.3 * h)}" rx="{n(0.18 * w)}" ry="{n(0.16 * h)}" '
          f'fill="#FFFFFF" opacity="0.28"/>')
    sh = (f'<ellipse cx="{n(x0 + 0.62 * w)}" cy="{n(y1 + 0.02 * h)}" rx="{n(0.62 * w)}" ry="{n(0.34 * h)}" '
          f'fill="{dark(fill, 0.5)}" opacity="0.1"/>')
    return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath><path d="{d}" fill="{fill}"/>'
            f'<g clip-path="url(#{cid})">{inner}{hl}{sh}</g>'
            f'<path d="{d}" fill="none" stroke="{dark(fill)}" stroke-width="{SW}" stroke-linejoin="round"/>')


def pattern_dots(fit, color, r, step):
    out = []
    y = fit.top + step * 0.6
    row = 0
    while y < fit.hem + step:
        x = -fit.rx * 1.4 + (step / 2 if row % 2 else 0)
        while x < fit.rx * 1.4:
            out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{color}"/>')
            x += step
        y += step * 0.8
        row += 1
    return "".join(out)


def design(i, fit):
    """returns svg body for dress i on this fit."""
    rx, ry = fit.rx, fit.ry
    bb = (-rx * 1.4, fit.top, rx * 1.4, fit.hem + rx * 0.15)
    if i == 0:   # coral A-line with white dots and a round white collar
        d = smooth(fit.outline(1.22))
        body = shaded(d, CORAL, pattern_dots(fit, light(CORAL, 0.75), rx * 0.07, rx * 0.34), bb)
        collar = (f'<path d="{smooth([(-fit.half(fit.top) * 0.95, fit.top), (0, fit.top + rx * 0.3), (fit.half(fit.top) * 0.95, fit.top), (0, fit.top + rx * 0.1)], 0.9)}" '
                  f'fill="{WHITE}" stroke="{dark(CORAL)}" stroke-width="{SW * 0.7}" stroke-linejoin="round"/>')
        return body + collar
    if i == 1:   # sunflower tutu: fitted top, puffy scalloped skirt in two layers
        skirt_pts = []
        hw = rx * 1.38
        m = 9
        for k in range(m + 1):
            u = k / m
            skirt_pts.append((-hw + 2 * hw * u, fit.hem + (rx * 0.1 if k % 2 else -rx * 0.02)))
        skirt = [(-rx * 0.95, fit.waist - ry * 0.08)] + skirt_pts + [(rx * 0.95, fit.waist - ry * 0.08), (0, fit.waist - ry * 0.12)]
        under = [(x * 1.05, y + rx * 0.06) for x, y in skirt]
        top_pts = [(-fit.half(fit.top) * 0.98, fit.top), (-rx * 1.0, fit.waist), (rx * 1.0, fit.waist),
                   (fit.half(fit.top) * 0.98, fit.top), (0, fit.top + rx * 0.12)]
        return (shaded(smooth(under, 0.8), light(SUN, 0.35), "", bb) + shaded(smooth(skirt, 0.8), SUN, "", bb) +
                shaded(smooth(top_pts, 0.8), CORAL, pattern_dots(fit, light(CORAL, 0.6), rx * 0.05, rx * 0.26), bb) +
                flower(0, fit.waist - ry * 0.02, rx * 0.16, WHITE, SUN))
    if i == 2:   # ocean sailor dress: white collar with stripes, a red bow
        d = smooth(fit.outline(1.12))
        stripes = "".join(f'<rect x="{n(-rx * 1.5)}" y="{n(fit.hem - rx * (0.16 + 0.14 * k))}" width="{n(rx * 3)}" '
                          f'height="{n(rx * 0.05)}" fill="{WHITE}"/>' for k in range(2))
        body = shaded(d, OCEAN, stripes, bb)
        nk = fit.half(fit.top)
        col = [(-nk * 1.05, fit.top - 2), (nk * 1.05, fit.top - 2), (nk * 0.9, fit.top + rx * 0.32), (0, fit.top + rx * 0.62),
               (-nk * 0.9, fit.top + rx * 0.32)]
        cd = smooth(col, 0.7)
        collar = shaded(cd, WHITE, f'<path d="{smooth([(x * 0.8, y + rx * 0.02) for x, y in col], 0.7)}" fill="none" '
                                   f'stroke="{OCEAN}" stroke-width="5"/>', bb)
        by = fit.top + rx * 0.55
        bow = (f'<path d="{smooth([(0, by), (-rx * 0.26, by - rx * 0.14), (-rx * 0.26, by + rx * 0.14)], 0.6)}" fill="{CORAL}" stroke="{dark(CORAL)}" stroke-width="4"/>'
               f'<path d="{smooth([(0, by), (rx * 0.26, by - rx * 0.14), (rx * 0.26, by + rx * 0.14)], 0.6)}" fill="{CORAL}" stroke="{dark(CORAL)}" stroke-width="4"/>'
               f'<circle cx="0" cy="{n(by)}" r="{n(rx * 0.07)}" fill="{CORAL}" stroke="{dark(CORAL)}" stroke-width="4"/>')
        return body + collar + bow
    if i == 3:   # grape party gown with golden stars, long and wide
        fit2 = Fit(rx, ry)
        fit2.hem = ry * 0.95
        d = smooth(fit2.outline(1.36, bottom_round=0.1))
        stars = []
        for k, (u, v) in enumerate(((-0.6, 0.1), (0.4, -0.3), (0.1, 0.45), (-0.2, 0.8), (0.8, 0.6), (-0.9, 0.55), (0.55, 0.95),
                                    (-0.55, -0.35))):
            stars.append(f'<g fill="{SUN}">{star(u * rx, fit2.waist + v * ry * 0.5, rx * 0.1)}</g>')
        bb2 = (bb[0], bb[1], bb[2], fit2.hem + rx * 0.15)
        belt = f'<rect x="{n(-rx * 1.5)}" y="{n(fit.waist - rx * 0.06)}" width="{n(rx * 3)}" height="{n(rx * 0.12)}" fill="{light(GRAPE, 0.5)}"/>'
        return shaded(d, GRAPE, belt + "".join(stars), bb2)
    if i == 4:   # leaf pinafore: white blouse top, green skirt with flowers and two buttons
        top_pts = [(-fit.half(fit.top), fit.top), (-rx * 1.02, fit.waist), (rx * 1.02, fit.waist), (fit.half(fit.top), fit.top),
                   (0, fit.top + rx * 0.1)]
        blouse = shaded(smooth(top_pts, 0.8), WHITE, "", bb)
        d = smooth(fit.outline(1.18))
        flowers = "".join(flower(u * rx, fit.waist + v * ry * 0.4, rx * 0.1, WHITE, SUN)
                          for u, v in ((-0.6, 0.5), (0.15, 0.9), (0.7, 0.35), (-0.2, 0.2), (0.5, 1.3), (-0.8, 1.25)))
        hip = fit.outline(1.18)[3]   # where the skirt starts to flare
        bib = [(-rx * 0.5, fit.waist - ry * 0.38), (rx * 0.5, fit.waist - ry * 0.38), (rx * 0.98, fit.waist + ry * 0.04),
               (-hip[0], hip[1]), (rx * 1.2, fit.hem), (0, fit.hem + rx * 0.12),
               (-rx * 1.2, fit.hem), hip, (-rx * 0.98, fit.waist + ry * 0.04)]
        pin = shaded(smooth(bib, 0.8), LEAF, flowers, bb)
        straps = "".join(f'<path d="M{n(s * rx * 0.45)} {n(fit.waist - ry * 0.36)} L{n(s * fit.half(fit.top) * 0.7)} {n(fit.top + 4)}" '
                         f'stroke="{LEAF}" stroke-width="{n(rx * 0.12)}" stroke-linecap="round"/>' for s in (-1, 1))
        buttons = "".join(f'<circle cx="{n(s * rx * 0.3)}" cy="{n(fit.waist - ry * 0.26)}" r="{n(rx * 0.06)}" fill="{SUN}" '
                          f'stroke="{dark(SUN)}" stroke-width="4"/>' for s in (-1, 1))
        return blouse + straps + pin + buttons
    if i == 5:   # bubblegum stripes with a heart pocket
        d = smooth(fit.outline(1.16))
        stripes = "".join(f'<rect x="{n(-rx * 1.5)}" y="{n(fit.top + k * rx * 0.24)}" width="{n(rx * 3)}" height="{n(rx * 0.12)}" '
                          f'fill="{light(GUM, 0.6)}"/>' for k in range(0, 14, 2))
        return shaded(d, GUM, stripes, bb) + heart(rx * 0.45, fit.waist + ry * 0.35, rx * 0.2, CORAL)
    if i == 6:   # three-tier rainbow skirt under a sunflower top with a white belt
        hw = rx * 1.3
        tiers = []
        ys = [fit.waist, fit.waist + (fit.hem - fit.waist) * 0.38, fit.waist + (fit.hem - fit.waist) * 0.7, fit.hem]
        cols = [CORAL, SUN, OCEAN]
        for k in range(3):
            w0 = rx * (1.0 + 0.12 * k)
            w1 = rx * (1.12 + 0.1 * k) if k < 2 else hw
            y0, y1 = ys[k] - (rx * 0.02 if k == 0 else 0), ys[k + 1] + rx * 0.08
            pts = [(-w0, y0), (w0, y0), (w1, y1 - rx * 0.04), (0, y1 + rx * 0.06), (-w1, y1 - rx * 0.04)]
            tiers.append((k, shaded(smooth(pts, 0.6), cols[k], "", bb)))
        top_pts = [(-fit.half(fit.top), fit.top), (-rx * 1.02, fit.waist + 4), (rx * 1.02, fit.waist + 4), (fit.half(fit.top), fit.top),
                   (0, fit.top + rx * 0.12)]
        top = shaded(smooth(top_pts, 0.8), LEAF, pattern_dots(fit, light(LEAF, 0.6), rx * 0.045, rx * 0.24), bb)
        belt = (f'<rect x="{n(-rx * 1.02)}" y="{n(fit.waist - rx * 0.06)}" width="{n(rx * 2.04)}" height="{n(rx * 0.13)}" rx="{n(rx * 0.06)}" '
                f'fill="{WHITE}" stroke="#B8B0BE" stroke-width="4"/>')
        return "".join(t for k, t in reversed(tiers)) + top + belt
    raise ValueError(i)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    outdir = os.path.join(args.out, "dresses")
    try:
        os.makedirs(outdir, exist_ok=True)
    except OSError as e:
        sys.exit(f"gen_dresses: cannot create {outdir}: {e}")
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for animal in ANIMALS:
            path = os.path.join(here, animal, "layout.json")
            try:
                with open(path) as fh:
                    lay = json.load(fh)
                torso, anchor = lay["torso"], lay["dress_anchor"]
                rx, ry = float(torso["rx"]), float(torso["ry"])
                w, h = int(anchor["w"]), int(anchor["h"])
                ox, oy = float(anchor["pivot"][0]) * w, float(anchor["pivot"][1]) * h
                # offset of the torso centre from the dress anchor, y down
                dx, dy = float(torso["x"]) - float(anchor["x"]), -(float(torso["y"]) - float(anchor["y"]))
            except (OSError, ValueError, KeyError, TypeError, IndexError) as e:
                print(f"gen_dresses: skipping {animal}: bad {path}: {e}", file=sys.stderr)
                failures += 1
                continue
            fit = Fit(rx, ry)
            for i in range(7):
                svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                       f'viewBox="{n(-ox - dx)} {n(-oy - dy)} {w} {h}">{design(i, fit)}</svg>\n')
                src = os.path.join(tmp, f"{animal}_{i}.svg")
                with open(src, "w") as fh:
                    fh.write(svg)
                dst = os.path.join(outdir, f"{animal}_dress{i}.png")
                r = subprocess.run([args.rsvg, "--format=png", "--output", dst, src], capture_output=True, text=True)
                if r.returncode != 0:
                    print(f"gen_dresses: {dst}: {r.stderr.strip()}", file=sys.stderr)
                    failures += 1
    if failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
