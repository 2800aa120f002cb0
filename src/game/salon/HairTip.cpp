/*
 * Stores an optional second colour for a strand's tip and blends it into the strand's drawn
 * vertices. A strand counts as two-toned only while its component exists and is on; Of checks
 * both, and Save goes through it. Restore turns the saved text back into that state, and Tint
 * works only on the spine, colours and vertices it is given.
 */
#include "game/salon/HairTip.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/services/ColorUtility.h"
#include "platform/storage/Preferences.h"

namespace ws {

HairTip* HairTip::Of(const GameObject& go) {
    HairTip* t = go.GetComponent<HairTip>();
    return t && t->on ? t : nullptr;
}

// May return a component that is still off, so the caller sets both `on` and the colour.
HairTip& HairTip::Ensure(GameObject& go) {
    if (HairTip* t = go.GetComponent<HairTip>()) return *t;
    return *go.AddComponent<HairTip>();
}

// Switching it off is enough, as Of then returns null; the component stays for Ensure to use
// again.
void HairTip::Clear(GameObject& go) {
    if (HairTip* t = go.GetComponent<HairTip>()) t->on = false;
}

void HairTip::Save(const GameObject& go, const std::string& prefix) {
    const HairTip* t = Of(go);
    // Writes an empty text when there is no tip colour, so an earlier one is overwritten.
    Prefs::SetString(prefix + kSuffix, t ? ColorUtility::ToHtmlStringRGB(t->color) : std::string());
}

void HairTip::Restore(GameObject& go, const std::string& prefix, bool saved) {
    const std::string key = prefix + kSuffix;
    // Nothing saved and an empty value both end as empty text, which clears the tip without a
    // warning.
    const std::string text = saved && Prefs::HasKey(key) ? Prefs::GetString(key) : std::string();
    Color c;
    // Only six hex digits are ever written; anything else is damage and the strand stays one colour.
    if (text.empty() || text.size() != 6 || !ColorUtility::TryParseHtmlString("#" + text, c)) {
        if (!text.empty()) Log::Warning("Damaged saved tip colour " + key + " = \"" + text.substr(0, 16) + "\", none used");
        Clear(go);
        return;
    }
    HairTip& t = Ensure(go);
    t.on = true;
    t.color = {c.r, c.g, c.b, 1};
}

void HairTip::Tint(const std::vector<Vec2>& spine, Color root, Color tip, DrawVertex* v, size_t n) {
    if (spine.size() < 2 || !v) return;
    // Running length of the spine at each point. Points (0,0), (0,-1) and (0,-3) give 0, 1 and 3;
    // a vertex beside the middle of the second piece gets s = 2, so t is 2/3.
    std::vector<float> at(spine.size(), 0);
    for (size_t i = 1; i < spine.size(); ++i) at[i] = at[i - 1] + (spine[i] - spine[i - 1]).Length();
    const float length = at.back();
    // Written as a negation so that a length that is not a number is turned away as well as one
    // near zero.
    if (!(length > 1e-5f)) return;
    // The floor keeps the division for the light below from dividing by zero on a black root.
    const float rootSum = std::max(0.05f, root.r + root.g + root.b);
    for (size_t k = 0; k < n; ++k) {
        DrawVertex& d = v[k];
        // How far along the strand: the nearest point of the spine.
        float best = 1e30f, s = 0;
        for (size_t i = 0; i + 1 < spine.size(); ++i) {
            const Vec2 a = spine[i], ab = spine[i + 1] - a;
            const float l2 = ab.Dot(ab);
            const float f = l2 > 0 ? std::clamp((d.pos - a).Dot(ab) / l2, 0.0f, 1.0f) : 0;
            const float dist = (a + ab * f - d.pos).Length();
            if (dist < best) {
                best = dist;
                s = at[i] + f * (at[i + 1] - at[i]);
            }
        }
        const float t = s / length;
        // The vertex's light relative to the plain dye, carried over to the blended colour.
        const float light = std::clamp((static_cast<float>(d.r) + d.g + d.b) / 255.0f / rootSum, 0.3f, 1.6f);
        // Adds only the difference between tip and root, so the vertex keeps its own shading and
        // nothing changes at t = 0. A channel at 100 with root 0.2, tip 0.6, t 0.5 and light 1
        // becomes 151. Clamping comes before the cast because the sum can leave the byte's range.
        auto mix = [&](uint8_t& ch, float r, float p) {
            const float out = static_cast<float>(ch) + (p - r) * t * light * 255.0f;
            ch = static_cast<uint8_t>(std::clamp(out, 0.0f, 255.0f));
        };
        mix(d.r, root.r, tip.r);
        mix(d.g, root.g, tip.g);
        mix(d.b, root.b, tip.b);
    }
}

}  // namespace ws
