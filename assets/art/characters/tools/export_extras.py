import json, os, sys
import svglib as S
import export, extras

out = sys.argv[1]
S.reset_ids()
lay = export.layout(extras.menu_tiger(), 10, "menu_tiger", out, dress=False)
print("menu_tiger", lay["height_px"])
for fn, name in ((extras.owl, "owl"), (extras.rabbit, "rabbit")):
    S.reset_ids()
    a = fn()
    entries, total = export.write_parts(a, "judges/" + name, out)
    hx, hy, hrx, hry = a.meta["head"]
    ex, ey, es = a.meta["eye"]
    j = {"name": a.name, "height_px": round(-total.y0), "width_px": round(total.x1 - total.x0), "origin": "feet centre",
         "coords": "px at 100 px per world unit, x right, y up from the origin; a part's (x, y) is where its pivot goes",
         "parts": entries, "head_center": {"x": hx, "y": -hy, "rx": hrx, "ry": hry},
         "face_anchor": {"x": ex, "y": -ey, "z": 90},
         "expressions": {
             "Idle": {"eyes": "eyes_open", "mouth": "beak_idle" if name == "owl" else "mouth_smile"},
             "Blink": {"eyes": "eyes_closed"},
             "Happy": {"eyes": "eyes_happy", "mouth": "beak_happy" if name == "owl" else "mouth_giggle"},
             "Sad": {"eyes": "eyes_sad", "mouth": "beak_sad" if name == "owl" else "mouth_sad"}}}
    export.dump(j, os.path.join(out, "judges", name, "layout.json"))
    print(name, j["height_px"], j["width_px"])
