/*
 * Two promotion slots that each switch their own game object off when they start.
 */
#include "platform/core/GameObject.h"
#include "services/promo/LoadScreenWithNativeAd_ZPK.h"
#include "services/promo/MoreGamesForCrossPromo_ZPK.h"

namespace ws {

void LoadScreenWithNativeAd_ZPK::Start() { gameObject()->SetActive(false); }
void MoreGamesForCrossPromo_ZPK::Start() { gameObject()->SetActive(false); }

}  // namespace ws
