#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

struct Sprite;
class SpriteRenderer;

// How a shampoo foam looks: one of a few round bubble pictures at a size of its own, nudged a
// little so a scrub piles up a soft heap rather than a row of stamps, popping in as it appears.
// A bubble that would sit on the eyes is lifted above them. The foam object itself stays where
// the salon put it; only its picture (a child) moves.
class FoamLook : public Behaviour {
public:
    std::vector<std::shared_ptr<Sprite>> Pictures;
    float MinSize = 0.55f, MaxSize = 1.3f;  // of the picture, under the foam's own scale
    float Jitter = 0.2f;                    // world units
    Ref<SpriteRenderer> Bubbles;

    void Start() override;

    static constexpr float kGrowSeconds = 0.22f;
};

}  // namespace ws
