/*
 * Keyframes a figure's clips in code and wires them into animator controllers, with Idle as the
 * resting state and one state per reaction. The three controller functions at the end pick clips
 * to suit the layout: salon animal, judge or menu tiger. Clips reach objects by path strings from
 * the animator's root, so these must match the names BuildFigure gives, such as "Rig/ArmL" for the
 * part "arm_l". Parts a layout may lack are looked up before they are keyed.
 */
#include "scenes/characters/Clips.h"

#include <map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "scenes/characters/Characters.h"

namespace ws::characters {
namespace {

using Clip = std::shared_ptr<AnimationClip>;
constexpr auto kPos = ClipProperty::Position;
constexpr auto kRot = ClipProperty::RotationZ;
constexpr auto kScale = ClipProperty::Scale;

// Null when the layout has no such part; Face then leaves that key out.
std::shared_ptr<Sprite> SpriteOf(const Layout& l, const std::string& id) {
    const LayoutPart* p = l.Part(id);
    return p ? PartSprite(*p) : nullptr;
}

// Where the clips find a part, relative to the animator on the root.
struct Paths {
    // Expressions share one object each: BuildFigure names it "Eyes" or "Mouth" whichever picture
    // it starts with, and the clips swap its sprite. Without a head pivot `head` is the rig
    // itself, so a key on p.head then moves the whole figure.
    std::string head = "Rig/Head", eyes = "Rig/Head/Eyes", mouth = "Rig/Head/Mouth";
    Vec3 headPos;
    explicit Paths(const Layout& l, bool headPivot) {
        if (!headPivot) {
            head = "Rig";
            eyes = "Rig/Eyes";
            mouth = "Rig/Mouth";
        } else {
            // The same place BuildFigure gives "Head". Idle keys it as an absolute position, so a
            // zero here would drop the head to the rig's origin.
            headPos = {l.neck.x * kPx, l.neck.y * kPx, 0};
        }
    }
};

// Sets the face at `t`: stepped keys, so an expression holds until the next one.
void Face(AnimationClip& c, const Layout& l, const Paths& p, float t, const std::string& eyes, const std::string& mouth) {
    // An expression the layout lacks adds no key, so the earlier picture stays up.
    if (auto s = SpriteOf(l, eyes)) c.Key(p.eyes, t, s);
    if (auto s = SpriteOf(l, mouth)) c.Key(p.mouth, t, s);
}

Clip Idle(const Layout& l, const Paths& p, const std::string& eyes, const std::string& mouth, bool tailSway) {
    auto c = std::make_shared<AnimationClip>("Idle", true);
    // Breathing: the body swells a little. The head holds still, so the hair rests between
    // reactions instead of trembling.
    c->Key("Rig/Body", kScale, 0, Vec3{1, 1, 1}).Key("Rig/Body", kScale, 1.2f, Vec3{1.015f, 1.025f, 1});
    c->Key("Rig/Body", kScale, 2.4f, Vec3{1, 1, 1});
    // Skipped when the head is the rig: the rig gets its own position and rotation keys at time 0
    // below.
    if (p.head != "Rig") c->Key(p.head, kPos, 0, p.headPos).Key(p.head, kRot, 0, 0.0f);
    // The sway goes 0, 4, 0 degrees over the same 2.4 seconds as the breathing, so both meet their
    // first values where the loop joins.
    if (tailSway && l.Part("tail"))
        c->Key("Rig/Tail", kRot, 0, 0.0f).Key("Rig/Tail", kRot, 1.2f, 4.0f).Key("Rig/Tail", kRot, 2.4f, 0.0f);
    // Constant keys that bring the rig back to rest after a reaction has moved it. Arms, wings and
    // ears have no keys here; the reaction clips themselves end them at 0.
    c->Key("Rig", kPos, 0, Vec3{}).Key("Rig", kRot, 0, 0.0f).Key("Rig", kScale, 0, Vec3{1, 1, 1});
    Face(*c, l, p, 0, eyes, mouth);
    return c;
}

Clip Hop(const Layout& l, const Paths& p) {
    auto c = std::make_shared<AnimationClip>("Hop", false);
    const float ts[] = {0, 0.12f, 0.3f, 0.5f, 0.62f, 0.75f};
    const float ys[] = {0, -0.05f, 0.9f, 0, -0.06f, 0};
    const Vec3 sc[] = {{1, 1, 1}, {1.1f, 0.9f, 1}, {0.94f, 1.07f, 1}, {1, 1, 1}, {1.08f, 0.93f, 1}, {1, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        c->Key("Rig", kPos, ts[i], Vec3{0, ys[i], 0});
        c->Key("Rig", kScale, ts[i], sc[i]);
    }
    // Only "arm_l" is looked up; the arms are taken to come as a pair. Opposite signs make them
    // swing as mirror images.
    if (l.Part("arm_l")) {
        c->Key("Rig/ArmL", kRot, 0, 0.0f).Key("Rig/ArmL", kRot, 0.3f, -35.0f).Key("Rig/ArmL", kRot, 0.6f, 0.0f);
        c->Key("Rig/ArmR", kRot, 0, 0.0f).Key("Rig/ArmR", kRot, 0.3f, 35.0f).Key("Rig/ArmR", kRot, 0.6f, 0.0f);
    }
    Face(*c, l, p, 0, "eyes_happy", "mouth_giggle");
    Face(*c, l, p, 0.7f, "eyes_open", "mouth_smile");
    return c;
}

Clip Laugh(const Layout& l, const Paths& p) {
    auto c = std::make_shared<AnimationClip>("Laugh", false);
    // Swings in degrees about the neck, one every 0.2 seconds, ending upright at 1.0 together with
    // the change of face.
    const float rot[] = {0, -6, 5, -5, 4, 0};
    for (int i = 0; i < 6; ++i) {
        const float t = 0.2f * static_cast<float>(i);
        c->Key(p.head, kRot, t, rot[i]);
        c->Key("Rig/Body", kScale, t, i % 2 ? Vec3{1.04f, 0.97f, 1} : Vec3{1, 1, 1});
        c->Key("Rig", kPos, t, Vec3{0, i % 2 ? 0.06f : 0.0f, 0});
    }
    Face(*c, l, p, 0, "eyes_happy", "mouth_giggle");
    Face(*c, l, p, 1.0f, "eyes_open", "mouth_smile");
    return c;
}

Clip Wiggle(const Layout& l, const Paths& p, bool tail) {
    auto c = std::make_shared<AnimationClip>("Wiggle", false);
    const float rot[] = {0, -6, 6, -6, 6, 0};
    for (int i = 0; i < 6; ++i) {
        const float t = 0.18f * static_cast<float>(i);
        c->Key("Rig", kRot, t, rot[i]);
        // The tail and arms hang under the rig and add to its turn. With the rig at -6 the tail
        // gets -18 more, while both arms get +15 and so lean against the body.
        if (tail && l.Part("tail")) c->Key("Rig/Tail", kRot, t, rot[i] * 3);
        if (l.Part("arm_l")) {
            c->Key("Rig/ArmL", kRot, t, -rot[i] * 2.5f);
            c->Key("Rig/ArmR", kRot, t, -rot[i] * 2.5f);
        }
    }
    Face(*c, l, p, 0, "eyes_happy", "mouth_smile");
    Face(*c, l, p, 0.9f, "eyes_open", "mouth_smile");
    return c;
}

Clip Wave(const Layout& l, const Paths& p, const std::string& name, float lo, float hi, float raise) {
    auto c = std::make_shared<AnimationClip>(name, false);
    // The arm swings between raise + hi and raise + lo, starting and ending at 0. The salon
    // animals pass -15, 15 and 70, which gives 0, 85, 55, 85, 55, 0.
    const float r[] = {0, raise + hi, raise + lo, raise + hi, raise + lo, 0};
    const float ts[] = {0, 0.3f, 0.5f, 0.7f, 0.9f, 1.2f};
    for (int i = 0; i < 6; ++i) c->Key("Rig/ArmR", kRot, ts[i], r[i]);
    Face(*c, l, p, 0, "eyes_open", "mouth_giggle");
    Face(*c, l, p, 1.1f, "eyes_open", "mouth_smile");
    return c;
}

std::shared_ptr<AnimatorController> Controller(Clip idle, const std::vector<std::pair<std::string, Clip>>& reactions) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Idle", std::move(idle));
    for (const auto& [trigger, clip] : reactions) {
        ctl->AddTrigger(trigger);
        // States are named after their clips, not their triggers, so the clips given to one
        // controller need different names.
        ctl->AddState(clip->name, clip);
        ctl->AddTransition("", clip->name).When(trigger);
        // A reaction plays to its end, then goes back to Idle without a further trigger.
        ctl->AddTransition(clip->name, "Idle").ExitTime(1.0f);
    }
    return ctl;
}

}  // namespace

std::shared_ptr<AnimatorController> CharacterController(const Layout& l, bool tailHasHair) {
    Paths p(l, true);
    const bool wag = !tailHasHair;
    // Triggers pair with clips by position: hop, laugh, wiggle, wave. Reordering
    // ReactionTriggers() changes which movement a name starts.
    const auto& t = ReactionTriggers();
    return Controller(Idle(l, p, "eyes_open", "mouth_smile", wag),
                      {{t[0], Hop(l, p)}, {t[1], Laugh(l, p)}, {t[2], Wiggle(l, p, wag)},
                       {t[3], Wave(l, p, "Wave", -15, 15, 70)}});
}

std::shared_ptr<AnimatorController> JudgeController(const Layout& l) {
    Paths p(l, false);
    // Looks up the layout's own picture for an expression and falls back for eyes and mouth
    // separately: a "Happy" entry with only "eyes" keeps those eyes and takes "mouth_giggle".
    auto expr = [&](const std::string& name, const char* group, const char* fallback) {
        auto e = l.expressions.find(name);
        if (e != l.expressions.end())
            if (auto g = e->second.find(group); g != e->second.end()) return g->second;
        return std::string(fallback);
    };
    const std::string idleEyes = expr("Idle", "eyes", "eyes_open"), idleMouth = expr("Idle", "mouth", "mouth_smile");
    // The owl is told by its wings, not by a name. Its wings then take the keys the rabbit's arms
    // would, and its tail does not sway.
    const bool owl = l.Part("wing_l") != nullptr;
    const std::string armL = owl ? "Rig/WingL" : "Rig/ArmL", armR = owl ? "Rig/WingR" : "Rig/ArmR";

    auto idle = Idle(l, p, idleEyes, idleMouth, !owl);
    auto happy = std::make_shared<AnimationClip>("Happy", false);
    const float ts[] = {0, 0.15f, 0.35f, 0.55f, 0.75f, 0.95f, 1.3f};
    const float ys[] = {0, 0.45f, 0, 0.45f, 0, 0, 0};
    const float flap[] = {0, 40, 10, 40, 10, 25, 0};
    for (int i = 0; i < 7; ++i) {
        happy->Key("Rig", kPos, ts[i], Vec3{0, ys[i], 0});
        // Arms swing 2.5 times as far as wings: a flap of 40 turns a wing by 40 degrees and an arm
        // by 100.
        happy->Key(armL, kRot, ts[i], -flap[i] * (owl ? 1.0f : 2.5f));
        happy->Key(armR, kRot, ts[i], flap[i] * (owl ? 1.0f : 2.5f));
    }
    Face(*happy, l, p, 0, expr("Happy", "eyes", "eyes_happy"), expr("Happy", "mouth", "mouth_giggle"));
    // Back to the judge's own idle face, which the layout may have set, at the moment the last
    // movement key is reached.
    Face(*happy, l, p, 1.3f, idleEyes, idleMouth);

    auto sad = std::make_shared<AnimationClip>("Sad", false);
    sad->Key("Rig", kScale, 0, Vec3{1, 1, 1}).Key("Rig", kScale, 0.4f, Vec3{1.04f, 0.94f, 1});
    // Repeating the squashed scale at 1.6 holds the slump from 0.4 on; without it the body would
    // start to rise at once. The ears below hold their droop the same way until 1.7.
    sad->Key("Rig", kScale, 1.6f, Vec3{1.04f, 0.94f, 1}).Key("Rig", kScale, 2.0f, Vec3{1, 1, 1});
    sad->Key("Rig", kRot, 0, 0.0f).Key("Rig", kRot, 0.5f, -3.0f).Key("Rig", kRot, 1.0f, 3.0f);
    sad->Key("Rig", kRot, 1.5f, -3.0f).Key("Rig", kRot, 2.0f, 0.0f);
    if (l.Part("ear_l")) {
        sad->Key("Rig/EarL", kRot, 0, 0.0f).Key("Rig/EarL", kRot, 0.4f, 35.0f).Key("Rig/EarL", kRot, 1.7f, 35.0f);
        sad->Key("Rig/EarL", kRot, 2.0f, 0.0f);
        sad->Key("Rig/EarR", kRot, 0, 0.0f).Key("Rig/EarR", kRot, 0.4f, -35.0f).Key("Rig/EarR", kRot, 1.7f, -35.0f);
        sad->Key("Rig/EarR", kRot, 2.0f, 0.0f);
    }
    Face(*sad, l, p, 0, expr("Sad", "eyes", "eyes_sad"), expr("Sad", "mouth", "mouth_sad"));
    Face(*sad, l, p, 2.0f, idleEyes, idleMouth);
    return Controller(idle, {{"Happy", happy}, {"Sad", sad}});
}

std::shared_ptr<AnimatorController> MenuTigerController(const Layout& l) {
    Paths p(l, true);
    const LayoutWave& w = l.wave;
    auto nod = std::make_shared<AnimationClip>("Nod", false);
    // The layout sets how far the head nods; the zeros at both ends start and finish it at rest.
    const float nods[] = {0, w.headMin, w.headMax, w.headMin, 0};
    for (int i = 0; i < 5; ++i) nod->Key(p.head, kRot, 0.3f * static_cast<float>(i), nods[i]);
    Face(*nod, l, p, 0, "eyes_happy", "mouth_smile");
    Face(*nod, l, p, 1.2f, "eyes_open", "mouth_smile");
    auto tail = std::make_shared<AnimationClip>("TailWag", false);
    const float wags[] = {0, w.tailMax, w.tailMin, w.tailMax, w.tailMin, 0};
    // Twice the layout's tail range, ending at 0 because this tiger's Idle has no tail keys to
    // bring it back.
    for (int i = 0; i < 6; ++i) tail->Key("Rig/Tail", kRot, 0.2f * static_cast<float>(i), wags[i] * 2);
    const auto& t = MenuTigerTriggers();
    // The raised arm is drawn up already: waving swings it within its range.
    return Controller(Idle(l, p, "eyes_open", "mouth_smile", false),
                      {{t[0], Wave(l, p, "Wave", w.waveMin, w.waveMax, 0)}, {t[1], nod}, {t[2], Hop(l, p)}, {t[3], tail}});
}

}  // namespace ws::characters
