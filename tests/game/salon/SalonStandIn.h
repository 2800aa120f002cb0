#pragma once
#include <memory>
#include <vector>

namespace ws {

class GameObject;
class Transform;
struct SpriteMesh;

// A plain stand-in animal for single-strand salon tests: small and fixed, unlike the real ones: a head, a hair
// group "All_<Name>Hairs" resting at (0, 0, -90) with "Node1" holding a fan of strands (mesh,
// layer-9 collider, spring bones whose first bone is the tip, tag "Curl1"), "FaceObj",
// "PlaceObj", "DressSp" and "NeckLaceSp". Inactive, as the salon's characters start.
namespace salonstandin {

struct Frames {
    std::vector<std::shared_ptr<SpriteMesh>> curl1, curl2, braid;
};

GameObject* BuildCharacter(int index, Transform* parent, int strands = 12);
// Style frames: plain strand first, then narrower and shorter shapes; curl1 10, curl2 14, braid 15.
const Frames& StyleFrames();
std::vector<GameObject*> Strands(GameObject* character);
// Root-to-tip length of a strand at y scale 1.
inline constexpr float kStrandLength = 2.4f;

}  // namespace salonstandin
}  // namespace ws
