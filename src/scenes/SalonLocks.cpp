#include <string>

#include "game/screens/VideoLockHandle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/BackKeyHandler.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SalonScene.h"
#include "scenes/SelectionLockPanel.h"

namespace ws::salonscene {

namespace {

// The salon's locked buttons: one watched video opens each for the visit.
struct SalonLock {
    const char* button;  // path under the canvas
    const char* name;
    const char* tag;  // the lock panel's picture
    float size;
};
const SalonLock kSalonLocks[] = {
    {"Container/Page3/Color10", "CharcoalLock", "Colors", salonscene::kSwatchSize},
    {"Container/Page3/Color11", "PearlLock", "Colors", salonscene::kSwatchSize},
};

}  // namespace

void BuildLocks(SalonParts& parts, BackKeyHandler* back) {
    VideoLockHandle* panel = lockpanel::Build(parts.canvas);
    if (back) back->panels.push_back(lockpanel::ClosedByBack(panel));
    // One video each: the single dot says it, no numbers.
    panel->Count->SetText("");
    panel->totalCount->SetText("");
    for (const SalonLock& l : kSalonLocks)
        if (Transform* b = parts.canvas->Find(l.button))
            lockpanel::AddLock(panel, b->gameObject(), l.name, l.tag, 1, lockpanel::LockKind::OneVideo, l.size);
}

}  // namespace ws::salonscene
