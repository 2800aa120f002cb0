// Layout values come from a content file: each one is checked against what the drawing and the
// hair builders can take, and a bad one falls back to its default with one error line.
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "scenes/characters/Layout.h"

namespace ws::characters {
namespace {

// Every coordinate, size and angle of a character fits in this, with room to spare.
constexpr float kMaxMagnitude = 100000.0f;

struct Checker {
    const std::string& file;
    int problems = 0;

    void Fix(float& v, const std::string& key, float lo, float hi, float fallback) {
        if (std::isfinite(v) && v >= lo && v <= hi) return;
        Log::Error("characters: " + file + ": " + key + " = " + std::to_string(v) + " is out of range (" +
                   std::to_string(lo) + " to " + std::to_string(hi) + "); using " + std::to_string(fallback));
        v = fallback;
        ++problems;
    }
    void Coord(float& v, const std::string& key, float fallback = 0) {
        Fix(v, key, -kMaxMagnitude, kMaxMagnitude, fallback);
    }
    void Frame(LayoutPart& p, const std::string& key) {
        const LayoutPart d;
        Coord(p.x, key + ".x");
        Coord(p.y, key + ".y");
        Coord(p.z, key + ".z");
        Fix(p.w, key + ".w", 0, kMaxMagnitude, 0);
        Fix(p.h, key + ".h", 0, kMaxMagnitude, 0);
        Fix(p.u, key + ".pivot[0]", -10, 10, d.u);
        Fix(p.v, key + ".pivot[1]", -10, 10, d.v);
    }
    void Point(LayoutPoint& p, const std::string& key) {
        Coord(p.x, key + ".x");
        Coord(p.y, key + ".y");
        Coord(p.z, key + ".z");
        Coord(p.rx, key + ".rx");
        Coord(p.ry, key + ".ry");
    }
    void Range(float& lo, float& hi, const std::string& key, float dlo, float dhi) {
        Fix(lo, key + "[0]", -180, 180, dlo);
        Fix(hi, key + "[1]", -180, 180, dhi);
        if (lo > hi) {
            Log::Error("characters: " + file + ": " + key + " runs backwards; using the default");
            lo = dlo;
            hi = dhi;
            ++problems;
        }
    }
};

}  // namespace

int CheckLayoutValues(Layout& l, const std::string& file) {
    Checker c{file};
    for (size_t i = 0; i < l.parts.size(); ++i) c.Frame(l.parts[i], "parts[" + std::to_string(i) + "]");
    c.Point(l.head, "head_center");
    c.Point(l.face, "face_anchor");
    c.Point(l.neck, "neck_anchor");
    c.Point(l.cap, "cap_anchor");
    c.Point(l.torso, "torso");
    c.Frame(l.dress, "dress_anchor");
    const Layout d;
    c.Coord(l.hairBackZ, "hair_z.back", d.hairBackZ);
    c.Coord(l.hairFrontZ, "hair_z.front", d.hairFrontZ);
    const LayoutStrand ds;
    for (size_t i = 0; i < l.hair.size(); ++i) {
        LayoutStrand& s = l.hair[i];
        const std::string key = "hair[" + std::to_string(i) + "] (" + s.name + ")";
        c.Coord(s.x, key + ".x");
        c.Coord(s.y, key + ".y");
        c.Fix(s.angle, key + ".angle", -360, 360, ds.angle);
        // The curl and braid frames step along the strand by its width: a thin or huge one would
        // make them loop for ever or overflow.
        c.Fix(s.length, key + ".length", 2, 4096, ds.length);
        c.Fix(s.width, key + ".width", 4, 512, ds.width);
    }
    const LayoutWave dw;
    c.Range(l.wave.waveMin, l.wave.waveMax, "wave.wave_deg", dw.waveMin, dw.waveMax);
    c.Range(l.wave.tailMin, l.wave.tailMax, "wave.tail_deg", dw.tailMin, dw.tailMax);
    c.Range(l.wave.headMin, l.wave.headMax, "wave.head_deg", dw.headMin, dw.headMax);
    return c.problems;
}

}  // namespace ws::characters
