/*
 * Steps through dresses and accessories, one item per press, and puts the result on the character.
 * Dress and necklace swap the picture on a single renderer, while caps, glasses, clips and ties go
 * through PlaceAccessory, which creates a new draggable object under FaceObj. Those placed items
 * and the necklace draw on one budget, ObjCount; dresses do not. Accepted presses also call the
 * controller's Soundfunc, so they count towards the character's reactions and re-arm foam
 * clearing.
 */
#include "game/salon/MainControllerDressUp.h"

#include <string>

#include "game/achievements/AchievementUpdater.h"
#include "game/flow/Keys.h"
#include "game/salon/HairTie.h"
#include "game/salon/MainController.h"
#include "game/salon/WorkingDrag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Vibration.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Text.h"
#include "ui/SoundManagerObj.h"

namespace ws {

namespace {

// The cast is unchecked. It holds because MainController is the class that mixes this one in;
// calling it on an object of another derived class would be undefined behaviour.
MainController& Controller(MainControllerDressUp& d) { return static_cast<MainController&>(d); }

// 0 on the first press, then round the seven items.
int NextItem(int index, int items = MainControllerDressUp::kItems) { return index >= items - 1 ? 0 : index + 1; }

// Shown counting from one: index 0 of seven items reads "1 / 7".
void ShowItem(Text* text, int index, int items = MainControllerDressUp::kItems) {
    if (text) text->SetText(std::to_string(index + 1) + " / " + std::to_string(items));
}

// Null for an index past the list, so a category with fewer pictures than steps keeps its last
// picture while its number moves on.
template <class T>
const T* At(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

void ClickSound() {
    if (SoundManagerObj* s = SoundManagerObj::instance.get()) s->Play_BtnEffect(SoundManagerObj::RandomClip(s->Clicks));
}

// Every fifth call adds progress 10 and starts over.
void CountPress(int& count, const char* achievement) {
    if (count == 4) {
        if (auto* u = AchievementUpdater::Instance.get()) u->Add(achievement, 10);
        count = 0;
    } else {
        ++count;
    }
}

}  // namespace

MainControllerDressUp::Meshes* MainControllerDressUp::DressesOf(int character) {
    // Indexed by SelectedChar, so the order here has to stay that of the characters: index 0 is
    // Char1_Dress.
    Meshes* all[] = {&Char1_Dress, &Char2_Dress, &Char3_Dress, &Char4_Dress,  &Char5_Dress,  &Char6_Dress,
                     &Char7_Dress, &Char8_Dress, &Char9_Dress, &Char10_Dress, &Char11_Dress, &Char12_Dress};
    return character >= 0 && character < 12 ? all[character] : nullptr;
}

void MainControllerDressUp::Dressesfunc() { CountPress(Dresses_Count, keys::kAllDresses); }
void MainControllerDressUp::Hatsfunc() { CountPress(Hats_Count, keys::kAllHats); }
void MainControllerDressUp::Glassesfunc() { CountPress(Glasses_Count, keys::kAllGlasses); }

// Also called after a press the budget refused, so the finish button draws attention either way.
void MainControllerDressUp::FinishPulse() {
    tween::Scale(Controller(*this).GoBtn2.get(), kPulseScale, kPulseTime).SetDelay(kPulseDelay);
}

// A new dress replaces the old one on the same renderer, so it takes nothing from ObjCount and can
// be changed without limit.
void MainControllerDressUp::DressClick() {
    MainController& c = Controller(*this);
    ClickSound();
    Dressesfunc();
    c.Soundfunc();
    DressCount = NextItem(DressCount);
    ShowItem(DressText.get(), DressCount);
    if (Meshes* dresses = DressesOf(c.SelectedChar))
        if (const auto* mesh = At(*dresses, DressCount); mesh && DressSp) DressSp->mesh = *mesh;
    FinishPulse();
}

// The counter, budget, index and label are updated before anything is created. True therefore
// means that the press was counted, not that an object exists; callers that need the object have
// to look at obb.
bool MainControllerDressUp::PlaceAccessory(const Prefab& tmpl, const Sprites& items, int& index, Text* text,
                                           void (MainControllerDressUp::*counter)(), int itemCount) {
    if (ObjCount >= kBudget) return false;
    if (counter) (this->*counter)();
    ++ObjCount;
    index = NextItem(index, itemCount);
    ShowItem(text, index, itemCount);
    ClickSound();
    Controller(*this).Soundfunc();

    Transform* face = FaceObj.get();
    if (!tmpl || !face) return true;  // nothing to place on, but the press still counted
    GameObject* go = tmpl.Instantiate(face);
    if (!go) return true;
    obb = go;
    const auto* sprite = At(items, index);
    // A missing picture leaves the template's own sprite and collider size in place.
    if (auto* r = go->GetComponentInChildren<SpriteRenderer>(true); r && sprite) {
        r->sprite = *sprite;
        // Items of one category differ in size; the touch area follows the picture.
        if (auto* box = go->GetComponent<BoxCollider2D>(); box && *sprite) box->size = (*sprite)->sizeInUnits();
    }
    go->transform()->SetParent(face, false);
    go->transform()->SetLocalScale({1, 1, 1});
    // Within the distance it is kept at, or the first tap on it would throw it away: the corner
    // of the square reaches 2.83 from the face. Drawn again until it lands inside.
    float limit = 0;
    // Also fills limit, the distance the loop below measures against. With no anchor the first
    // draw is accepted.
    Transform* anchor = WorkingDrag::AnchorOf(*go, Controller(*this), limit);
    // Ends after at most 33 draws, the first plus kPlaceTries more, so a limit too small for the
    // square cannot hang the game.
    for (int tries = 0;; ++tries) {
        const float a = Random::Range(kPlaceMin, kPlaceMax);
        const float b = Random::Range(kPlaceMin, kPlaceMax);
        go->transform()->SetLocalPosition({a, b, 0});
        if (!anchor || tries >= kPlaceTries) break;
        if ((go->transform()->position().xy() - anchor->position().xy()).Length() <= limit * kPlaceMargin) break;
    }
    if (anchor) {
        const Vec2 off = go->transform()->position().xy() - anchor->position().xy();
        if (const float d = off.Length(); d > limit * kPlaceMargin) {  // only when every draw missed
            // Pulls the item straight towards the anchor, keeping its direction. With limit 2 and
            // distance 2.8, the offset is multiplied by 1.96 / 2.8 = 0.7 and ends 1.96 away. d is
            // above zero here, so the division is valid.
            const Vec2 in = anchor->position().xy() + off * (limit * kPlaceMargin / d);
            go->transform()->SetPosition({in.x, in.y, go->transform()->position().z});
        }
    }
    // Dragging is added last, once the item is at its final place.
    go->AddComponent<WorkingDrag>();
    return true;
}

void MainControllerDressUp::Caps_Click(int /*i*/) {
    // At the budget nothing changes, not even the hat count, and the vibration is the only answer.
    if (!PlaceAccessory(Cap_Prefab, Caps, CapCount, CapText.get(), &MainControllerDressUp::Hatsfunc))
        Vibration::Vibrate();
    FinishPulse();
}

void MainControllerDressUp::Glasses_Click(int /*i*/) {
    if (!PlaceAccessory(Glasses_Prefab, Glasses, GlassCount, GlassText.get(), &MainControllerDressUp::Glassesfunc))
        Vibration::Vibrate();
    FinishPulse();
}

void MainControllerDressUp::Clips_Click(int /*i*/) {
    // Clips have no achievement, hence no counter.
    if (!PlaceAccessory(Clips_Prefab, Clips, ClipsCount, ClipsText.get(), nullptr)) Vibration::Vibrate();
    FinishPulse();
}

void MainControllerDressUp::Ties_Click(int /*i*/) {
    // PlaceAccessory also returns true when it could create nothing, and obb then still holds the
    // previous accessory. Comparing the two keeps that older item from being renamed and turned
    // into a tie.
    const GameObject* before = obb.get();
    if (!PlaceAccessory(Ties_Prefab, Ties, TieCount, TieText.get(), nullptr, kTieItems)) {
        Vibration::Vibrate();
    } else if (GameObject* go = obb.get(); go && go != before) {
        // TieCount has already been stepped: the first press makes it 0, a tie, the second 1, a
        // bun, and the third 0 again.
        const TieKind kind = TieCount == 1 ? TieKind::Bun : TieKind::Tie;
        go->SetName(HairTie::NameOf(kind));
        go->AddComponent<HairTie>()->kind = kind;
    }
    FinishPulse();
}

void MainControllerDressUp::Necklaces_Click(int /*i*/) {
    if (ObjCount < kBudget) {
        // Every press costs one, though the same renderer is reused. At 19 a press is still
        // accepted and makes 20; the next one only vibrates.
        ++ObjCount;  // never given back: a necklace is worn, not thrown away
        NecklaceCount = NextItem(NecklaceCount);
        ShowItem(NecklaceText.get(), NecklaceCount);
        ClickSound();
        Controller(*this).Soundfunc();
        if (const auto* sprite = At(Necklace, NecklaceCount); sprite && NeckLaceSp) NeckLaceSp->sprite = *sprite;
    } else {
        Vibration::Vibrate();
    }
    FinishPulse();
}

}  // namespace ws
