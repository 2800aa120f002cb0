"""The twelve salon animals, drawn in one shared frame (px, y down, feet centre at 0,0)."""
import math
import svglib as S
from svglib import ell, blob, capsule, line, fillpath, flat_ell, BB, dark, light, mix
import kit
from kit import EYE, WHITE

PINK = "#FFB3C6"


class A:
    def __init__(self, name):
        self.name = name
        self.parts = {}
        self.meta = {}

    def add(self, pid, shapes, z, pivot=None, group=None, default=True):
        self.parts[pid] = dict(shapes=list(shapes), z=z, pivot=pivot, group=group, default=default)


def base(name, fill, head=(0, -655, 215, 192), body=(0, -310, 148, 172), belly=None,
         limb=None, paw=None, leg_fill=None, eye=(0, -650, 84), eye_r=(30, 38), sclera=False,
         mouth_at=(0, -565), mouth_w=28, mouth_style="u", cheek=(0, -590, 140), arms=True,
         hip=(62, -205), shoulder=(118, -420), paw_at=(176, -268), head_inner=(), body_inner=(),
         head_shape=None, leg_w=50, arm_r=(40, 45), sole=None, mouth_color=kit.MOUTH, eye_line=EYE):
    a = A(name)
    hx, hy, hrx, hry = head
    limb = limb or fill
    leg_fill = leg_fill or limb
    bx, by, brx, bry = body
    binner = list(body_inner)
    if belly:
        binner.insert(0, f'<ellipse cx="{bx}" cy="{S.f(by + bry * 0.28)}" rx="{S.f(brx * 0.62)}" '
                         f'ry="{S.f(bry * 0.62)}" fill="{belly}"/>')
    a.add("body", [ell(bx, by, brx, bry, fill, inner=binner)], 30)
    for side, nm in ((-1, "leg_l"), (1, "leg_r")):
        a.add(nm, [kit.leg(side, leg_fill, hip=hip, w=leg_w, sole=sole)], 20, pivot=(side * hip[0], hip[1] + 10))
    if arms:
        for side, nm in ((-1, "arm_l"), (1, "arm_r")):
            a.add(nm, [kit.arm(side, limb, shoulder=shoulder, paw=paw_at, r0=arm_r[0], r1=arm_r[1], tip=paw)], 40,
                  pivot=(side * shoulder[0], shoulder[1]))
    hin = kit.cheeks(cheek[0], cheek[1], cheek[2]) + list(head_inner)
    if head_shape is None:
        a.add("head", [ell(hx, hy, hrx, hry, fill, inner=hin)], 60)
    else:
        a.add("head", [blob(head_shape, fill, inner=hin)], 60)
    ex, ey, es = eye
    for v in ("open", "closed", "happy"):
        a.add("eyes_" + v, kit.eye_pair(v, ex, ey, es, *eye_r, sclera=sclera, lash=True, line_color=eye_line), 70,
              group="eyes", default=(v == "open"))
    for v in ("smile", "o", "giggle"):
        a.add("mouth_" + v, kit.mouth(v, mouth_at[0], mouth_at[1], mouth_w, mouth_style, mouth_color), 72,
              group="mouth", default=(v == "smile"))
    a.meta.update(head=head, body=body, fill=fill, eye=eye, mouth_at=mouth_at)
    return a


def cloud(cx, cy, rx, ry, bumps, amp):
    """points round an ellipse with soft bumps: wool, fluff."""
    pts = []
    for i in range(bumps * 2):
        t = math.pi * 2 * i / (bumps * 2)
        r = 1 + (amp if i % 2 == 0 else -amp * 0.4)
        pts.append((cx + rx * r * math.cos(t), cy + ry * r * math.sin(t)))
    return pts


