/*
 * Runs the two-tone and rainbow dye modes on top of the plain dye. The click handlers and
 * ColourPicked set the mode flags, Update drops them when the player moves to another tool, and
 * Dye applies the active mode to one strand. Only one mode is on at a time, since each entry point
 * clears the other's flags. Palette, chosen colour and dye flag are read from MainController.
 */
#include "game/salon/HairDyes.h"

#include "game/salon/HairTip.h"
#include "game/salon/HairWorking.h"
#include "game/salon/MainController.h"
#include "game/salon/SalonLinks.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteMesh.h"
#include "platform/ui/EventSystem.h"

namespace ws {

Ref<HairDyes> HairDyes::instance;

namespace {

bool OtherToolArmed(const MainController& c) {
    return c.Shampo_Bool || c.Shower_Bool || c.Blower_bool || c.ScissorBool || c.TrimmBool || c.Comb_bool ||
           c.Grower_bool || c.Curl1_bool || c.Curl2_bool || c.Braid_bool || c.Straight_bool;
}

constexpr float kDyeRate = 5.6f;  // the plain dye's pace

}  // namespace

void HairDyes::Awake() { instance = this; }

void HairDyes::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying an older object
    // cannot drop a newer one.
    if (instance.get() == this) instance = nullptr;
}

void HairDyes::Update() {
    MainController* c = MainController::instance.get();
    if (!c) return;
    // Before a tip colour is picked, two-tone survives Color_Bool being off, because it is still
    // waiting for its swatch. Once armed, it ends with the dye.
    if (twoTone && (OtherToolArmed(*c) || (tipArmed_ && !c->Color_Bool))) twoTone = tipArmed_ = false;
    if (rainbow && !c->Color_Bool) rainbow = false;
}

void HairDyes::TwoTone_Click() {
    MainController* c = MainController::instance.get();
    if (!c) return;
    c->Soundfunc();
    c->Bool_False();
    if (EventSystem* es = EventSystem::current())
        salon::SetAnimBool(salon::AnimatorOf(es->currentSelectedGameObject()), "StartAnim", true);
    twoTone = true;
    tipArmed_ = rainbow = false;
}

void HairDyes::Rainbow_Click() {
    MainController* c = MainController::instance.get();
    if (!c || c->HairColors.empty()) return;
    // A colour pick like any swatch: the spray, the counter, the wiggle.
    c->Colors_Click(0);
    twoTone = tipArmed_ = false;
    rainbow = true;
    // Forgets the earlier assignments so strands can take new colours, while rainbowNext carries
    // on from where it stopped.
    rainbowOf_.clear();
}

// The swatch right after the two-tone one is the tip colour; the one after that is a plain dye.
void HairDyes::ColourPicked(int) {
    rainbow = false;
    if (twoTone && !tipArmed_) tipArmed_ = true;
    else twoTone = tipArmed_ = false;
}

bool HairDyes::Dye(HairWorking& strand, float dt) {
    MainController* c = MainController::instance.get();
    SpriteMeshInstance* mesh = strand.game_obj.get();
    if (!c || !mesh || !c->Color_Bool || c->HairColors.empty()) return false;
    const int n = static_cast<int>(c->HairColors.size());
    if (rainbow) {
        // A strand gets its palette index on first touch and keeps it while the mode lasts. With 5
        // colours and rainbowNext at 4, a new strand takes 4 and the next one takes 0.
        auto [it, fresh] = rainbowOf_.try_emplace(&strand, rainbowNext);
        if (fresh) rainbowNext = (rainbowNext + 1) % n;
        const Color target = c->HairColors[static_cast<size_t>(it->second % n)];
        // Each call covers a share of the remaining distance: a dt of 0.02 gives 0.112, so the
        // colour changes fast at first and then slows.
        if (!(mesh->color == target)) mesh->color = Color::Lerp(mesh->color, target, dt * kDyeRate);
        // Rainbow colours the whole strand, so an earlier two-tone tip must not stay on it.
        HairTip::Clear(*strand.gameObject());
        return true;
    }
    if (twoTone && tipArmed_) {
        const int i = c->HairColor_Selected;
        // Returning true without a valid colour still claims the strand, which keeps the plain dye
        // from colouring all of it.
        if (i < 0 || i >= n) return true;
        const Color target = c->HairColors[static_cast<size_t>(i)];
        HairTip& tip = HairTip::Ensure(*strand.gameObject());
        if (!tip.on) {
            tip.on = true;
            tip.color = mesh->color;  // fades in from the strand's own colour
        }
        if (!(tip.color == target)) tip.color = Color::Lerp(tip.color, target, dt * kDyeRate);
        return true;
    }
    return false;
}

}  // namespace ws
