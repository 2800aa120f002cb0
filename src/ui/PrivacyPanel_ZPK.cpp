/*
 * Hides the panel at start when the stored consent is 1; accepting only writes that value and does
 * not touch the panel.
 */
#include "ui/PrivacyPanel_ZPK.h"

#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "ui/MainObjLinks.h"

namespace ws {

void PrivacyPanel_ZPK::Start() {
    if (keys::PrivacyPolicy.Get() == 1) gameObject()->SetActive(false);
}

void PrivacyPanel_ZPK::VisitWebsite() { menu::OpenAfterGate(menu::PrivacyPolicy()); }

void PrivacyPanel_ZPK::AcceptOurPrivacyPolicy() { keys::PrivacyPolicy.Set(1); }

}  // namespace ws
