#pragma once

namespace ws {

// Easing curves: Linear and the In / Out / InOut forms of the classic Penner families.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace ws
