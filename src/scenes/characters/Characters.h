#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class GameObject;
class Transform;
struct SpriteMesh;

// The twelve animals as scene data, by character index (0 Cat ... 11 Unicorn).
//
// A character's tree (names as the salon finds them):
//   <Name> (inactive; the Animator)            e.g. "Cat"
//     Rig                                      what the reaction clips move
//       Tail, LegL, LegR, Body, DressSp, ArmL, ArmR, NeckLaceSp, PlaceObj
//       Head                                   pivots at the neck
//         Ears, HeadSp, Muzzle, Eyes, EyesClosed, Mouth, (Horns, Trunk, Horn), FaceObj
//         All_<Name>Hairs                      rests at HairRestPosition, turned kHairRestRotationZ
//           BackHairs                          strands behind the head
//           Node1                              strands in front: their sorting order swaps 18 / 15
//           TailHairs                          (squirrel, unicorn) the tail's tuft or hair tail
// Node1 and BackHairs turn back by +90 so a strand's local angle is its world angle at rest, and
// a strand's saved key G + P + S is "All_CatHairs" + "Node1" + "CatStrand09": unique everywhere.
// A strand: [0] "Tip" at its end (the reach), [1] "Bone1" > "Bone2" > "Bone3" > "Bone4", the
// spring chain its mesh is skinned to.
namespace characters {

constexpr int kCount = 12;
const char* Name(int index);           // "Cat"
const char* Folder(int index);         // "cat": art/characters/<folder>/
std::string HairGroupName(int index);  // "All_CatHairs"

constexpr int kStrandLayer = 9;
constexpr int kBodyOrder = 16;       // every part, the dress, the necklace and the back hair
constexpr int kFrontHairOrder = 18;  // Node1's strands at rest (accessories: 18 or more, nearer)

// The hair group's rest pose under Head (ObjectShake's `ObjPos` and its rest turn).
Vec3 HairRestPosition(int index);
constexpr float kHairRestRotationZ = -90;

// The style frames shared by every strand of a character: frame 0 is the plain strand.
// Curl1 has at least 10 frames, Curl2 exactly 14, Braid exactly 15.
struct StyleFrames {
    std::vector<std::shared_ptr<SpriteMesh>> curl1, curl2, braid;
};
const StyleFrames& Styles(int index);
// Drops the strand frames, dresses and controllers kept for every animal (benchmarks of cold
// loads). Only while no character is built: they hold references into these.
void ForgetCaches();

// The seven dresses of a character (MainController.Char1_Dress ... Char12_Dress), fitted to
// "DressSp"'s frame.
const std::vector<std::shared_ptr<SpriteMesh>>& Dresses(int index);

// The default hair colour of a strand as RRGGBB (HairInit.ColorVal).
std::string DefaultHairColor(int index, int strand);

// Builds the character object (inactive, as the working scene's All_Char entries start) under
// `parent`: body parts, animator with reaction triggers, blinking eyes, "DressSp", "NeckLaceSp",
// "FaceObj", "PlaceObj", "Node1", and the hair group with its strands (sprite-mesh instance,
// layer-9 collider, spring-bone chain, tag "Curl1", and a HairInit with its defaults). Call
// inside a scene builder or a prefab build.
GameObject* Build(int index, Transform* parent);

// The reaction trigger names of the character's animator (for MainController.AnimName).
const std::vector<std::string>& ReactionTriggers();

// The strands of a built character (the hair group's descendants with a mesh).
std::vector<GameObject*> Strands(GameObject* character);
// The key prefix a strand saves under: grandparent + parent + own name.
std::string StrandKey(const GameObject* strand);

// The verdict's judges: 0 the owl, 1 the rabbit; an Animator with "Idle", "Happy" and "Sad".
GameObject* BuildJudge(int which, Transform* parent);
// The menu's tiger (MainObj.Tiger), waving, nodding and hopping on MenuTigerTriggers().
GameObject* BuildMenuTiger(Transform* parent);
const std::vector<std::string>& MenuTigerTriggers();

}  // namespace characters
}  // namespace ws
