#!/usr/bin/env python3
"""Draws one round paint-blob button per hair colour listed in palette.json.

Usage: python3 gen_palette.py --out DIR --rsvg /usr/bin/rsvg-convert
Writes DIR/<image>.png (136 x 136) for every entry; the same input gives the same files.
"""
import argparse
import colorsys
import json
import math
import os
import subprocess
import sys
import tempfile

SIZE = 136  # six in a row fit one 960-wide tool page with 24 between
ART = 150  # drawing units across


def rgb(hexstr):
    return tuple(int(hexstr[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in c)


def darker(hexstr, f=0.65):
    r, g, b = [v / 255 for v in rgb(hexstr)]
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l2 = l * f
    if s > 0.05:
        s = min(1.0, s * 1.1)
        l2 = min(l2, 0.62)
        if l > 0.8:
            s *= 0.55
    else:
        # near-neutral paints get a warm grey outline rather than a cold one
        h, s = 0.08, 0.12
    return hexc([v * 255 for v in colorsys.hls_to_rgb(h, l2, s)])


def lighter(hexstr, f):
    return hexc([v + (255 - v) * f for v in rgb(hexstr)])


def blob_path(cx, cy, r, bumps=7, amp=0.07):
    """A round blob with gentle bumps, as a closed smooth path."""
    pts = []
    n = bumps * 4
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        rr = r * (1 + amp * math.cos(bumps * a + 0.6))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = 'M%.1f %.1f ' % ((pts[-1][0] + pts[0][0]) / 2, (pts[-1][1] + pts[0][1]) / 2)
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        d += 'Q%.1f %.1f %.1f %.1f ' % (p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    return d + 'Z'


def swatch_svg(color):
    fill = '#' + color
    line = darker(color)
    shadow = hexc([(a + b) / 2 for a, b in zip(rgb(color), rgb(line.lstrip('#')))])
    W = 6.0 * ART / SIZE  # outline stays 6 px after the scale-down
    blob = blob_path(72, 70, 56)
    drop = 'M128 118 m-11 0 a11 11 0 1 0 22 0 a11 11 0 1 0 -22 0 Z'
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{SIZE}" height="{SIZE}" viewBox="0 0 {ART} {ART}">
<defs><clipPath id="c"><path d="{blob}"/></clipPath></defs>
<g clip-path="url(#c)">
<rect x="0" y="0" width="{ART}" height="{ART}" fill="{shadow}"/>
<path d="{blob}" fill="{fill}" transform="translate(-6 -8)"/>
<ellipse cx="50" cy="44" rx="18" ry="10" transform="rotate(-30 50 44)" fill="#FFFFFF" opacity="0.55"/>
<circle cx="76" cy="34" r="5" fill="#FFFFFF" opacity="0.55"/>
</g>
<path d="{blob}" fill="none" stroke="{line}" stroke-width="{W:.1f}" stroke-linejoin="round"/>
<path d="{drop}" fill="{fill}" stroke="{line}" stroke-width="{W * 0.85:.1f}"/>
<circle cx="124" cy="114" r="3.5" fill="#FFFFFF" opacity="0.6"/>
</svg>
'''


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', required=True)
    ap.add_argument('--rsvg', default='rsvg-convert')
    a = ap.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    try:
        with open(os.path.join(here, 'palette.json')) as fh:
            colors = json.load(fh)['colors']
    except (OSError, ValueError, KeyError) as e:
        sys.exit('gen_palette: cannot read palette.json: %s' % e)
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for c in colors:
            src = os.path.join(tmp, c['name'] + '.svg')
            with open(src, 'w') as fh:
                fh.write(swatch_svg(c['rgb']))
            dst = os.path.join(a.out, c['image'])
            try:
                r = subprocess.run([a.rsvg, '--format=png', '--output=' + dst, src])
            except OSError as e:
                sys.exit('gen_palette: cannot run %s: %s' % (a.rsvg, e))
            if r.returncode != 0:
                sys.exit('gen_palette: rsvg-convert failed on %s' % c['name'])


if __name__ == '__main__':
    main()
