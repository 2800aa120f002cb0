/*
 * Turns, cuts, grows, styles and dyes one hair strand according to the tool flags of
 * MainController::instance, which it reads but does not raise. Dryer and shower act from
 * FixedUpdate, foam is laid from OnPointerOver, and the contact tools work through CuttingHairs,
 * where one call is one step of progress. A strand's look lives in its transform, its mesh colour,
 * and its tag with counter1, which together pick the style frame. AllFoams and hairbool are shared
 * through the controller, so a tool used on one strand also clears foam laid over the others.
 */
#include "game/salon/HairWorking.h"

#include <cmath>

#include "game/salon/HairDyes.h"
#include "game/salon/HairTip.h"
#include "game/salon/MainController.h"
#include "game/salon/SalonLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMesh.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {

namespace {

constexpr float kRadToDeg = 57.29578f;

using Frames = std::vector<std::shared_ptr<SpriteMesh>>;

// Points into the controller's own frame lists, so nothing is copied. Null means the tag names no
// style, and the callers then leave the strand's frame alone.
const Frames* FramesOf(const MainController& c, const std::string& tag) {
    if (tag == "Curl1") return &c.Curl1_Sp;
    if (tag == "Curl2") return &c.Curl2_Sp;
    if (tag == "Braid") return &c.Braid_Sp;
    return nullptr;
}

float AngleTo(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    return std::atan2(d.y, d.x) * kRadToDeg;  // a zero vector gives 0, as a unit vector of it would
}

}  // namespace

// Set at creation, before any start: the restore of the saved look may then set the frame.
void HairWorking::Awake() {
    Tap = false;
    counter1 = 0;
    game_obj = gameObject()->GetComponent<SpriteMeshInstance>();
}

// Scales by the current y scale, so the result is itself a y scale. min and max must differ;
// Scissors ensures this by calling only when 0 <= d < reach.
float HairWorking::map01(float value, float min, float max) const {
    return (value - min) * transform()->localScale().y / (max - min);
}

void HairWorking::Update() {
    // A step already ran in this frame and read the input itself. Storing it again would hand the
    // same press to the next step a second time.
    if (lastStepFrame_ == Time::frameCount()) return;
    // The release is looked at before the press, so a release and a new press within one frame
    // both stay pending.
    if (Input::GetPointerUp()) {
        pendingUp_ = true;
        pendingDown_ = false;  // released before any step saw the press
    }
    if (Input::GetPointerDown()) pendingDown_ = true;
}

void HairWorking::FixedUpdate() {
    MainController* c = MainController::instance.get();
    const bool down = Input::GetPointerDown() || pendingDown_;
    const bool up = Input::GetPointerUp() || pendingUp_;
    // Cleared even when there is no controller, so an old press cannot start the dryer later.
    pendingDown_ = pendingUp_ = false;
    lastStepFrame_ = Time::frameCount();
    if (!c) return;

    if (c->Blower_bool) {
        const Vec3 p = salon::PointerWorld();
        // Release comes before press: when both reach the same step, the new press wins and Tap
        // ends up true.
        if (up) {
            Tap = false;
            salon::SetHairShake(*c, false);
        }
        if (p.y > kDryerFloor && down) {
            Tap = true;
            salon::SetHairShake(*c, true);
            salon::PlayUnlessPlaying(c->DryerSound.get());
        }
        if (Tap) {
            // AngleTo points at the finger, and +90 turns the strand's local y axis directly away
            // from it. With the finger straight to the right the angle is 0 + 90, so the strand
            // blows to the left.
            const float angle = AngleTo(transform()->position().xy(), p.xy()) + 90;
            turn_.Kill();
            turn_ = tween::Rotate(transform(), {0, 0, angle}, 0.1f, RotateMode::Fast);
            ClearFoam(*c);
        }
    }
    if (c->Shower_Bool) {
        turn_.Kill();
        turn_ = tween::Rotate(transform(), {0, 0, 180}, 2.5f, RotateMode::Fast);
    }
}

