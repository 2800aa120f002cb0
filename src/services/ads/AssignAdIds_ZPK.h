#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

// The ad settings holder: survives scene loads for the whole run. For now it only keeps the
// banner switch; without a banner view the banner calls do nothing.
class AssignAdIds_ZPK : public Behaviour {
public:
    static Ref<AssignAdIds_ZPK> instance;  // a later holder replaces an earlier one

    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;

    void Awake() override;

    void ShowBanner();
    void HideBanner();
};

}  // namespace ws
