"""Writes each animal's part SVGs and layout.json; usage: export.py OUTDIR"""
import json, math, os, subprocess, sys, tempfile
import svglib as S
from svglib import BB

Z_HAIR = {"back": 50, "front": 80}


def union(shapes):
    bb = BB()
    for s in shapes:
        bb.addbb(s.bb)
    return bb


def _trim(svg_text, tmpdir, name):
    """rendered extent of an svg inside its own viewBox: (x, y, w, h) in its pixels, or None if empty."""
    src = os.path.join(tmpdir, name + ".svg")
    png = os.path.join(tmpdir, name + ".png")
    with open(src, "w") as fh:
        fh.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png, src], check=True)
    g = subprocess.check_output(["convert", png, "-alpha", "extract", "-threshold", "0", "-format", "%@", "info:"]).decode()
    w, rest = g.split("x")
    h, x, y = rest.split("+")
    return int(x), int(y), int(w), int(h)


def write_parts(a, folder, outdir):
    os.makedirs(os.path.join(outdir, folder), exist_ok=True)
    tmpdir = tempfile.mkdtemp()
    boxes = {}
    for pid, p in a.parts.items():
        # conservative box first, then shrink it to what is really drawn (fill rate)
        bb = union(p["shapes"])
        svg, (x0, y0, w, h) = S.svg_doc(p["shapes"], bb, pad=2)
        tx, ty, tw, th = _trim(svg, tmpdir, folder.replace("/", "_") + "_" + pid)
        boxes[pid] = BB().add(x0 + tx - 1, y0 + ty - 1).add(x0 + tx + tw + 1, y0 + ty + th + 1)
    # expression variants share one frame so they swap in place
    groups = {}
    for pid, p in a.parts.items():
        if p["group"]:
            groups.setdefault(p["group"], BB()).addbb(boxes[pid])
    entries, total = [], BB()
    for pid, p in sorted(a.parts.items(), key=lambda kv: (kv[1]["z"], kv[0])):
        bb = groups[p["group"]] if p["group"] else boxes[pid]
        svg, (x0, y0, w, h) = S.svg_doc(p["shapes"], bb, pad=0)
        with open(os.path.join(outdir, folder, pid + ".svg"), "w") as fh:
            fh.write(svg)
        if p["default"]:
            total.add(x0, y0).add(x0 + w, y0 + h)
        px, py = p["pivot"] if p["pivot"] else (x0 + w / 2, y0 + h / 2)
        e = {"id": pid, "file": f"{folder}/{pid}.png", "x": round(px, 1), "y": round(-py, 1), "z": p["z"],
             "w": w, "h": h, "pivot": [round((px - x0) / w, 4), round((py - y0) / h, 4)]}
        if p["group"]:
            e["group"] = p["group"]
            e["default"] = p["default"]
        entries.append(e)
    return entries, total


def dump(obj, path):
    """one part or strand per line: readable and diff-friendly."""
    lines = ["{"]
    items = list(obj.items())
    for i, (k, v) in enumerate(items):
        comma = "," if i < len(items) - 1 else ""
        if isinstance(v, list) and v and isinstance(v[0], dict):
            lines.append(f' "{k}": [')
            lines += [f"  {json.dumps(e, ensure_ascii=False)}{',' if j < len(v) - 1 else ''}" for j, e in enumerate(v)]
            lines.append(f" ]{comma}")
        else:
            lines.append(f' "{k}": {json.dumps(v, ensure_ascii=False)}{comma}')
    lines.append("}")
    with open(path, "w") as fh:
        fh.write("\n".join(lines) + "\n")


def dress_anchor(folder, bx, by, rx, ry):
    top, bottom, half = ry * 0.82 + 8, ry * 0.95 + rx * 0.2 + 8, rx * 1.42 + 8
    w, h = math.ceil(2 * half), math.ceil(top + bottom)
    return {"files": [f"dresses/{folder}_dress{i}.png" for i in range(7)], "x": bx, "y": -by, "z": 35,
            "w": w, "h": h, "pivot": [0.5, round(top / h, 4)]}


def layout(a, index, folder, outdir, dress=True):
    entries, total = write_parts(a, folder, outdir)
    hx, hy, hrx, hry = a.meta["head"]
    bx, by, brx, bry = a.meta["body"]
    ex, ey, es = a.meta["eye"]
    # just under the chin, so a necklace tucks in below the head
    neck = a.meta.get("neck", (0, hy + hry + 22))
    lay = {
        "name": a.name, "index": index, "height_px": round(-total.y0), "width_px": round(total.x1 - total.x0),
        "origin": "feet centre",
        "coords": "px at 100 px per world unit, x right, y up from the origin; a part's (x, y) is where its pivot goes",
        "parts": entries,
        "head_center": {"x": hx, "y": -hy, "rx": hrx, "ry": hry},
        "face_anchor": {"x": ex, "y": -ey, "z": 90},
        "neck_anchor": {"x": neck[0], "y": round(-neck[1]), "z": 45},
        "cap_anchor": {"x": hx, "y": round(-(hy - hry * 0.9)), "z": 95},
        "torso": {"x": bx, "y": -by, "rx": brx, "ry": bry},
        "dress_anchor": dress_anchor(folder, bx, by, brx, bry),
        "hair_z": Z_HAIR,
        "hair": a.meta["hair"],
    }
    if not dress:
        del lay["dress_anchor"]
    if "wave" in a.meta:
        lay["wave"] = a.meta["wave"]
    dump(lay, os.path.join(outdir, folder, "layout.json"))
    return lay


if __name__ == "__main__":
    import animals
    out = sys.argv[1]
    for i, (fn, folder) in enumerate(zip(animals.ALL, animals.FOLDER)):
        S.reset_ids()
        a = fn()
        lay = layout(a, i, folder, out)
        print(folder, lay["height_px"], lay["width_px"], len(lay["hair"]))
