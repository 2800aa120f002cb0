#pragma once
// Small bridges between the salon's behaviours: the sounds and animators they nudge, the foam
// fade, and the dress-up half of the controller (its anchors and budget).
#include <string_view>

#include "platform/core/Math.h"

namespace ws {

class Animator;
class AudioSource;
class GameObject;
class MainController;
class Transform;

namespace salon {

// The finger on the main camera's plane (its depth, as the drag offsets expect); the origin
// without a camera.
Vec3 PointerWorld();

void PlayUnlessPlaying(AudioSource* s);
void Play(AudioSource* s);
void Stop(AudioSource* s);
bool Playing(AudioSource* s);

Animator* AnimatorOf(GameObject* go);
void SetAnimBool(Animator* a, std::string_view name, bool on);

// Starts the foam's fade (it shrinks away and is destroyed).
void StartFoamFade(GameObject* foam);
// Fades every live foam of the controller.
void FadeAllFoams(MainController& c);

// The hair shake of the hair group on or off.
void SetHairShake(MainController& c, bool on);

// The dress-up anchors and budget (null / nothing until the dress-up fields exist).
Transform* FaceAnchor(MainController& c);
Transform* PlaceAnchor(MainController& c);
void GiveBackAccessory(MainController& c);
// The dress-up lookups and counters of the controller's scene start.
void StartDressUp(MainController& c, bool tutorial);

}  // namespace salon
}  // namespace ws
