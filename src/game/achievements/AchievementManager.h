#pragma once
#include <string>
#include <vector>

#include "game/achievements/Achievement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class AchievementItem;
class GameObject;
class Transform;

// The achievement list screen. Built afresh each time its object is enabled; its first build
// also fills the run-wide key, name and target lists that progress reports are looked up in.
class AchievementManager : public Behaviour {
public:
    static Ref<AchievementManager> instance;  // the first list screen enabled

    std::vector<Achievement> Achievements;
    std::vector<GameObject*> achievementsRows;  // one per achievement, in table order
    Transform* achivementContainer = nullptr;   // optional: the rows are moved under it
    std::vector<GameObject*> AchivementObjGenrated;

    static std::vector<float> achivementTargetPrograss;
    static std::vector<std::string> achivementName;
    static std::vector<std::string> achivementKeys;

    bool getAllTargetProcess = false;
    AchievementItem* itemInfo = nullptr;

    void OnEnable() override;
    void InitaiteAchivement();
    void Close();
    void DestroyAll();

    // The index of `key` in achivementKeys (first match), or -1.
    static int IndexOfKey(const std::string& key);
};

}  // namespace ws
