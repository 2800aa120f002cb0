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

// The achievement list screen. Built afresh each time its object is enabled. The run-wide key,
// name and target lists that progress reports are looked up in hold each achievement once; the
// updater fills them when it is created, so lookups work before any list is built.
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

    // Adds the records whose keys the run-wide lists do not hold yet (each key once).
    static void Know(const std::vector<Achievement>& table);
    // The index of `key` in achivementKeys (first match), or -1.
    static int IndexOfKey(const std::string& key);
};

}  // namespace ws
