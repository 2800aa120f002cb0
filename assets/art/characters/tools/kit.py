"""Shared body kit: legs, arms, body, faces, so all twelve animals share proportions."""
import math
import svglib as S
from svglib import ell, blob, capsule, line, fillpath, flat_ell, BB, Shape, dark, light

EYE = "#3B2840"
MOUTH = "#7E3652"
TONGUE = "#FF8FA8"
CHEEK = "#FF8FC7"
WHITE = "#FFFFFF"


def mirror(pts):
    return [(-x, y) for x, y in pts]


def leg(side, fill, hip=(62, -205), toe=22, w=50, sole=None, inner=()):
    """a stubby leg with a rounded foot turned slightly outward; side -1 = viewer's left."""
    x, hy = hip
    fx = x + toe
    pts = [(x - w, hy), (x + w, hy), (x + w, -112), (fx + w * 0.92, -60), (fx + w * 1.12, -22),
           (fx + w * 0.55, 0), (fx - w * 0.85, 0), (x - w * 1.08, -22), (x - w, -100)]
    if side < 0:
        pts = [(-px, py) for px, py in pts]
        fx = -fx
    inn = list(inner)
    if sole:
        inn.append(f'<ellipse cx="{S.f(fx)}" cy="-2" rx="{S.f(w * 1.6)}" ry="24" fill="{sole}"/>')
    return blob(pts, fill, inner=inn)


def arm(side, fill, shoulder=(118, -420), paw=(176, -268), r0=40, r1=45, tip=None, inner=()):
    sx, sy = shoulder
    px, py = paw
    inn = list(inner)
    if tip:
        ang = math.atan2(py - sy, side * px - side * sx)
        cx, cy = side * px + math.cos(ang) * r1 * 0.2, py + math.sin(ang) * r1 * 0.2
        inn.append(f'<circle cx="{S.f(cx)}" cy="{S.f(cy)}" r="{S.f(r1 * 1.05)}" fill="{tip}"/>')
    return capsule(side * sx, sy, side * px, py, r0, r1, fill, inner=inn)


def eye_pair(variant, cx, cy, sep, rx=30, ry=38, sclera=False, lash=False, line_color=EYE):
    out = []
    for side in (-1, 1):
        x = cx + side * sep
        if variant == "open":
            if sclera:
                out.append(ell(x, cy, rx * 1.45, ry * 1.3, WHITE, shade=False, stroke="#C9C2CF", sw=4))
            out.append(flat_ell(x, cy + (ry * 0.12 if sclera else 0), rx, ry, EYE))
            out.append(flat_ell(x + rx * 0.3, cy - ry * 0.3, rx * 0.4, rx * 0.4, WHITE))
            out.append(flat_ell(x - rx * 0.32, cy + ry * 0.38, rx * 0.17, rx * 0.17, WHITE))
        elif variant == "closed":
            out.append(line([(x - rx * 1.15, cy + 4), (x, cy + ry * 0.5), (x + rx * 1.15, cy + 4)], line_color, 9))
            if lash:
                out.append(line([(x + side * rx * 1.05, cy + 6), (x + side * rx * 1.4, cy + 14)], line_color, 7))
        elif variant == "happy":
            out.append(line([(x - rx * 1.15, cy + ry * 0.35), (x, cy - ry * 0.5), (x + rx * 1.15, cy + ry * 0.35)], line_color, 10))
        elif variant == "sad":
            out.append(flat_ell(x, cy + 6, rx * 0.9, ry * 0.85, EYE))
            out.append(flat_ell(x + rx * 0.3, cy - ry * 0.15, rx * 0.36, rx * 0.36, WHITE))
            # brows tilted down at the outer corner
            out.append(line([(x - side * rx * 1.1, cy - ry * 1.25), (x + side * rx * 0.9, cy - ry * 1.0)], EYE, 8))
    return out