void HairWorking::OnPointerOver() {
    MainController* c = MainController::instance.get();
    if (!c || !c->Shampo_Bool || !c->Foam) return;
    const Vec3 p = salon::PointerWorld();
    GameObject* foam = c->Foam.Instantiate();
    foam->transform()->SetPosition({p.x, p.y, -0.1f});
    // Recorded so that whichever tool is used next can fade it.
    c->AllFoams.push_back(foam);
    salon::PlayUnlessPlaying(c->ShampooSound.get());
    foam->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    // The foam becomes a sibling of the strand, not its child, so cutting or turning the strand
    // does not scale or swing it.
    foam->transform()->SetParent(transform()->parent());
}

void HairWorking::ClearFoam(MainController& c) {
    if (!c.AllFoams.empty() && c.hairbool) salon::FadeAllFoams(c);
}

void HairWorking::SpringCheck() {
    auto* springs = gameObject()->GetComponentInChildren<SpringManager>(true);
    if (!springs) return;
    if (transform()->localScale().y < 0.2f && springs->enabled()) springs->SetEnabled(false);
    else if (!springs->enabled()) springs->SetEnabled(true);
}

// The flags are tested one by one, and it is Bool_False before each arming that keeps two tools
// from acting in one call. Combing tests combWork, not Comb_bool, so Comb_Click alone does not yet
// turn strands.
void HairWorking::CuttingHairs() {
    MainController* c = MainController::instance.get();
    if (!c) return;
    const Vec2 p = salon::PointerWorld().xy();
    if (c->ScissorBool) Scissors(*c, p, 0.15f, 0.1f, true);
    if (c->TrimmBool) Scissors(*c, p, 0.03f, 0.03f, false);
    if (c->combWork) Comb(*c, p);
    if (c->Grower_bool) Grow(*c);
    if (c->Curl1_bool) {
        if (!c->AllFoams.empty() && c->hairbool) {
            Log::Info("dssdsdsd");
            for (auto& foam : c->AllFoams) salon::StartFoamFade(foam.get());
            // Emptied once the fades have begun, so no foam is faded twice; hairbool then stays
            // down until Soundfunc raises it.
            c->AllFoams.clear();
            c->hairbool = false;
        }
        salon::PlayUnlessPlaying(c->ToolsSound.get());
        StyleStep(*c, "Curl1");
    }
    if (c->Curl2_bool) {
        ClearFoam(*c);
        salon::PlayUnlessPlaying(c->ToolsSound.get());
        StyleStep(*c, "Curl2");
    }
    if (c->Braid_bool) {
        ClearFoam(*c);
        salon::PlayUnlessPlaying(c->ToolsSound.get());
        StyleStep(*c, "Braid");
    }
    if (c->Straight_bool) {
        ClearFoam(*c);
        salon::PlayUnlessPlaying(c->ToolsSound.get());
        Unwind(*c);
    }
    if (c->Color_Bool) Dye(*c);
}

// The strand is cut at the finger: its new length reaches to the finger.
void HairWorking::Scissors(MainController& c, Vec2 p, float minCut, float minScale, bool sound) {
    ClearFoam(c);
    Transform* t = transform();
    const Vec2 root = t->position().xy();
    // Distance from the root to the first child, taken as the strand's present length. Without a
    // child it is 0, d < reach fails and the strand cannot be cut.
    const float reach = t->childCount() > 0 ? (t->GetChild(0)->position().xy() - root).Length() : 0;
    const float d = (p - root).Length();
    if (d < reach) {
        // With reach 4, y scale 0.8 and the finger 3 from the root, m = 3 * 0.8 / 4 = 0.6. If the
        // child lies on the strand's y axis, that scale gives a length of 3, just at the finger.
        const float m = map01(d, 0, reach);
        if (m > minCut && t->localScale().y > minScale) {
            if (sound) salon::PlayUnlessPlaying(c.ScissorSound.get());
            if (ParticleSystem* snip = c.Cutting_Particle.get()) {
                snip->transform()->SetPosition({p.x, p.y, 0.191f});
                // The clippings take the strand's colour, which has to be set before Play emits
                // them.
                if (SpriteMeshInstance* mesh = game_obj.get()) snip->startColor = mesh->color;
                snip->Play();
            }
            cut_.Kill();
            cut_ = tween::Scale(t, Vec3{0.7f, m, 1}, 0.1f);
        }
    }
    SpringCheck();
}

