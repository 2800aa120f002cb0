#include "services/ads/AssignAdIds_ZPK.h"

#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"

namespace ws {

Ref<AssignAdIds_ZPK> AssignAdIds_ZPK::instance;

void AssignAdIds_ZPK::Awake() {
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
    showBanner = static_cast<ShowBannerEnum>(keys::ShowBanner.Get(static_cast<int>(showBanner)));
}

// No banner view exists until the ad networks come: nothing to show, hide or destroy.
void AssignAdIds_ZPK::ShowBanner() {}
void AssignAdIds_ZPK::HideBanner() {}

}  // namespace ws
