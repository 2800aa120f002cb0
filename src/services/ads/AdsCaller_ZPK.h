#pragma once
#include "platform/core/Behaviour.h"
#include "services/ads/Adspref.h"

namespace ws {

// An interstitial placement. Until the placements come it takes explicit requests and shows
// nothing.
class AdsCaller_ZPK : public Behaviour {
public:
    Adspref AdsType = Adspref::Menu;
    bool isSplash = false;
    bool oneToOne = false;

    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne);
};

}  // namespace ws
