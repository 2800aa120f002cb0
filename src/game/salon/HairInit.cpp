#include "game/salon/HairInit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/flow/Keys.h"
#include "game/salon/HairTip.h"
#include "game/salon/HairWorking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/SpriteMesh.h"
#include "platform/services/ColorUtility.h"
#include "platform/storage/Preferences.h"

namespace ws {

namespace {

using keys::StrandPart;

struct Names {
    std::string_view grandparent, parent, strand;
};

Names NamesOf(const GameObject& go) {
    Names n{{}, {}, go.name()};
    if (Transform* p = go.transform()->parent()) {
        n.parent = p->gameObject()->name();
        if (Transform* g = p->parent()) n.grandparent = g->gameObject()->name();
    }
    return n;
}

std::string Key(const GameObject& go, StrandPart part) {
    const Names n = NamesOf(go);
    return keys::StrandKey(n.grandparent, n.parent, n.strand, part);
}

}  // namespace

std::string HairInit::KeyPrefix() const {
    const Names n = NamesOf(*gameObject());
    return std::string(n.grandparent).append(n.parent).append(n.strand);
}

// Runs at start, after the strand behaviour's own reset (its Awake), so the frame counter set
// here is the one styling continues from.
void HairInit::Start() { Restore(); }

void HairInit::OnDisable() {
    // Only leaving the salon keeps a look; the selection screen and the verdict just show it.
    if (SceneManager::ActiveSceneName() != "3.WorkingScene") return;
    Save();
}

void HairInit::Save() {
    const GameObject& go = *gameObject();
    Transform* t = transform();
    Prefs::SetFloat(Key(go, StrandPart::ScaleY), t->localScale().y);
    // The world angle: the restore writes it as the local one.
    Prefs::SetFloat(Key(go, StrandPart::RotZ), t->eulerAngles().z);
    Prefs::SetFloat(Key(go, StrandPart::PosX), t->localPosition().x);
    Prefs::SetFloat(Key(go, StrandPart::PosY), t->localPosition().y);
    auto* mesh = go.GetComponent<SpriteMeshInstance>();
    Prefs::SetString(Key(go, StrandPart::Color), ColorUtility::ToHtmlStringRGB(mesh ? mesh->color : Color::White()));
    Prefs::SetString(Key(go, StrandPart::Type), go.tag());
    HairTip::Save(go, KeyPrefix());
}

void HairInit::Restore() {
    GameObject& go = *gameObject();
    Transform* t = transform();
    std::string tag = TagVal, color = ColorVal;
    float scaleY = Scale_Y_Val, rotZ = Rot_Z_Val, posX = Pos_X_Val, posY = Pos_Y_Val;
    const bool saved = Prefs::HasKey(Key(go, StrandPart::PosY));
    if (saved) {
        // A damaged value would make the strand vanish or unstyleable and be saved again: each
        // one the tools could not have made falls back to this strand's default.
        auto value = [&](StrandPart part, float fallback, float lo, float hi) {
            const std::string key = Key(go, part);
            const float v = Prefs::GetFloat(key);
            if (std::isfinite(v) && v >= lo && v <= hi) return v;
            Log::Warning("Damaged saved hair value " + key + " = " + std::to_string(v) + ", using the default");
            return fallback;
        };
        tag = Prefs::GetString(Key(go, StrandPart::Type));
        if (tag != "Curl1" && tag != "Curl2" && tag != "Braid") {
            Log::Warning("Unknown saved hair style " + Key(go, StrandPart::Type) + " = \"" + tag + "\", using the default");
            tag = TagVal;
        }
        scaleY = value(StrandPart::ScaleY, Scale_Y_Val, kMinSavedScale, std::max(kMaxSavedScale, Scale_Y_Val));
        rotZ = value(StrandPart::RotZ, Rot_Z_Val, -kMaxSavedAngle, kMaxSavedAngle);
        posX = value(StrandPart::PosX, Pos_X_Val, -kMaxSavedOffset, kMaxSavedOffset);
        posY = value(StrandPart::PosY, Pos_Y_Val, -kMaxSavedOffset, kMaxSavedOffset);
        color = Prefs::GetString(Key(go, StrandPart::Color));
    }
    go.SetTag(tag);
    t->SetLocalScale({t->localScale().x, scaleY, 0});
    t->SetLocalPosition({posX, posY, 0});
    // The saved angle is the world one: turned back through the parents' pose, so the strand
    // points where it pointed however its head is tilted now. A default is a local angle.
    if (saved) t->SetEulerAngles({0, 0, rotZ});
    else t->SetLocalEulerAngles({0, 0, rotZ});

    auto* mesh = go.GetComponent<SpriteMeshInstance>();
    if (ColorUtility::TryParseHtmlString("#" + color, newCol) && mesh) {
        newCol.a = 1;
        mesh->color = newCol;
    }
    HairTip::Restore(go, KeyPrefix(), saved);

    auto* strand = go.GetComponent<HairWorking>();
    auto show = [&](const std::shared_ptr<SpriteMesh>& m, int frame) {
        if (mesh && m) mesh->mesh = m;  // a strand without that mesh keeps its own
        if (strand) strand->counter1 = frame;
    };
    if (tag == "Curl1") show(Curl1, 0);
    else if (tag == "Curl2") show(Curl2, kCurl2Frame);
    else if (tag == "Braid") show(Braid, kBraidFrame);

    // The selection screen keeps the springs as its scene made them.
    if (SceneManager::ActiveSceneName() == "2.CharacterSelection") return;
    if (auto* spring = go.GetComponentInChildren<SpringManager>(true)) {
        if (t->localScale().y < kSpringMinScale && spring->enabled()) spring->SetEnabled(false);
        else if (!spring->enabled()) spring->SetEnabled(true);
    }
}

}  // namespace ws
