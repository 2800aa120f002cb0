/*
 * Start decides from two stored values whether the prompt shows, and advances the count of starts.
 * RateUs puts the parental check in front of RateNow, which opens a page chosen by platform and
 * stores the flag that makes later starts return at once.
 */
#include "ui/PopupHandler_ZPK.h"

#include <limits>

#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/UrlOpener.h"
#include "services/ads/FailureGuard.h"
#include "ui/MainObjLinks.h"
#include "ui/ParentalGate.h"

namespace ws {

void PopupHandler_ZPK::Start() {
    if (keys::AppRate.Get() == 1) return;
    ratePopupCount = keys::RatePopupCount.Get();
    // The test uses the count before it is raised: 0, 3 and 6 show the prompt, 1 and 2 do not.
    if (ratePopupCount % 3 == 0 && rateUsPopUp) rateUsPopUp->SetActive(true);
    // A damaged store could hold the largest count: it stays there rather than wrapping.
    if (ratePopupCount < std::numeric_limits<int>::max()) keys::RatePopupCount.Set(ratePopupCount + 1);
}

void PopupHandler_ZPK::RateUs() {
    // The handler may be gone when the check is passed; the Ref then yields null and nothing runs.
    Ref<PopupHandler_ZPK> self(this);
    ParentalGate::Ask([self] {
        if (PopupHandler_ZPK* p = self.get()) p->RateNow();
    });
}

void PopupHandler_ZPK::RateNow() {
    Guarded([] {
        switch (Application::platform()) {
            case RuntimePlatform::Android:
            case RuntimePlatform::WindowsEditor:
            case RuntimePlatform::OSXEditor:
                UrlOpener::Open(menu::OwnStorePage());
                break;
            default:
                UrlOpener::Open(menu::RatesUs());
                break;
        }
        keys::AppRate.Set(1);
    }, "PopupHandler_ZPK : RateUs()");
}

}  // namespace ws
