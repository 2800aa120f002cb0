#pragma once
#include <array>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace ws {

class GameObject;
class MainController;
class ParticleSystem;
class SpriteRenderer;
class CircleCollider2D;
struct Sprite;

// The tool follower: follows the held finger, carries the armed tool's picture, its effect
// (spray, air, sparkle, cut trail) and, for the comb, the trigger box strands react to.
class FingerMove : public Behaviour {
public:
    enum Picture { Shampoo, Dryer, Scissors, Trimmer, Comb, Grower, Curl1, Curl2, Braid, Straightener, Dye, kPictureCount };

    std::array<Ref<ParticleSystem>, 3> Pars;  // 0 dye spray, 1 dryer air, 2 styling sparkle
    Prefab Trail;                             // the cut trail
    Ref<GameObject> obbjj;                    // the last trail made

    // What a child sees under the finger: the armed tool (on the follower itself, so the
    // three effect children stay the only children until a trail comes).
    Ref<SpriteRenderer> picture;
    std::array<std::shared_ptr<Sprite>, kPictureCount> ToolPictures;
    // The contact point the strands feel for every tool but the comb, which brings its box.
    Ref<CircleCollider2D> tip;

    static constexpr float kParkX = 20;
    static constexpr float kCombBox = 0.55f;

    void Update() override;

private:
    void ShowPicture(const MainController& c, bool held);
};

}  // namespace ws
