/*
 * Keeps the ties of one hair group between scenes by writing their kinds and places as a short
 * text and rebuilding them from it. OnDisable saves when the salon is the active scene; in scenes
 * other than the salon and its tutorial, Start only sets a flag and the first Update restores.
 * Restore creates each tie under the face and has it gather anew, so which strands it held is not
 * stored. Format and Parse share the same limits and must be changed together.
 */
#include "game/salon/HairTies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/salon/HairTie.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"

namespace ws {

namespace {

constexpr const char* kSalon = "3.WorkingScene";
constexpr const char* kTutorial = "3.TutorialWorkingScene";
constexpr int kOrder = 45;  // the accessories' order

// Refuses text that is empty or over 16 characters, numbers that are not finite, and places beyond
// kMaxOffset. On failure out is left as it was.
bool Number(std::string_view s, float& out) {
    double v = 0;
    if (s.empty() || s.size() > 16 || !ParseDouble(s, v) || !std::isfinite(v) || std::fabs(v) > HairTies::kMaxOffset)
        return false;
    out = static_cast<float>(v);
    return true;
}

// Reads one tie such as "T,0.5,-1": a kind letter, then x and y split at the first comma left. The
// shortest possible entry, "T,0,0", has five characters, hence the size check, which also makes
// e[0] and e[1] valid to read.
bool Entry(std::string_view e, HairTies::Saved& out) {
    if (e.size() < 5 || e[1] != ',') return false;
    if (e[0] == 'T')
        out.kind = TieKind::Tie;
    else if (e[0] == 'B')
        out.kind = TieKind::Bun;
    else
        return false;
    e.remove_prefix(2);
    const size_t comma = e.find(',');
    if (comma == std::string_view::npos) return false;
    return Number(e.substr(0, comma), out.at.x) && Number(e.substr(comma + 1), out.at.y);
}

}  // namespace

// Takes everything or nothing: one bad entry or a seventh tie empties out. A ';' at the end leaves
// an empty last entry, which also counts as damage.
bool HairTies::Parse(std::string_view text, std::vector<Saved>& out) {
    out.clear();
    if (text.empty()) return true;
    if (text.size() > kMaxText) return false;
    while (true) {
        const size_t semi = text.find(';');
        Saved s;
        if (static_cast<int>(out.size()) >= kMaxTies || !Entry(text.substr(0, semi), s)) {
            out.clear();
            return false;
        }
        out.push_back(s);
        if (semi == std::string_view::npos) return true;
        text.remove_prefix(semi + 1);
    }
}

std::string HairTies::Format(const std::vector<Saved>& ties) {
    std::string out;
    int n = 0;
    for (const Saved& s : ties) {
        if (n++ >= kMaxTies) break;
        char e[48];
        // Places are clamped to the range Number accepts. The longest entry, "B,-4.000,-4.000",
        // has 15 characters, so six of them with five separators make 95, well inside kMaxText.
        std::snprintf(e, sizeof e, "%s%c,%.3f,%.3f", out.empty() ? "" : ";", s.kind == TieKind::Bun ? 'B' : 'T',
                      static_cast<double>(std::clamp(s.at.x, -kMaxOffset, kMaxOffset)),
                      static_cast<double>(std::clamp(s.at.y, -kMaxOffset, kMaxOffset)));
        out += e;
    }
    return out;
}

std::shared_ptr<Sprite> HairTies::Picture(TieKind kind) {
    return Sprite::FromAsset(kind == TieKind::Bun ? "art/items/tie_2.png" : "art/items/tie_1.png");
}

// Goes up to the face's parent and returns the first of its children that carries a HairTies.
HairTies* HairTies::Beside(const Transform* face) {
    const Transform* head = face ? face->parent() : nullptr;
    if (!head) return nullptr;
    for (Transform* child : head->children())
        if (auto* t = child->gameObject()->GetComponent<HairTies>()) return t;
    return nullptr;
}

std::string HairTies::Key() const { return gameObject()->name() + kSuffix; }

Transform* HairTies::Face() const {
    const Transform* head = transform()->parent();
    if (!head) return nullptr;
    for (Transform* child : head->children())
        if (child->gameObject()->name() == "FaceObj") return child;
    return nullptr;
}

// A tie that caught no strand is left out, so Save does not store it.
std::vector<HairTie*> HairTies::Ties() const {
    std::vector<HairTie*> out;
    if (Transform* face = Face())
        for (Transform* child : face->children())
            if (auto* t = child->gameObject()->GetComponent<HairTie>(); t && t->held() > 0) out.push_back(t);
    return out;
}

// With no ties this writes an empty text over the earlier value, so ties removed in the salon do
// not come back.
void HairTies::Save() const {
    std::vector<Saved> saved;
    for (HairTie* t : Ties()) saved.push_back({t->kind, t->transform()->localPosition().xy()});
    Prefs::SetString(Key(), Format(saved));
}

void HairTies::Restore() {
    Transform* face = Face();
    const std::string key = Key();
    if (!face || !Prefs::HasKey(key)) return;
    const std::string text = Prefs::GetString(key);
    std::vector<Saved> saved;
    if (!Parse(text, saved)) {
        Log::Warning("Damaged saved hair ties " + key + " = \"" + text.substr(0, 32) + "\", the hair hangs loose");
        return;
    }
    for (const Saved& s : saved) {
        GameObject* go = GameObject::Create(HairTie::NameOf(s.kind), face);
        go->transform()->SetLocalPosition({s.at.x, s.at.y, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Picture(s.kind);
        // Set before Gather, which lowers the order of a bun ring to 18 so that it goes under its
        // coils.
        r->sortingOrder = kOrder;
        auto* tie = go->AddComponent<HairTie>();
        // Kind and position must be in place before Gather: it reads the position as the knot and
        // builds a tail only for a plain tie. Ties gather in their saved order, and each passes
        // over strands that an earlier one holds.
        tie->kind = s.kind;
        tie->Gather(transform());
    }
}

void HairTies::Start() {
    // OnDisable checks this, so a group disabled before it ever started does not write over the
    // saved ties.
    started_ = true;
    // The salon starts every visit's dress-up afresh; elsewhere the look comes back whole. The
    // strands restore in their own Start, so the ties gather once every Start has run.
    const std::string& scene = SceneManager::ActiveSceneName();
    restorePending_ = scene != kSalon && scene != kTutorial;
}

void HairTies::Update() {
    if (!restorePending_) return;
    // Cleared first, so the ties are put back once per Start and not in every frame.
    restorePending_ = false;
    Restore();
}

void HairTies::OnDisable() {
    // As the strands do: only leaving the salon keeps a look.
    if (started_ && SceneManager::ActiveSceneName() == kSalon) Save();
}

}  // namespace ws
