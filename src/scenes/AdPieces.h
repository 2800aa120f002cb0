#pragma once
#include "services/ads/Adspref.h"

namespace ws {

class GameObject;
class Transform;

// The ad services' object "AdsManager": the settings holder (first, so the adapters find it),
// the AdMob and AppLovin adapters, the connectivity probe, the rewarded-video mediator and the
// interstitial service of gated locks, bound from the build's settings.
// It survives every later scene load with the holder.
GameObject* AddAdsManager();

// An inactive interstitial caller for `placement` under `parent`: enabling it asks for an ad.
// With the build's placements off ("ads.placements") it is a plain inactive object.
GameObject* AddAdsCaller(const char* name, Transform* parent, Adspref placement, bool oneToOne = false);

}  // namespace ws
