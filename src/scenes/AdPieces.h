#pragma once

namespace ws {

class GameObject;

// The ad services' object "AdsManager": the settings holder (first, so the adapters find it),
// the AdMob and AppLovin adapters and the connectivity probe, bound from the build's settings.
// It survives every later scene load with the holder.
GameObject* AddAdsManager();

}  // namespace ws
