#pragma once

namespace ws {

class GameObject;

// The ad services' object "AdsManager": the settings holder (first, so the adapters find it),
// the AdMob and AppLovin adapters, the connectivity probe, the rewarded-video mediator and the
// interstitial service of gated locks, bound from the build's settings.
// It survives every later scene load with the holder.
GameObject* AddAdsManager();

}  // namespace ws
