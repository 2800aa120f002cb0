#include "scenes/characters/Layout.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"

namespace ws::characters {
namespace {

using nlohmann::json;

float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    // A value of the wrong type counts as missing, so "x": "12" gives the fallback.
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Six hexadecimal digits, upper case; anything else is no colour.
std::string HexColor(std::string s) {
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return {};
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

LayoutPoint Point(const json& j, const char* key) {
    LayoutPoint p;
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return p;
    p.x = Num(*it, "x", 0);
    p.y = Num(*it, "y", 0);
    p.z = Num(*it, "z", 0);
    p.rx = Num(*it, "rx", 0);
    p.ry = Num(*it, "ry", 0);
    return p;
}

void ReadFrame(const json& j, LayoutPart& p) {
    p.x = Num(j, "x", 0);
    p.y = Num(j, "y", 0);
    p.z = Num(j, "z", 0);
    p.w = Num(j, "w", 0);
    p.h = Num(j, "h", 0);
    // Unless the pivot is exactly two numbers, u and v keep the values the part already had, the
    // centre by default.
    if (auto pv = j.find("pivot"); pv != j.end() && pv->is_array() && pv->size() == 2 && (*pv)[0].is_number() &&
                                   (*pv)[1].is_number()) {
        p.u = (*pv)[0].get<float>();
        p.v = (*pv)[1].get<float>();
    }
}

// A round head with a fringe and a curtain: enough to style when the art's layout is lost.
Layout StandIn(const std::string& folder) {
    Layout l;
    l.name = folder;
    l.folder = folder;
    l.head = {0, 650, 0, 220, 190};
    l.face = {0, 650, 90, 0, 0};
    l.neck = {0, 438, 45, 0, 0};
    l.cap = {0, 821, 95, 0, 0};
    l.torso = {0, 310, 0, 148, 172};
    l.dress.x = 0;
    l.dress.y = 310;
    l.dress.z = 35;
    for (int i = 0; i < 12; ++i) {
        LayoutStrand s;
        s.name = "Strand" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        const bool back = i < 6;
        // Angles are degrees from straight up, positive to the left. The back strands get 130,
        // 148, 166 and their mirror images, the front ones -40 to 40 in steps of 16. For i = 0, a
        // + 90 = 220 degrees, which puts the root near (-123, 552), low on the left of the head.
        const float a = back ? (i < 3 ? 130.0f + 18 * i : -(130.0f + 18 * (i - 3))) : -40.0f + 16 * (i - 6);
        const float rad = (a + 90) * 3.14159265f / 180;
        s.x = 200 * std::cos(rad) * 0.8f;
        s.y = 650 + 170 * std::sin(rad) * 0.9f;
        s.angle = a;
        s.length = back ? 240 : 130;
        s.back = back;
        l.hair.push_back(s);
    }
    return l;
}

}  // namespace

const LayoutPart* Layout::Part(const std::string& id) const {
    // If two parts share an id, the first in file order wins. The pointer refers into `parts` and
    // lasts only while that vector is unchanged.
    for (const auto& p : parts)
        if (p.id == id) return &p;
    return nullptr;
}

bool ParseLayout(const std::string& text, const std::string& folder, Layout& out, std::string* why) {
    // With exceptions turned off, bad syntax comes back as a discarded value. The failure returns
    // below write through `why` unchecked, so it must not be null.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return (*why = "not a JSON object", false);
    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty()) return (*why = "no \"parts\"", false);
    Layout l;
    l.folder = folder;
    l.fromFile = true;
    l.name = Str(j, "name");
    for (const auto& pj : *parts) {
        if (!pj.is_object()) return (*why = "a part is not an object", false);
        LayoutPart p;
        p.id = Str(pj, "id");
        p.file = Str(pj, "file");
        p.group = Str(pj, "group");
        if (auto d = pj.find("default"); d != pj.end() && d->is_boolean()) p.isDefault = d->get<bool>();
        ReadFrame(pj, p);
        // Str gives an empty string for a missing or non-string value, so both cases are rejected
        // here.
        if (p.id.empty() || p.file.empty()) return (*why = "a part without id or file", false);
        l.parts.push_back(std::move(p));
    }
    l.head = Point(j, "head_center");
    l.face = Point(j, "face_anchor");
    l.neck = Point(j, "neck_anchor");
    l.cap = Point(j, "cap_anchor");
    l.torso = Point(j, "torso");
    if (auto d = j.find("dress_anchor"); d != j.end() && d->is_object()) {
        ReadFrame(*d, l.dress);
        if (auto f = d->find("files"); f != d->end() && f->is_array())
            for (const auto& s : *f)
                if (s.is_string()) l.dressFiles.push_back(s.get<std::string>());
    }
    if (auto hz = j.find("hair_z"); hz != j.end() && hz->is_object()) {
        l.hairBackZ = Num(*hz, "back", 50);
        l.hairFrontZ = Num(*hz, "front", 80);
    }
    l.hairColor = HexColor(Str(j, "hair_color"));
    if (auto hair = j.find("hair"); hair != j.end() && hair->is_array()) {
        for (const auto& sj : *hair) {
            if (!sj.is_object()) return (*why = "a strand is not an object", false);
            LayoutStrand s;
            s.name = Str(sj, "name");
            s.x = Num(sj, "x", 0);
            s.y = Num(sj, "y", 0);
            s.angle = Num(sj, "angle", 0);
            s.length = Num(sj, "length", 100);
            s.width = Num(sj, "width", 56);
            s.color = HexColor(Str(sj, "color"));
            s.back = Str(sj, "layer") == "back";
            s.onTail = Str(sj, "on") == "tail";
            // Written as a negation so that NaN fails too. A length of 1 rejects the whole file,
            // while 1.5 passes here and LayoutOf's call to CheckLayoutValues then resets it to
            // 100.
            if (s.name.empty() || !(s.length > 1)) return (*why = "a strand without name or length", false);
            l.hair.push_back(std::move(s));
        }
    }
    if (auto w = j.find("wave"); w != j.end() && w->is_object()) {
        // Anything but a pair of numbers leaves the defaults in place. The order of the pair isn't
        // checked here; CheckLayoutValues restores the defaults if it runs backwards.
        auto range = [&](const char* key, float& lo, float& hi) {
            auto r = w->find(key);
            if (r != w->end() && r->is_array() && r->size() == 2 && (*r)[0].is_number() && (*r)[1].is_number()) {
                lo = (*r)[0].get<float>();
                hi = (*r)[1].get<float>();
            }
        };
        range("wave_deg", l.wave.waveMin, l.wave.waveMax);
        range("tail_deg", l.wave.tailMin, l.wave.tailMax);
        range("head_deg", l.wave.headMin, l.wave.headMax);
    }
    // Entries that aren't strings are skipped, and the part ids are not looked up in `parts`.
    if (auto e = j.find("expressions"); e != j.end() && e->is_object())
        for (auto it = e->begin(); it != e->end(); ++it)
            if (it->is_object())
                for (auto g = it->begin(); g != it->end(); ++g)
                    if (g->is_string()) l.expressions[it.key()][g.key()] = g->get<std::string>();
    // Assigned only after everything has parsed, so a failure leaves `out` as it was.
    out = std::move(l);
    return true;
}

namespace {
std::map<std::string, std::unique_ptr<Layout>>& Cache() {
    static std::map<std::string, std::unique_ptr<Layout>> cache;
    return cache;
}
}  // namespace

const Layout& LayoutOf(const std::string& folder) {
    const std::string path = TextureCache::Root() + "/art/characters/" + folder + "/layout.json";
    // The key includes the texture root, so changing the root gives a character a separate entry.
    // The reference lets the code below fill the new entry in place.
    auto& slot = Cache()[path];
    if (slot) return *slot;
    slot = std::make_unique<Layout>();
    std::string why;
    auto text = Files::Read(path);
    if (!text) {
        why = "cannot read it";
    } else if (ParseLayout(*text, folder, *slot, &why)) {
        CheckLayoutValues(*slot, path);
        return *slot;
    }
    Log::Error("characters: " + path + ": " + why + "; using a plain stand-in");
    *slot = StandIn(folder);
    return *slot;
}

void ClearLayoutCache() { Cache().clear(); }

}  // namespace ws::characters