def stripes_h(cx, cy, color, n=3, w=40, h=70, spread=46):
    out = []
    for i in range(n):
        x = cx + (i - (n - 1) / 2) * spread
        hh = h * (1.0 if i == (n - 1) // 2 else 0.75)
        out.append(S.fillpath([(x - w / 2, cy), (x + w / 2, cy), (x + w * 0.12, cy + hh), (x - w * 0.12, cy + hh)], color, k=0.6).svg)
    return out


def side_stripes(cx, cy, side, color, n=3, gap=40, length=70):
    out = []
    for i in range(n):
        y = cy + i * gap
        x0 = cx
        out.append(S.fillpath([(x0 + side * 8, y - 12), (x0 - side * length, y - 4), (x0 - side * (length + 8), y + 4),
                               (x0 + side * 8, y + 14)], color, k=0.7).svg)
    return out


# ------------------------------------------------------------------ 0 Cat
def cat():
    fill, pale = "#B9C3DD", "#F4F6FB"
    a = base("Cat", fill, head=(0, -650, 228, 190), belly=pale, paw=pale, eye_r=(31, 40),
             mouth_at=(0, -568), mouth_style="w", sole=pale,
             head_inner=stripes_h(0, -842, dark(fill, 0.14), 3, 26, 52, 44))
    ears = []
    for s in (-1, 1):
        pts = [(s * 78, -800), (s * 150, -918), (s * 178, -905), (s * 212, -730)]
        inner = S.fillpath([(s * 110, -800), (s * 156, -886), (s * 175, -876), (s * 188, -760)], PINK).svg
        ears.append(blob(pts, fill, inner=[inner], k=0.9))
    a.add("ears", ears, 55)
    muz = [ell(s * 34, -585, 46, 34, "#F4F6FB", shade=False) for s in (-1, 1)]
    muz.append(blob([(-20, -612), (20, -612), (4, -592), (-4, -592)], "#FF8FA8", shade=False, k=0.8))
    muz += kit.whiskers(0, -588, 80, dark(fill, 0.25), 80)
    a.add("muzzle", muz, 65)
    tail = [line([(120, -200), (215, -235), (250, -340), (225, -450), (262, -520)], dark(fill), 62),
            line([(120, -200), (215, -235), (250, -340), (225, -450), (262, -520)], fill, 50)]
    tail.append(flat_ell(258, -512, 25, 25, "#F4F6FB"))
    a.add("tail", tail, 10, pivot=(120, -200))
    a.meta["hair"] = kit.hair_roots(0, -650, 228, 190, "tuft", n_front=7, n_top=3, n_back=8)
    return a


# ------------------------------------------------------------------ 1 Cow
def cow():
    fill, spot = "#FBF8F3", "#6E574C"
    a = base("Cow", fill, head=(0, -650, 222, 186), eye=(0, -665, 88), limb=fill, paw=None, sole="#8A6E62",
             mouth_at=(0, -540), mouth_w=34, cheek=(0, -610, 150),
             head_inner=[f'<ellipse cx="120" cy="-760" rx="80" ry="62" fill="{spot}" transform="rotate(-20 120 -760)"/>'],
             body_inner=[f'<ellipse cx="-80" cy="-380" rx="62" ry="48" fill="{spot}"/>',
                         f'<ellipse cx="100" cy="-240" rx="56" ry="44" fill="{spot}"/>',
                         f'<ellipse cx="40" cy="-430" rx="28" ry="22" fill="{spot}"/>'])
    horns = [blob([(s * 70, -805), (s * 80, -870), (s * 112, -905), (s * 128, -880), (s * 116, -800)], "#FFE7A8")
             for s in (-1, 1)]
    a.add("horns", horns, 58)
    ears = []
    for s in (-1, 1):
        inner = S.flat_ell(s * 250, -735, 38, 16, PINK, rot=s * 18).svg
        ears.append(ell(s * 245, -738, 70, 34, fill, rot=s * 18, inner=[inner]))
    a.add("ears", ears, 55)
    a.add("muzzle", [ell(0, -555, 135, 72, "#FFC7CF", inner=[
        f'<ellipse cx="-50" cy="-568" rx="15" ry="20" fill="{dark("#FFC7CF", 0.4)}"/>',
        f'<ellipse cx="50" cy="-568" rx="15" ry="20" fill="{dark("#FFC7CF", 0.4)}"/>'])], 65)
    # the cow's mouth sits on its pink muzzle
    tail_pts = [(110, -230), (190, -260), (232, -340), (236, -430)]
    a.add("tail", [line(tail_pts, dark(fill), 26), line(tail_pts, fill, 16),
                   blob([(210, -420), (262, -420), (258, -490), (236, -505), (214, -490)], spot)], 10, pivot=(110, -230))
    a.meta["hair"] = kit.hair_roots(0, -650, 200, 186, "tuft", n_front=6, n_top=3, n_back=8)
    return a


# ------------------------------------------------------------------ 2 Dog
def dog():
    fill, ear, pale = "#EBC08E", "#A8744C", "#FFF3E2"
    a = base("Dog", fill, head=(0, -650, 210, 192), belly=pale, paw=pale, sole=pale,
             mouth_at=(0, -548), mouth_w=30, cheek=(0, -600, 142),
             head_inner=[f'<ellipse cx="88" cy="-665" rx="70" ry="66" fill="{ear}" opacity="0.85"/>'])
    ears = []
    for s in (-1, 1):
        ears.append(blob([(s * 120, -800), (s * 205, -800), (s * 262, -690), (s * 258, -565),
                          (s * 220, -535), (s * 190, -600), (s * 160, -720)], ear))
    a.add("ears", ears, 62)
    a.add("muzzle", [ell(0, -570, 92, 66, pale, stroke=dark(mix(pale, fill, 0.5))),
                     blob([(-34, -612), (34, -612), (26, -585), (0, -578), (-26, -585)], "#4A2C4F", k=0.9)], 65)
    tail_pts = [(118, -225), (200, -260), (238, -330), (228, -390)]
    a.add("tail", [line(tail_pts, dark(fill), 52), line(tail_pts, fill, 40), flat_ell(228, -392, 20, 20, pale)], 10,
          pivot=(118, -225))
    a.meta["hair"] = kit.hair_roots(0, -650, 180, 192, "tuft", n_front=6, n_top=3, n_back=8)
    return a


# ------------------------------------------------------------------ 3 Elephant
def elephant():
    fill = "#AEBBD2"
    a = base("Elephant", fill, head=(0, -650, 205, 192), body=(0, -305, 165, 172), belly=light(fill, 0.35),
             leg_w=58, hip=(70, -200), sole=light(fill, 0.6), eye=(0, -675, 80), mouth_at=(-70, -555), mouth_w=22,
             cheek=(0, -610, 130), arm_r=(44, 50))
    ears = []
    for s in (-1, 1):
        inner = f'<ellipse cx="{s * 255}" cy="-650" rx="92" ry="118" fill="{PINK}" opacity="0.85"/>'
        ears.append(blob([(s * 150, -790), (s * 270, -815), (s * 365, -730), (s * 372, -590), (s * 300, -500),
                          (s * 190, -520)], fill, inner=[inner]))
    a.add("ears", ears, 55)
    tpts = [(-42, -625), (42, -625), (44, -540), (58, -470), (92, -440), (120, -462), (150, -448), (138, -400),
            (100, -385), (50, -405), (14, -470), (-8, -545)]
    rings = [S.line([(-4 + i * 3, -560 + i * 40), (40 + i * 6, -566 + i * 40)], dark(fill, 0.2), 5).svg for i in range(3)]
    a.add("trunk", [blob(tpts, fill, inner=rings, k=0.9)], 66, pivot=(0, -620))
    tail_pts = [(130, -220), (196, -240), (226, -290)]
    a.add("tail", [line(tail_pts, dark(fill), 24), line(tail_pts, fill, 14),
                   blob([(214, -290), (246, -280), (250, -318), (230, -330)], dark(fill, 0.2))], 10, pivot=(130, -220))
    a.meta["hair"] = kit.hair_roots(0, -650, 185, 192, "tuft", n_front=5, n_top=3, n_back=8, back="fan")
    return a


# ------------------------------------------------------------------ 4 Fox
def fox():
    fill, pale, sock = "#FF9A4F", "#FFF6EA", "#7A4A3E"
    hs = [(0, -845), (120, -830), (215, -740), (262, -600), (190, -548), (90, -490), (0, -470), (-90, -490),
          (-190, -548), (-262, -600), (-215, -740), (-120, -830)]
    a = base("Fox", fill, head=(0, -655, 240, 190), head_shape=hs, belly=pale, limb=fill, paw=sock, leg_fill=sock,
             eye=(0, -660, 86), mouth_at=(0, -540), mouth_style="w", cheek=(0, -590, 150),
             head_inner=[S.fillpath([(0, -610), (100, -640), (225, -610), (200, -552), (90, -492), (0, -470), (-90, -492),
                                      (-200, -552), (-225, -610), (-100, -640)], pale).svg])
    ears = []
    for s in (-1, 1):
        inner = S.fillpath([(s * 92, -790), (s * 150, -930), (s * 176, -930), (s * 190, -780)], sock).svg
        ears.append(blob([(s * 62, -800), (s * 146, -965), (s * 184, -960), (s * 226, -760)], fill, inner=[inner], k=0.85))
    a.add("ears", ears, 55)
    a.add("muzzle", [blob([(-26, -588), (26, -588), (18, -565), (0, -558), (-18, -565)], "#4A2C4F")], 65)
    tail = blob([(110, -180), (210, -170), (310, -250), (335, -380), (300, -500), (250, -530), (240, -450), (222, -330),
                 (160, -250), (100, -240)], fill,
                inner=[f'<ellipse cx="290" cy="-500" rx="70" ry="62" fill="{pale}"/>'])
    a.add("tail", [tail], 10, pivot=(110, -210))
    a.meta["hair"] = kit.hair_roots(0, -655, 190, 180, "tuft", n_front=6, n_top=3, n_back=8)
    return a


# ------------------------------------------------------------------ 5 Hipo
def hippo():
    fill, muz = "#B9A3DA", "#E3CFF0"
    hs = [(0, -840), (140, -820), (200, -740), (205, -660), (250, -600), (240, -500), (150, -455), (0, -445),
          (-150, -455), (-240, -500), (-250, -600), (-205, -660), (-200, -740), (-140, -820)]
    a = base("Hipo", fill, head=(0, -650, 250, 200), head_shape=hs, body=(0, -305, 172, 175), belly=light(fill, 0.4),
             leg_w=58, hip=(72, -200), sole=light(fill, 0.55), eye=(0, -725, 76), eye_r=(27, 34),
             mouth_at=(0, -530), mouth_w=44, cheek=(0, -640, 170), arm_r=(44, 50))
    ears = [ell(s * 150, -820, 40, 34, fill, inner=[f'<ellipse cx="{s * 150}" cy="-815" rx="20" ry="16" fill="{PINK}"/>'])
            for s in (-1, 1)]
    a.add("ears", ears, 55)
    a.add("muzzle", [blob([(0, -660), (150, -650), (235, -590), (225, -505), (140, -462), (0, -455), (-140, -462),
                           (-225, -505), (-235, -590), (-150, -650)], muz, inner=[
        f'<ellipse cx="-62" cy="-610" rx="16" ry="12" fill="{dark(muz, 0.4)}"/>',
        f'<ellipse cx="62" cy="-610" rx="16" ry="12" fill="{dark(muz, 0.4)}"/>'])], 65)
    tail_pts = [(140, -230), (185, -240), (200, -262)]
    a.add("tail", [line(tail_pts, dark(fill), 34), line(tail_pts, fill, 22)], 10, pivot=(140, -230))
    a.meta["hair"] = kit.hair_roots(0, -735, 170, 118, "tuft", n_front=5, n_top=3, n_back=8, back="fan", fringe=0.75)
    return a


# ------------------------------------------------------------------ 6 Llama
def llama():
    fill, pale, hoof = "#F3E0BD", "#FFF7EA", "#B58E6A"
    # the neck is part of the body: a long column from the chest up under the head
    body = blob([(-70, -700), (70, -700), (80, -520), (140, -440), (165, -320), (140, -180), (0, -135), (-140, -180),
                 (-165, -320), (-140, -440), (-80, -520)], fill,
                inner=[S.fillpath(cloud(0, -400, 84, 118, 8, 0.16), pale, k=1.0).svg])
    a = base("Llama", fill, head=(0, -720, 168, 178), body=(0, -300, 150, 165), leg_fill=fill, sole=hoof,
             eye=(0, -740, 72), eye_r=(28, 36), mouth_at=(0, -612), mouth_w=24, cheek=(0, -680, 112),
             shoulder=(112, -410), paw_at=(162, -268), arm_r=(36, 40), paw=hoof)
    a.parts["body"]["shapes"] = [body]
    ears = []
    for s in (-1, 1):
        inner = S.fillpath([(s * 84, -870), (s * 88, -950), (s * 108, -995), (s * 116, -950), (s * 122, -870)], PINK).svg
        ears.append(blob([(s * 58, -850), (s * 62, -950), (s * 84, -1012), (s * 122, -1030), (s * 140, -1000),
                          (s * 126, -950), (s * 146, -850)], fill, inner=[inner]))
    a.add("ears", ears, 55)
    a.add("muzzle", [ell(0, -625, 88, 66, pale, inner=[
        f'<ellipse cx="-28" cy="-650" rx="9" ry="13" fill="{dark(pale, 0.45)}"/>',
        f'<ellipse cx="28" cy="-650" rx="9" ry="13" fill="{dark(pale, 0.45)}"/>'])], 65)
    a.add("tail", [blob([(120, -230), (175, -250), (200, -300), (180, -320), (140, -290)], fill)], 10, pivot=(130, -240))
    # a fluffy top and a mane falling down both sides of the neck
    extra = []
    for s in (-1, 1):
        for i, (dy, ln) in enumerate(((-40, 240), (30, 250), (100, 230))):
            extra.append((s * 70, -720 + dy, -s * 168, ln, 56, "back", "head"))
    a.meta["hair"] = kit.hair_roots(0, -720, 150, 178, "tuft", n_front=5, n_top=3, n_back=7, extra=extra)
    a.meta["neck"] = (0, -520)
    return a


# ------------------------------------------------------------------ 7 Mouse
def mouse():
    fill, pale = "#CFC8D6", "#F6F2F8"
    a = base("Mouse", fill, head=(0, -640, 200, 182), belly=pale, paw=PINK, sole=PINK, eye=(0, -650, 76),
             mouth_at=(0, -540), mouth_w=22, mouth_style="w", cheek=(0, -585, 130), body=(0, -305, 138, 165))
    ears = [ell(s * 180, -815, 125, 120, fill, inner=[f'<ellipse cx="{s * 180}" cy="-812" rx="84" ry="80" fill="{PINK}"/>'])
            for s in (-1, 1)]
    a.add("ears", ears, 55)
    muz = [ell(0, -572, 62, 46, pale, shade=False), flat_ell(0, -600, 24, 18, "#FF8FA8")]
    muz += kit.whiskers(0, -585, 60, dark(fill, 0.2), 90)
    a.add("muzzle", muz, 65)
    tp = [(110, -190), (200, -170), (270, -220), (262, -300), (210, -300), (220, -250)]
    a.add("tail", [line(tp, dark(PINK, 0.3), 26), line(tp, PINK, 16)], 10, pivot=(110, -190))
    a.meta["hair"] = kit.hair_roots(0, -640, 170, 182, "tuft", n_front=5, n_top=3, n_back=8)
    return a


# ------------------------------------------------------------------ 8 Panda
def panda():
    fill, black = "#FFFFFF", "#4B4452"
    patch = [f'<ellipse cx="{s * 82}" cy="-640" rx="58" ry="70" fill="{black}" transform="rotate({s * -28} {s * 82} -640)"/>'
             for s in (-1, 1)]
    a = base("Panda", fill, head=(0, -650, 220, 192), limb=black, leg_fill=black, eye=(0, -648, 84), eye_r=(22, 26),
             sclera=True, eye_line="#F4F1F6", mouth_at=(0, -548), mouth_w=26, cheek=(0, -585, 150), head_inner=patch,
             body_inner=[f'<ellipse cx="0" cy="-470" rx="170" ry="60" fill="{black}"/>'], sole="#8C8294")
    a.parts["head"]["shapes"] = [ell(0, -650, 220, 192, fill, inner=kit.cheeks(0, -585, 150) + patch, stroke="#A59EAD")]
    a.parts["body"]["shapes"] = [ell(0, -310, 148, 172, fill, stroke="#A59EAD",
                                     inner=[f'<ellipse cx="0" cy="-470" rx="170" ry="60" fill="{black}"/>'])]
    ears = [ell(s * 165, -805, 72, 68, black) for s in (-1, 1)]
    a.add("ears", ears, 55)
    a.add("muzzle", [ell(0, -575, 64, 46, "#F4F1F6", shade=False, stroke="#C9C2CF", sw=4),
                     blob([(-26, -605), (26, -605), (18, -582), (0, -575), (-18, -582)], black)], 65)
    a.add("tail", [ell(140, -230, 34, 30, black)], 10, pivot=(130, -230))
    a.meta["hair"] = kit.hair_roots(0, -650, 180, 192, "tuft", n_front=6, n_top=3, n_back=8)
    return a


# ------------------------------------------------------------------ 9 Squirrel
def squirrel():
    fill, pale = "#D9834C", "#FFEBD0"
    a = base("Squirrel", fill, head=(0, -650, 205, 188), belly=pale, paw=dark(fill, 0.15), eye=(0, -655, 80),
             mouth_at=(0, -548), mouth_w=22, mouth_style="w", cheek=(0, -595, 138), sole=pale, body=(0, -305, 138, 165),
             head_inner=[f'<ellipse cx="0" cy="-560" rx="120" ry="80" fill="{pale}"/>'])
    ears = []
    for s in (-1, 1):
        inner = S.fillpath([(s * 112, -805), (s * 138, -880), (s * 160, -880), (s * 172, -800)], PINK).svg
        ears.append(blob([(s * 84, -800), (s * 112, -900), (s * 150, -960), (s * 175, -935), (s * 205, -780)], fill,
                         inner=[inner], k=0.9))
    a.add("ears", ears, 55)
    a.add("muzzle", [blob([(-20, -600), (20, -600), (12, -584), (-12, -584)], "#7A3B2E"),
                     blob([(-14, -540), (14, -540), (14, -515), (-14, -515)], "#FFFFFF", k=0.5, sw=4)], 65)
    tail = blob([(80, -200), (230, -180), (340, -300), (360, -500), (310, -700), (210, -800), (120, -790), (150, -700),
                 (240, -620), (250, -480), (200, -330), (110, -280)], fill,
                inner=[f'<ellipse cx="230" cy="-700" rx="80" ry="60" fill="{light(fill, 0.35)}"/>'])
    a.add("tail", [tail], 10, pivot=(100, -230))
    a.meta["hair"] = kit.hair_roots(0, -650, 175, 188, "tuft", n_front=5, n_top=3, n_back=8,
                                    extra=[(250, -760, 60, 120, 50, "back", "tail"), (290, -720, 20, 120, 50, "back", "tail")])
    return a


# ------------------------------------------------------------------ 10 Tiger
def tiger_parts(a, fill, stripe, pale, arms_pose="rest"):
    ears = [ell(s * 150, -800, 60, 56, fill, inner=[f'<ellipse cx="{s * 150}" cy="-795" rx="32" ry="30" fill="{pale}"/>'])
            for s in (-1, 1)]
    a.add("ears", ears, 55)
    muz = [ell(s * 36, -575, 50, 38, pale, shade=False, stroke=dark(mix(pale, fill, 0.5))) for s in (-1, 1)]
    muz.append(blob([(-22, -610), (22, -610), (5, -590), (-5, -590)], "#FF8FA8", k=0.8))
    a.add("muzzle", muz, 65)
    tp = [(120, -200), (220, -220), (265, -320), (240, -430), (275, -500)]
    tail = [line(tp, dark(fill), 54), line(tp, fill, 42), flat_ell(272, -492, 22, 22, stripe)]
    for (x, y) in ((205, -222), (258, -290), (252, -390)):
        tail.append(flat_ell(x, y, 8, 20, stripe, rot=60))
    a.add("tail", tail, 10, pivot=(120, -200))


def tiger():
    fill, stripe, pale = "#FFA443", "#6E3B2A", "#FFF5E8"
    hin = stripes_h(0, -842, stripe, 3, 30, 68, 48)
    for s in (-1, 1):
        hin += side_stripes(s * 218, -665, s, stripe, 3, 34, 58)
    bin_ = []
    for s in (-1, 1):
        bin_ += side_stripes(s * 150, -380, s, stripe, 3, 60, 50)
    a = base("Tiger", fill, head=(0, -650, 222, 190), belly=pale, paw=pale, sole=pale, eye=(0, -655, 84),
             mouth_at=(0, -558), mouth_style="w", cheek=(0, -600, 150), head_inner=hin, body_inner=bin_)
    tiger_parts(a, fill, stripe, pale)
    a.meta["hair"] = kit.hair_roots(0, -650, 190, 190, "tuft", n_front=6, n_top=3, n_back=8)
    return a


# ------------------------------------------------------------------ 11 Unicorn
def unicorn():
    fill, muz, hoof = "#FFFDF9", "#F6E4F6", "#C6A8EC"
    a = base("Unicorn", fill, head=(0, -660, 190, 205), limb=fill, paw=hoof, sole=hoof, eye=(0, -690, 80),
             eye_r=(30, 38), mouth_at=(0, -555), mouth_w=26, cheek=(0, -610, 130))
    a.parts["head"]["shapes"] = [ell(0, -660, 190, 205, fill, stroke="#C9BFD6", inner=kit.cheeks(0, -610, 130))]
    a.parts["body"]["shapes"] = [ell(0, -310, 148, 172, fill, stroke="#C9BFD6")]
    for k in ("arm_l", "arm_r", "leg_l", "leg_r"):
        sh = a.parts[k]["shapes"][0]
        sh.svg = sh.svg.replace(f'stroke="{dark(fill)}"', 'stroke="#C9BFD6"')
    ears = [blob([(s * 80, -820), (s * 110, -920), (s * 135, -930), (s * 170, -790)], fill, stroke="#C9BFD6",
                 inner=[S.fillpath([(s * 105, -825), (s * 120, -895), (s * 132, -895), (s * 150, -810)], PINK).svg])
            for s in (-1, 1)]
    a.add("ears", ears, 55)
    a.add("muzzle", [ell(0, -565, 118, 82, muz, stroke=dark(muz, 0.3), inner=[
        f'<ellipse cx="-42" cy="-590" rx="10" ry="14" fill="{dark(muz, 0.4)}"/>',
        f'<ellipse cx="42" cy="-590" rx="10" ry="14" fill="{dark(muz, 0.4)}"/>'])], 65)
    gold = "#FFC93C"
    bands = [S.line([(-22 + i * 4, -880 - i * 36), (22 - i * 4, -900 - i * 36)], dark(gold, 0.2), 6).svg for i in range(3)]
    a.add("horn", [blob([(-30, -850), (30, -850), (12, -960), (0, -1000), (-12, -960)], gold, inner=bands, k=0.7)], 85,
          pivot=(0, -850))
    a.add("tail", [ell(132, -240, 28, 24, fill, stroke="#C9BFD6")], 10, pivot=(128, -240))
    # mane: forelock around the horn, a fall behind each ear down the neck, and a long tail of hair
    extra = [(120, -250, -130, 300, 60, "back", "tail"), (140, -240, -150, 320, 60, "back", "tail"),
             (130, -230, -165, 280, 56, "back", "tail")]
    for s in (-1, 1):
        for dy in (-100, -30, 40, 110):
            extra.append((s * 150, -660 + dy, -s * (150 + dy * 0.1), 280, 62, "back", "head"))
    a.meta["hair"] = kit.hair_roots(0, -660, 160, 205, "tuft", n_front=6, n_top=0, n_back=0, extra=extra)
    return a


ALL = [cat, cow, dog, elephant, fox, hippo, llama, mouse, panda, squirrel, tiger, unicorn]
FOLDER = ["cat", "cow", "dog", "elephant", "fox", "hipo", "llama", "mouse", "panda", "squirrel", "tiger", "unicorn"]
