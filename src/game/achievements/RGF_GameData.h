#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

// The achievements' view of the preferences store. The first live instance registers and
// survives scene loads. The operations touch only the store, so they are usable before any
// instance exists (an Add in the very first frame).
class RGF_GameData : public Behaviour {
public:
    static Ref<RGF_GameData> Instance;

    void Awake() override;

    static float GetAchievementProgressData(const std::string& name);
    static void SetAchievementProgressData(const std::string& name, float prograss);
    // Callers pass "is" + the display name.
    static bool GetAchievemenClaim(const std::string& name);
    static void SetAchievemenClaim(const std::string& name, bool value);
    // The flag lives under name + "unlock".
    static bool GetAchievemenIsUnlock(const std::string& name);
    static void SetAchievemenIsUnlock(const std::string& name, bool value);
};

}  // namespace ws