def mouth(variant, cx, cy, w=30, style="u", color=MOUTH):
    if variant == "smile":
        if style == "w":
            return [line([(cx - w, cy - 4), (cx - w * 0.5, cy + w * 0.45), (cx, cy), (cx + w * 0.5, cy + w * 0.45),
                          (cx + w, cy - 4)], color, 7)]
        return [line([(cx - w, cy - 6), (cx - w * 0.55, cy + w * 0.42), (cx + w * 0.55, cy + w * 0.42), (cx + w, cy - 6)], color, 7)]
    if variant == "sad":
        return [line([(cx - w * 0.9, cy + w * 0.4), (cx, cy - w * 0.12), (cx + w * 0.9, cy + w * 0.4)], color, 7)]
    if variant == "o":
        t = f'<ellipse cx="{S.f(cx)}" cy="{S.f(cy + w * 0.95)}" rx="{S.f(w * 0.6)}" ry="{S.f(w * 0.42)}" fill="{TONGUE}"/>'
        return [ell(cx, cy + w * 0.3, w * 0.68, w * 0.88, color, inner=[t], shade=False, stroke=dark(color, 0.3), sw=4)]
    if variant == "giggle":
        pts = [(cx - w * 1.1, cy - 6), (cx, cy - 2), (cx + w * 1.1, cy - 6), (cx + w * 0.7, cy + w * 0.75),
               (cx, cy + w * 1.0), (cx - w * 0.7, cy + w * 0.75)]
        t = f'<ellipse cx="{S.f(cx)}" cy="{S.f(cy + w * 0.95)}" rx="{S.f(w * 0.62)}" ry="{S.f(w * 0.42)}" fill="{TONGUE}"/>'
        return [blob(pts, color, inner=[t], shade=False, stroke=dark(color, 0.3), sw=4, k=0.8)]
    raise ValueError(variant)


def cheeks(cx, cy, sep, rx=38, ry=22):
    return [f'<ellipse cx="{S.f(cx + s * sep)}" cy="{S.f(cy)}" rx="{rx}" ry="{ry}" fill="{CHEEK}" opacity="0.5"/>'
            for s in (-1, 1)]


def whiskers(cx, cy, spread, color, length=70):
    out = []
    for s in (-1, 1):
        for i, dy in enumerate((-12, 6, 24)):
            x0 = cx + s * spread
            out.append(line([(x0, cy + dy * 0.5), (x0 + s * length * 0.55, cy + dy * 0.9 - 4),
                             (x0 + s * length, cy + dy * 1.6 - 6)], color, 5))
    return out


def _norm(a):
    while a > 180:
        a -= 360
    while a <= -180:
        a += 360
    return a


def hair_roots(cx, cy, rx, ry, style="tuft", n_front=7, n_top=5, n_back=8, extra=(), back="curtain", fringe=1.0):
    """strand roots in y-up px relative to the feet centre (cx, cy given y-down).
    angle 0 points up, positive turns counter-clockwise (towards the viewer's left)."""
    strands = []

    def add(x, y, ang, length, width, layer, on="head"):
        strands.append({"x": round(x, 1), "y": round(-y, 1), "angle": round(_norm(ang), 1), "length": round(length),
                        "width": round(width), "layer": layer, "on": on})

    # back layer first (drawn behind the head): a curtain falling beside the head on each side
    per = max(1, n_back // 2)
    for side in (-1, 1):                       # -1 = viewer's left
        for i in range(per):
            u = i / (per - 1) if per > 1 else 0.5
            pa = math.radians(72 - 60 * u)
            x = cx + side * rx * 0.84 * math.cos(pa)
            y = cy - ry * 0.84 * math.sin(pa)
            if back == "fan":
                # big ears hide the sides: fan the back strands up and out over the crown instead
                add(cx + side * rx * (0.15 + 0.3 * u), cy - ry * (0.92 - 0.12 * u), -side * (25 + 45 * u), 170 + 40 * u, 62, "back")
            else:
                add(x, y, -side * (128 + 40 * u), 200 + 70 * u, 62, "back")
    for e in extra:
        add(*e)
    # crown tuft: a few short strands standing up
    for i in range(n_top):
        t = (i / (n_top - 1)) * 2 - 1 if n_top > 1 else 0
        add(cx + t * rx * 0.16, cy - ry * 0.9, -t * 20, 150 - 20 * abs(t), 58, "front")
    # fringe: a row across the forehead, hanging forward over it
    for i in range(n_front):
        t = (i / (n_front - 1)) * 2 - 1 if n_front > 1 else 0   # -1 = viewer's left
        pa = math.radians(90 - t * 40)
        x = cx + rx * 0.8 * math.cos(pa)
        y = cy - ry * 0.8 * math.sin(pa)
        add(x, y, 180 + t * 30, (105 + 15 * (1 - abs(t))) * fringe, 54, "front")
    out = []
    for i, s in enumerate(strands):
        out.append({"name": f"Strand{i + 1:02d}", **s})
    return out
