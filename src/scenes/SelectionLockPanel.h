#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/BackKeyHandler.h"

namespace ws {

class GameObject;
class RectTransform;
class VideoLockHandle;

namespace lockpanel {

// The lock panel over the whole canvas (inactive until a lock opens it), with its video button,
// counts, dots and close cross, as the selection and the salon share it. `faces` maps a
// character lock's name to the animal's picture shown on the character element.
VideoLockHandle* Build(RectTransform* canvas, std::vector<std::pair<std::string, std::string>> faces = {});

// The panel as the back key closes it: by its close cross.
BackKeyHandler::Panel ClosedByBack(VideoLockHandle* panel);

// Which of the panel's handlers a lock calls.
enum class LockKind { CountsVideos, OneVideo, Tool };

// A lock overlay over `button` (its child): the button takes no taps until the overlay opens.
// `videos` is its TotalNum; `tag` picks the panel's category element for one-video locks.
GameObject* AddLock(VideoLockHandle* panel, GameObject* button, const std::string& name, const std::string& tag,
                    int videos, LockKind kind, float size, Vec2 at = {0, 0});

}  // namespace lockpanel
}  // namespace ws