void HairWorking::Comb(MainController& c, Vec2 p) {
    ClearFoam(c);
    // The comb has the strand now: a shower's slow hang-down still in flight would undo it.
    turn_.Kill();
    // The opposite of the dryer: -90 points the strand's local y axis at the finger. It is set at
    // once rather than tweened, so the strand follows the comb without lag.
    transform()->SetEulerAngles({0, 0, AngleTo(transform()->position().xy(), p) - 90});
    salon::PlayUnlessPlaying(c.CombSound.get());
    c.CombTouched();
}

void HairWorking::Grow(MainController& c) {
    ClearFoam(c);
    const float y = transform()->localScale().y;
    // Growth stops once y reaches 0.95, though the last step may pass it slightly. At 0.85 per
    // second, a strand cut to 0.1 needs about one second. The x scale returns to 1 after a cut
    // narrowed it to 0.7.
    if (y < 0.95f) {
        salon::PlayUnlessPlaying(c.GrowerSound.get());
        transform()->SetLocalScale({1, y + Time::deltaTime() * 0.85f, 1});
    }
    SpringCheck();
}

// Moves one frame per call. A strand tagged Curl2 at frame 3 and styled as Curl1 needs three calls
// to wind back to 0, a fourth to change its tag, and a fifth to show frame 1 of Curl1.
void HairWorking::StyleStep(MainController& c, const char* target) {
    GameObject* go = gameObject();
    SpriteMeshInstance* mesh = game_obj.get();
    if (go->tag() == target) {
        const Frames& a = *FramesOf(c, go->tag());
        // The size is cast before subtracting, so an empty list gives -1 and not a huge unsigned
        // number. At the last frame the style simply holds.
        if (counter1 < static_cast<int>(a.size()) - 1) {
            ++counter1;
            if (mesh) mesh->mesh = a[static_cast<size_t>(counter1)];
        }
        return;
    }
    const Frames* b = FramesOf(c, go->tag());
    if (!b) return;
    if (counter1 > 0) {
        --counter1;  // the other style is wound back first
        if (mesh && counter1 < static_cast<int>(b->size())) mesh->mesh = (*b)[static_cast<size_t>(counter1)];
    } else {
        go->SetTag(target);
    }
}

// Winds back one frame per call like StyleStep, but ends on the tag Curl1 at frame 0, from which
// any style can start again.
void HairWorking::Unwind(MainController& c) {
    GameObject* go = gameObject();
    const Frames* own = FramesOf(c, go->tag());
    if (!own) return;
    if (counter1 > 0) {
        --counter1;
        if (SpriteMeshInstance* mesh = game_obj.get(); mesh && counter1 < static_cast<int>(own->size()))
            mesh->mesh = (*own)[static_cast<size_t>(counter1)];
    } else {
        go->SetTag("Curl1");
    }
}

void HairWorking::Dye(MainController& c) {
    ClearFoam(c);
    SpriteMeshInstance* mesh = game_obj.get();
    // HairColor_Selected is stored unchecked by Colors_Click, so its range is checked here before
    // it is used as an index.
    if (!mesh || c.HairColor_Selected < 0 || c.HairColor_Selected >= static_cast<int>(c.HairColors.size())) return;
    if (HairDyes* extra = HairDyes::instance.get(); extra && extra->Dye(*this, Time::deltaTime())) return;
    HairTip::Clear(*gameObject());  // a plain dye makes the strand one colour again
    const Color target = c.HairColors[static_cast<size_t>(c.HairColor_Selected)];
    // Covers a share of the remaining gap per call, about 0.11 at a 0.02 s step, so the colour
    // changes quickly at first and then settles. A longer touch gives a fuller dye.
    if (!(mesh->color == target)) mesh->color = Color::Lerp(mesh->color, target, Time::deltaTime() * 5.6f);
}

}  // namespace ws
