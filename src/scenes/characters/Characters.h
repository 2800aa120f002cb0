#pragma once
#include <memory>
#include <string>
#include <vector>

namespace ws {

class GameObject;
class Transform;
struct SpriteMesh;

// The twelve animals as scene data, by character index (0 Cat ... 11 Unicorn).
namespace characters {

constexpr int kCount = 12;
const char* Name(int index);           // "Cat"
std::string HairGroupName(int index);  // "All_CatHairs"

// The style frames shared by every strand of a character: frame 0 is the plain strand.
// Curl1 has at least 10 frames, Curl2 exactly 14, Braid exactly 15.
struct StyleFrames {
    std::vector<std::shared_ptr<SpriteMesh>> curl1, curl2, braid;
};
const StyleFrames& Styles(int index);

// Builds the character object (inactive, as the working scene's All_Char entries start) under
// `parent`: body parts, animator with reaction triggers, blinking eyes, "DressSp", "NeckLaceSp",
// "FaceObj", "PlaceObj", "Node1", and the hair group with its strands (sprite-mesh instance,
// layer-9 collider, spring-bone chain whose first bone is the strand's first child, tag "Curl1",
// and a HairInit with its defaults). Call inside a scene builder or a prefab build.
GameObject* Build(int index, Transform* parent);

// The reaction trigger names of the character's animator (for MainController.AnimName).
const std::vector<std::string>& ReactionTriggers();

// The strands of a built character (the hair group's children with a mesh).
std::vector<GameObject*> Strands(GameObject* character);

}  // namespace characters
}  // namespace ws
