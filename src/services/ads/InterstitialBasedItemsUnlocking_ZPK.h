#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ws {

// The interstitial service of interstitial-gated locks. For now it only keeps the waiting
// object that gets "AdWatched" when an interstitial closes.
class InterstitialBasedItemsUnlocking_ZPK : public Behaviour {
public:
    static Ref<GameObject> callBackObjectForInter;  // never cleared
};

}  // namespace ws
