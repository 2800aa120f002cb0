"""Small helpers for drafting the character SVGs: soft flat shapes with one highlight,
one shadow and an outline in the darker shade of the fill (world px, y down)."""
import math

SW = 6.0          # outline weight
_ids = [0]


def uid(p="c"):
    _ids[0] += 1
    return f"{p}{_ids[0]}"


def reset_ids():
    _ids[0] = 0


def hx(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    a, b = hx(a), hx(b)
    return "#%02X%02X%02X" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def dark(c, f=0.35):
    r, g, b = hx(c)
    return "#%02X%02X%02X" % (round(r * (1 - f)), round(g * (1 - f)), round(b * (1 - f)))


def light(c, t=0.5):
    return mix(c, "#FFFFFF", t)


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


class BB:
    def __init__(self):
        self.x0 = self.y0 = math.inf
        self.x1 = self.y1 = -math.inf

    def add(self, x, y, pad=0.0):
        self.x0 = min(self.x0, x - pad); self.y0 = min(self.y0, y - pad)
        self.x1 = max(self.x1, x + pad); self.y1 = max(self.y1, y + pad)
        return self

    def addbb(self, o):
        if o.x0 < math.inf:
            self.add(o.x0, o.y0); self.add(o.x1, o.y1)
        return self

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2

    @property
    def cy(self):
        return (self.y0 + self.y1) / 2


class Shape:
    """svg text plus a conservative bounding box."""

    def __init__(self, svg, bb):
        self.svg, self.bb = svg, bb


def ell_bb(cx, cy, rx, ry, rot=0.0, pad=0.0):
    t = math.radians(rot)
    hw = math.sqrt((rx * math.cos(t)) ** 2 + (ry * math.sin(t)) ** 2)
    hh = math.sqrt((rx * math.sin(t)) ** 2 + (ry * math.cos(t)) ** 2)
    return BB().add(cx - hw, cy - hh, pad).add(cx + hw, cy + hh, pad)


def ell_d(cx, cy, rx, ry, rot=0.0):
    # an ellipse as a path so it can be used as outline, fill and clip alike
    t = math.radians(rot)
    def pt(a):
        x, y = rx * math.cos(a), ry * math.sin(a)
        return cx + x * math.cos(t) - y * math.sin(t), cy + x * math.sin(t) + y * math.cos(t)
    p0, p1 = pt(0), pt(math.pi)
    return (f"M{f(p0[0])} {f(p0[1])}A{f(rx)} {f(ry)} {f(rot)} 1 1 {f(p1[0])} {f(p1[1])}"
            f"A{f(rx)} {f(ry)} {f(rot)} 1 1 {f(p0[0])} {f(p0[1])}Z")


def smooth_d(pts, closed=True, k=1.0):
    """Catmull-Rom through pts as cubic Beziers; returns (d, control points)."""
    n = len(pts)
    cps = list(pts)
    if closed:
        d = f"M{f(pts[0][0])} {f(pts[0][1])}"
        for i in range(n):
            p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
            c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
            cps += [c1, c2]
            d += f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}"
        return d + "Z", cps
    d = f"M{f(pts[0][0])} {f(pts[0][1])}"
    for i in range(n - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < n else pts[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        cps += [c1, c2]
        d += f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}"
    return d, cps


def _shaded(d, bb, fill, inner=(), shade=True, outline=True, sw=None, stroke=None, hl=0.30, sh=0.10):
    sw = SW if sw is None else sw
    cid = uid()
    w, h = bb.x1 - bb.x0, bb.y1 - bb.y0
    parts = [f'<path d="{d}" fill="{fill}"/>']
    body = list(inner)
    if shade:
        body.append(f'<ellipse cx="{f(bb.x0 + 0.36 * w)}" cy="{f(bb.y0 + 0.28 * h)}" rx="{f(0.22 * w)}" '
                    f'ry="{f(0.15 * h)}" fill="#FFFFFF" opacity="{hl}"/>')
        body.append(f'<ellipse cx="{f(bb.x0 + 0.62 * w)}" cy="{f(bb.y1 + 0.02 * h)}" rx="{f(0.62 * w)}" '
                    f'ry="{f(0.36 * h)}" fill="{dark(fill, 0.5)}" opacity="{sh}"/>')
    if body:
        parts.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
                     f'<g clip-path="url(#{cid})">{"".join(body)}</g>')
    if outline:
        parts.append(f'<path d="{d}" fill="none" stroke="{stroke or dark(fill)}" stroke-width="{f(sw)}" '
                     f'stroke-linejoin="round"/>')
    out = BB().addbb(bb)
    out.x0 -= sw / 2 + 1; out.y0 -= sw / 2 + 1; out.x1 += sw / 2 + 1; out.y1 += sw / 2 + 1
    return Shape("".join(parts), out)


def ell(cx, cy, rx, ry, fill, rot=0.0, **kw):
    return _shaded(ell_d(cx, cy, rx, ry, rot), ell_bb(cx, cy, rx, ry, rot), fill, **kw)


def blob(pts, fill, k=1.0, **kw):
    d, cps = smooth_d(pts, True, k)
    bb = BB()
    for x, y in cps:
        bb.add(x, y)
    return _shaded(d, bb, fill, **kw)


def capsule(x0, y0, x1, y1, r0, r1, fill, **kw):
    """a tapered limb with round ends, from (x0,y0) radius r0 to (x1,y1) radius r1."""
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a), math.cos(a)
    d = (f"M{f(x0 + nx * r0)} {f(y0 + ny * r0)}L{f(x1 + nx * r1)} {f(y1 + ny * r1)}"
         f"A{f(r1)} {f(r1)} 0 0 0 {f(x1 - nx * r1)} {f(y1 - ny * r1)}"
         f"L{f(x0 - nx * r0)} {f(y0 - ny * r0)}A{f(r0)} {f(r0)} 0 0 0 {f(x0 + nx * r0)} {f(y0 + ny * r0)}Z")
    bb = BB().add(x0, y0, r0).add(x1, y1, r1)
    return _shaded(d, bb, fill, **kw)


def raw(svg, bb):
    return Shape(svg, bb)


def line(pts, color, w, closed=False):
    d, cps = smooth_d(pts, closed)
    bb = BB()
    for x, y in cps:
        bb.add(x, y, w / 2 + 1)
    return Shape(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(w)}" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>', bb)


def fillpath(pts, color, opacity=1.0, k=1.0):
    d, cps = smooth_d(pts, True, k)
    bb = BB()
    for x, y in cps:
        bb.add(x, y)
    op = "" if opacity >= 1 else f' opacity="{opacity}"'
    return Shape(f'<path d="{d}" fill="{color}"{op}/>', bb)


def flat_ell(cx, cy, rx, ry, color, opacity=1.0, rot=0.0):
    op = "" if opacity >= 1 else f' opacity="{opacity}"'
    return Shape(f'<path d="{ell_d(cx, cy, rx, ry, rot)}" fill="{color}"{op}/>', ell_bb(cx, cy, rx, ry, rot))


def svg_doc(shapes, bb=None, pad=0):
    if bb is None:
        bb = BB()
        for s in shapes:
            bb.addbb(s.bb)
    x0, y0 = math.floor(bb.x0 - pad), math.floor(bb.y0 - pad)
    x1, y1 = math.ceil(bb.x1 + pad), math.ceil(bb.y1 + pad)
    w, h = x1 - x0, y1 - y0
    body = "\n".join(s.svg for s in shapes)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x0} {y0} {w} {h}">\n{body}\n</svg>\n'), (x0, y0, w, h)
