"""Menu tiger and the two judges, in the same frame and style as the animals."""
import math
import svglib as S
from svglib import ell, blob, capsule, line, fillpath, flat_ell, dark, light
import kit
import animals
from animals import A, PINK


def menu_tiger():
    a = animals.tiger()
    a.name = "MenuTiger"
    fill, pale = "#FFA443", "#FFF5E8"
    # right arm raised beside the head, pivot at the shoulder so code can wave it
    # in front of the hair that hangs behind the head, still behind the head itself
    a.add("arm_r", [kit.arm(1, fill, shoulder=(118, -420), paw=(262, -560), tip=pale)], 52, pivot=(118, -420))
    # tail curled higher, with a happy flick
    stripe = "#6E3B2A"
    tp = [(120, -200), (230, -210), (290, -300), (270, -420), (320, -480)]
    tail = [line(tp, dark(fill), 54), line(tp, fill, 42), flat_ell(318, -478, 22, 22, stripe)]
    for (x, y) in ((215, -210), (288, -300), (278, -400)):
        tail.append(flat_ell(x, y, 8, 20, stripe, rot=60))
    a.add("tail", tail, 10, pivot=(120, -200))
    a.meta["wave"] = {"part": "arm_r", "rest_deg": 0, "wave_deg": [-18, 22], "tail": "tail", "tail_deg": [-8, 8],
                      "head": "head", "head_deg": [-5, 5]}
    return a


def owl():
    fill, face, belly = "#B48A6A", "#F6E6D2", "#E8D3B8"
    a = A("Owl")
    a.add("feet", [blob([(s * 30, -30), (s * 100, -30), (s * 112, -4), (s * 18, -4)], "#FFC93C") for s in (-1, 1)], 20)
    a.add("body", [blob([(0, -720), (150, -690), (240, -520), (250, -300), (200, -80), (0, -30), (-200, -80), (-250, -300),
                         (-240, -520), (-150, -690)], fill,
                        inner=[f'<ellipse cx="0" cy="-220" rx="150" ry="170" fill="{belly}"/>'] +
                              [S.line([(x - 18, y), (x, y + 14), (x + 18, y)], dark(belly, 0.2), 5).svg
                               for x, y in ((-60, -290), (0, -300), (60, -290), (-30, -220), (30, -220), (0, -150))])], 30)
    a.add("ear_tufts", [blob([(s * 110, -690), (s * 200, -800), (s * 230, -790), (s * 215, -640)], fill) for s in (-1, 1)], 25)
    a.add("face", [ell(s * 92, -520, 105, 108, face, shade=False) for s in (-1, 1)], 40)
    for side, nm in ((-1, "wing_l"), (1, "wing_r")):
        pts = [(side * 225, -480), (side * 290, -380), (side * 300, -250), (side * 265, -170), (side * 230, -250), (side * 215, -390)]
        a.add(nm, [blob(pts, dark(fill, 0.12))], 45, pivot=(side * 225, -470))
    for v, default in (("open", True), ("closed", False), ("happy", False), ("sad", False)):
        a.add("eyes_" + v, kit.eye_pair(v, 0, -525, 92, 40, 46, sclera=False, lash=False), 50, group="eyes", default=default)
    beak = "#FFC93C"
    a.add("beak_idle", [blob([(-34, -450), (34, -450), (0, -395)], beak, k=0.7)], 55, group="mouth", default=True)
    a.add("beak_happy", [blob([(-40, -455), (40, -455), (0, -420)], beak, k=0.7),
                         blob([(-30, -418), (30, -418), (0, -375)], dark(beak, 0.2), k=0.7)], 55, group="mouth", default=False)
    a.add("beak_sad", [blob([(-30, -445), (30, -445), (0, -400)], beak, k=0.7),
                       line([(-50, -380), (0, -392), (50, -380)], kit.MOUTH, 6)], 55, group="mouth", default=False)
    a.add("glasses", [S.Shape(f'<g fill="none" stroke="#9B6BDB" stroke-width="9"><circle cx="-92" cy="-525" r="66"/>'
                              f'<circle cx="92" cy="-525" r="66"/><path d="M-28 -530 Q0 -548 28 -530"/></g>',
                              S.BB().add(-163, -596).add(163, -454))], 60)
    a.add("bowtie", [blob([(0, -330), (-80, -370), (-86, -290)], "#FF7A6B", k=0.6),
                     blob([(0, -330), (80, -370), (86, -290)], "#FF7A6B", k=0.6), ell(0, -330, 22, 20, "#FF7A6B")], 46)
    a.meta = dict(head=(0, -520, 240, 200), body=(0, -300, 240, 300), eye=(0, -525, 92))
    return a


def rabbit():
    fill, pale = "#F2EEF7", "#FFFFFF"
    a = animals.base("Rabbit", fill, head=(0, -600, 190, 170), body=(0, -285, 135, 160), belly=pale, paw=pale, sole=PINK,
                     eye=(0, -610, 74), eye_r=(28, 36), mouth_at=(0, -525), mouth_w=24, mouth_style="w",
                     cheek=(0, -560, 125), hip=(58, -190), shoulder=(108, -385), paw_at=(160, -250))
    stroke = dark(fill, 0.3)
    for k in list(a.parts):
        for sh in a.parts[k]["shapes"]:
            sh.svg = sh.svg.replace(f'stroke="{dark(fill)}"', f'stroke="{stroke}"')
    for side, nm in ((-1, "ear_l"), (1, "ear_r")):
        pts = [(side * 40, -740), (side * 45, -900), (side * 80, -1000), (side * 125, -990), (side * 140, -900),
               (side * 120, -740)]
        inner = S.fillpath([(side * 70, -760), (side * 70, -900), (side * 92, -965), (side * 112, -900), (side * 100, -760)], PINK).svg
        a.add(nm, [blob(pts, fill, inner=[inner], stroke=stroke)], 55, pivot=(side * 80, -750))
    a.add("muzzle", [ell(s * 28, -540, 38, 28, pale, shade=False, stroke=stroke, sw=4) for s in (-1, 1)] +
          [blob([(-18, -568), (18, -568), (0, -548)], "#FF8FA8", k=0.8),
           blob([(-12, -515), (12, -515), (12, -494), (-12, -494)], "#FFFFFF", k=0.5, sw=4)], 65)
    a.add("tail", [ell(128, -170, 40, 36, pale, stroke=stroke)], 10, pivot=(120, -175))
    a.add("eyes_sad", kit.eye_pair("sad", 0, -610, 74, 28, 36), 70, group="eyes", default=False)
    a.add("mouth_sad", kit.mouth("sad", 0, -525, 24), 72, group="mouth", default=False)
    a.add("scarf", [blob([(-120, -455), (120, -455), (128, -420), (0, -400), (-128, -420)], "#3FA7E0", k=0.8),
                    blob([(60, -430), (100, -430), (110, -330), (70, -330)], "#3FA7E0", k=0.7)], 45)
    a.meta["hair"] = []
    return a
