"""Assemble characters from their layout.json + rasterised parts, for looking at. usage: assemble.py ARTDIR FOLDER OUT.png [cut|long|none]"""
import json, math, os, subprocess, sys, tempfile

art, folder, out = sys.argv[1], sys.argv[2], sys.argv[3]
mode = sys.argv[4] if len(sys.argv) > 4 else "cut"
lay = json.load(open(os.path.join(art, folder, "layout.json")))
W, H, OX, OY = 1000, 1200, 500, 1130
tmp = tempfile.mkdtemp()


def png_of(rel):
    svg = os.path.join(art, rel[:-4] + ".svg")
    p = os.path.join(tmp, rel.replace("/", "_"))
    if not os.path.exists(p):
        subprocess.run(["rsvg-convert", "-o", p, svg], check=True)
    return p


DYES = ["#FF8FC7", "#3FA7E0", "#FFC93C", "#9B6BDB", "#5BC878", "#FF7A6B"]


def strands_png(layer):
    """the strands of one layer drawn with the real strand texture, each tinted with a dye."""
    scale = {"cut": 1.0, "long": 2.0}.get(mode, 0)
    tex = png_of("hair_strand.png")
    cmd = ["convert", "-size", f"{W}x{H}", "xc:none"]
    dye = os.environ.get("DYE")
    for i, s in enumerate(lay["hair"]):
        if s["layer"] != layer or scale == 0:
            continue
        L, w = max(2, round(s["length"] * scale)), max(2, round(s["width"]))
        col = dye or DYES[i % len(DYES)]
        one = os.path.join(tmp, f"strand_{layer}_{i}.png")
        subprocess.run(["convert", tex, "-resize", f"{w}x{L}!", "(", "+clone", "-fill", col, "-colorize", "100", ")",
                        "-compose", "multiply", "-composite", "(", tex, "-resize", f"{w}x{L}!", "-alpha", "extract", ")",
                        "-compose", "copy_opacity", "-composite", "-background", "none", "-rotate", str(-s["angle"]), one],
                       check=True)
        rw, rh = map(int, subprocess.check_output(["identify", "-format", "%w %h", one]).split())
        phi = math.radians(-s["angle"])
        rx_, ry_ = -L / 2 * math.sin(phi), L / 2 * math.cos(phi)
        left = s["x"] + OX - (rw / 2 + rx_)
        top = -s["y"] + OY - (rh / 2 + ry_)
        cmd += [one, "-geometry", f"{'+' if left >= 0 else ''}{round(left)}{'+' if top >= 0 else ''}{round(top)}",
                "-compose", "over", "-composite"]
    p = os.path.join(tmp, f"hair_{layer}.png")
    subprocess.run(cmd + [p], check=True)
    return p


items = []
for e in lay["parts"]:
    pick = {"eyes": os.environ.get("EYES"), "mouth": os.environ.get("MOUTH")}
    if e.get("group"):
        want = pick.get(e["group"])
        if (want and e["id"] != want) or (not want and not e.get("default")):
            continue
    left = e["x"] - e["pivot"][0] * e["w"] + OX
    top = -e["y"] - e["pivot"][1] * e["h"] + OY
    items.append((e["z"], png_of(e["file"]), left, top))
dr = lay.get("dress_anchor")
dress_dir = os.environ.get("DRESS_DIR")
if dr and dress_dir and os.environ.get("DRESS"):
    f = os.path.join(dress_dir, f"{folder}_dress{os.environ['DRESS']}.png")
    w, h = map(int, subprocess.check_output(["identify", "-format", "%w %h", f]).split())
    items.append((dr["z"], f, dr["x"] - w / 2 + OX, -dr["y"] - h / 2 + OY))
for layer in (("back", "front") if "hair_z" in lay else ()):
    items.append((lay["hair_z"][layer], strands_png(layer), 0, 0))
items.sort(key=lambda t: t[0])
cmd = ["convert", "-size", f"{W}x{H}", "xc:#FFF4E0"]
for z, p, l, t in items:
    cmd += [p, "-geometry", f"+{round(l)}+{round(t)}", "-composite"]
cmd += ["-stroke", "#88C", "-draw", f"line 0,{OY} {W},{OY}", "-draw", f"line {OX},0 {OX},{H}", out]
subprocess.run(cmd, check=True)
