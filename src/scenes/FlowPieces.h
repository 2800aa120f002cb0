#pragma once
#include "platform/core/Math.h"

namespace ws {

class GameObject;
class Transform;

// The sound manager every scene carries: an audio source, the four click and four celebration
// clips, and two particle bursts. Call inside a scene builder; `parent` may be null (a root).
// The bursts fly up from `burstAt` (world); `unitScale` sizes them for cameras that do not
// show the salon's world units (1 = the salon's).
GameObject* AddSoundManager(Transform* parent = nullptr, Vec3 burstAt = {0, 2, -1}, float unitScale = 1);

}  // namespace ws
