#!/usr/bin/env python3
"""Rewrites the per-character file tables at the end of ../README.md from the layouts and SVGs."""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MARK = "## Files per character\n"
FOLDERS = ["cat", "cow", "dog", "elephant", "fox", "hipo", "llama", "mouse", "panda", "squirrel", "tiger", "unicorn",
           "menu_tiger", "judges/owl", "judges/rabbit"]
PURPOSE = {
    "body": "torso (belly patch, spots or stripes drawn in)", "head": "head with cheeks and markings, no hair",
    "ears": "both ears", "muzzle": "muzzle / snout with nose (and whiskers)",
    "eyes_open": "eyes, idle (group eyes, default)", "eyes_closed": "eyes, blink", "eyes_happy": "eyes, happy squint",
    "eyes_sad": "eyes, sad with brows", "mouth_smile": "mouth, small smile (group mouth, default)",
    "mouth_o": "mouth, surprised \"o\" for the shower", "mouth_giggle": "mouth, open giggle for the grower",
    "mouth_sad": "mouth, frown", "arm_l": "left arm (viewer's left), pivot at the shoulder",
    "arm_r": "right arm, pivot at the shoulder", "leg_l": "left leg, pivot at the hip", "leg_r": "right leg, pivot at the hip",
    "tail": "tail, pivot at its base", "horns": "two small horns", "trunk": "trunk, pivot at its root",
    "horn": "golden horn, pivot at its base", "ear_l": "left ear, pivot at its base", "ear_r": "right ear, pivot at its base",
    "scarf": "scarf", "feet": "both feet", "ear_tufts": "feather tufts (behind the body)", "face": "pale face discs",
    "wing_l": "left wing, pivot at the shoulder", "wing_r": "right wing, pivot at the shoulder", "bowtie": "bow tie",
    "glasses": "round glasses", "beak_idle": "beak, idle (group mouth, default)", "beak_happy": "beak open, happy",
    "beak_sad": "beak with a frown",
}


def size(path):
    m = re.search(r'width="(\d+)" height="(\d+)"', open(path).read(400))
    return f"{m.group(1)} × {m.group(2)}"


def tables():
    out = []
    for d in FOLDERS:
        lay = json.load(open(os.path.join(ROOT, d, "layout.json")))
        n = len(lay.get("hair", []))
        extra = f", {n} strands" if n else ""
        out.append(f"\n### `{d}/` — {lay['name']} ({lay['width_px']} × {lay['height_px']} px{extra})\n")
        out.append("| file | size | what |\n|---|---|---|")
        for p in sorted(lay["parts"], key=lambda p: (p["z"], p["id"])):
            f = os.path.basename(p["file"])[:-4] + ".svg"
            out.append(f"| {f} | {size(os.path.join(ROOT, d, f))} | z {p['z']}: {PURPOSE.get(p['id'], p['id'])} |")
        out.append("| layout.json | — | how the parts assemble (format above) |")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    path = os.path.join(ROOT, "README.md")
    text = open(path).read()
    head = text[:text.index(MARK) + len(MARK)] if MARK in text else text + "\n" + MARK
    open(path, "w").write(head + tables())
