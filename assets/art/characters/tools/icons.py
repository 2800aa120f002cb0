import os, sys
import svglib as S
import animals
from export import union

BADGE = {"cat": "#FFE1EA", "cow": "#D8F5EA", "dog": "#DDEEFF", "elephant": "#FFE1EA", "fox": "#DDEEFF", "hipo": "#D8F5EA",
         "llama": "#EDE3FF", "mouse": "#DDEEFF", "panda": "#D8F5EA", "squirrel": "#EDE3FF", "tiger": "#DDEEFF",
         "unicorn": "#EDE3FF"}
HEAD_PARTS = ("ears", "horns", "head", "muzzle", "eyes_open", "mouth_smile", "trunk", "horn")


def head_shapes(a):
    return [(a.parts[p]["z"], p) for p in HEAD_PARTS if p in a.parts]


out = sys.argv[1]
os.makedirs(os.path.join(out, "icons"), exist_ok=True)
for fn, folder in zip(animals.ALL, animals.FOLDER):
    S.SW = 6.0
    S.reset_ids()
    a = fn()
    parts = sorted(head_shapes(a))
    bb = union([s for _, p in parts for s in a.parts[p]["shapes"]])
    s = 174.0 / max(bb.x1 - bb.x0, bb.y1 - bb.y0)
    S.SW = 6.0 / s
    S.reset_ids()
    a = fn()
    body = "".join(sh.svg for _, p in parts for sh in a.parts[p]["shapes"])
    col = BADGE[folder]
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">\n'
           f'<rect x="6" y="6" width="228" height="228" rx="64" fill="{col}" stroke="{S.dark(col)}" stroke-width="6"/>\n'
           f'<ellipse cx="120" cy="200" rx="80" ry="14" fill="{S.dark(col, 0.5)}" opacity="0.12"/>\n'
           f'<g transform="translate(120 {122 + 0:.0f}) scale({s:.4f}) translate({-bb.cx:.1f} {-bb.cy:.1f})">\n{body}\n</g>\n</svg>\n')
    with open(os.path.join(out, "icons", folder + ".svg"), "w") as fh:
        fh.write(svg)
S.SW = 6.0
