/*
 * Helpers through which the salon behaviours reach sounds, animators, foams and the controller,
 * most of them doing nothing on a null argument. The dress-up functions at the end hand the
 * controller to templates that test at compile time whether a field exists, so the code builds
 * with or without those fields. StartDressUp looks the anchors up by object name, while FaceAnchor
 * and PlaceAnchor just read the stored fields, so callers must be ready for null.
 */
#include "game/salon/SalonLinks.h"

#include "game/salon/MainController.h"
#include "game/salon/ObjectShake.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#if __has_include("ui/Bubb_False.h")
#include "ui/Bubb_False.h"
#define WS_HAVE_BUBB_FALSE 1
#endif

namespace ws::salon {

Vec3 PointerWorld() {
    const Camera* cam = Camera::main();
    if (!cam) return {};
    const Vec2 p = Input::pointerPosition();
    return cam->ScreenToWorldPoint({p.x, p.y, 0});
}

// Leaves a running sound alone, so it can be called repeatedly; Play below has no such check.
void PlayUnlessPlaying(AudioSource* s) {
    if (s && !s->isPlaying()) s->Play();
}
void Play(AudioSource* s) {
    if (s) s->Play();
}
void Stop(AudioSource* s) {
    if (s) s->Stop();
}
bool Playing(AudioSource* s) { return s && s->isPlaying(); }

Animator* AnimatorOf(GameObject* go) { return go ? go->GetComponent<Animator>() : nullptr; }

void SetAnimBool(Animator* a, std::string_view name, bool on) {
    if (a) a->SetBool(name, on);
}

void StartFoamFade(GameObject* foam) {
    if (!foam) return;
#ifdef WS_HAVE_BUBB_FALSE
    // The fade is enabled, not added, so a foam without the component stays as it is.
    if (auto* fade = foam->GetComponent<Bubb_False>()) fade->SetEnabled(true);
#else
    // Until the bubble's own fade lands, a foam just goes after the fade's time.
    GameObject::Destroy(foam, 0.8f);
#endif
}

void FadeAllFoams(MainController& c) {
    // By index: a fade may clear the list.
    for (size_t i = 0; i < c.AllFoams.size(); ++i) StartFoamFade(c.AllFoams[i].get());
}

void SetHairShake(MainController& c, bool on) {
    if (GameObject* hair = c.All_Hairs.get())
        if (auto* shake = hair->GetComponent<ObjectShake>()) shake->SetEnabled(on);
}

namespace {

// The dress-up fields live in the controller's other half, which grows on its own schedule;
// these reach them when they are there.
template <class C>
Transform* FaceOf(C& c) {
    // The field has to be reached through the template parameter: only then does a missing one
    // make the test false and drop the branch. With MainController written out, it would be a
    // compile error.
    if constexpr (requires { c.FaceObj; }) {
        Transform* t = c.FaceObj;
        return t;
    } else {
        return nullptr;
    }
}
template <class C>
Transform* PlaceOf(C& c) {
    if constexpr (requires { c.PlaceObj; }) {
        Transform* t = c.PlaceObj;
        return t;
    } else {
        return nullptr;
    }
}
template <class C>
void GiveBack(C& c) {
    // Nothing stops the count at zero here, so call this once per item that was counted.
    if constexpr (requires { c.ObjCount -= 1; }) c.ObjCount -= 1;
}
template <class C>
void Lookups(C& c, bool tutorial) {
    if constexpr (requires { c.NeckLaceSp; }) {
        // In a tutorial NeckLaceSp is left untouched, while the counters and the other lookups
        // still run.
        if (!tutorial)
            if (GameObject* go = GameObject::Find("NeckLaceSp")) c.NeckLaceSp = go->GetComponent<SpriteRenderer>();
    }
    if constexpr (requires { c.ObjCount = 0; }) c.ObjCount = 0;
    if constexpr (requires { c.Hats_Count = 0; }) c.Hats_Count = 0;
    if constexpr (requires { c.Dresses_Count = 0; }) c.Dresses_Count = 0;
    if constexpr (requires { c.Glasses_Count = 0; }) c.Glasses_Count = 0;
    if constexpr (requires { c.DressSp; }) {
        // A name that is not found leaves the field as it was, but an object found without the
        // component sets it to null.
        if (GameObject* go = GameObject::Find("DressSp")) c.DressSp = go->GetComponent<SpriteMeshInstance>();
    }
    if constexpr (requires { c.FaceObj; }) {
        if (GameObject* go = GameObject::Find("FaceObj")) c.FaceObj = go->transform();
    }
    if constexpr (requires { c.PlaceObj; }) {
        if (GameObject* go = GameObject::Find("PlaceObj")) c.PlaceObj = go->transform();
    }
}

}  // namespace

Transform* FaceAnchor(MainController& c) { return FaceOf(c); }
Transform* PlaceAnchor(MainController& c) { return PlaceOf(c); }
void GiveBackAccessory(MainController& c) { GiveBack(c); }
void StartDressUp(MainController& c, bool tutorial) { Lookups(c, tutorial); }

}  // namespace ws::salon
