/*
 * Fills the achievement list's prepared scene rows and keeps the run-wide lists of known keys,
 * names and targets. Enabling the screen runs InitaiteAchivement, which hides the rows of the last
 * build, passes its table to Know and then fills row i from record i, using the progress and claim
 * state in the store. Table order and row order therefore have to agree. Know and IndexOfKey are
 * static and need no list screen.
 */
#include "game/achievements/AchievementManager.h"

#include "game/achievements/AchievementItem.h"
#include "game/achievements/PlainNumber.h"
#include "game/achievements/RGF_GameData.h"
#include "game/achievements/RGF_GlobalConstant.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ws {

Ref<AchievementManager> AchievementManager::instance;
std::vector<float> AchievementManager::achivementTargetPrograss;
std::vector<std::string> AchievementManager::achivementName;
std::vector<std::string> AchievementManager::achivementKeys;

namespace {
void SetText(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void AchievementManager::OnEnable() {
    if (!instance) instance = this;
    InitaiteAchivement();
}

void AchievementManager::Know(const std::vector<Achievement>& table) {
    for (const Achievement& a : table) {
        // Each new record is pushed to all three lists, so one index is valid in each of them. The
        // first record with a key wins: a later one with a different target is ignored.
        if (IndexOfKey(a.Key) >= 0) continue;
        achivementTargetPrograss.push_back(a.TargetProgress);
        achivementName.push_back(a.Name);
        achivementKeys.push_back(a.Key);
    }
}

int AchievementManager::IndexOfKey(const std::string& key) {
    for (size_t i = 0; i < achivementKeys.size(); ++i)
        if (achivementKeys[i] == key) return static_cast<int>(i);
    return -1;
}

// Rows are hidden and not destroyed, because the next build fills the same objects again.
void AchievementManager::DestroyAll() {
    for (size_t i = 0; i < AchivementObjGenrated.size() && i < achievementsRows.size(); ++i)
        SetActive(achievementsRows[i], false);
    AchivementObjGenrated.clear();
}

void AchievementManager::InitaiteAchivement() {
    DestroyAll();
    Know(Achievements);
    for (size_t i = 0; i < Achievements.size(); ++i) {
        const Achievement& a = Achievements[i];
        GameObject* row = i < achievementsRows.size() ? achievementsRows[i] : nullptr;
        AchievementItem* item = row ? row->GetComponent<AchievementItem>() : nullptr;
        if (!item) {
            // The table and the rows are scene data that must match; the lists above still
            // hold the record, so progress on it is reported.
            Log::Error("achievement list: no row for \"" + a.Key + "\"");
            continue;
        }
        row->SetActive(true);
        AchivementObjGenrated.push_back(row);
        itemInfo = item;

        SetText(item->name, a.Name);
        item->key = a.Key;
        SetText(item->Description, a.Description);

        float p = RGF_GameData::GetAchievementProgressData(a.Key);
        if (p >= a.TargetProgress) {
            if (item->image) item->image->sprite = a.IconComplete;
            // The claim flag is stored under the display name, while progress is stored under the
            // key. AchievementItem::ClaimBtn builds the same claim key from the name text set
            // above, so changing a record's name loses its claimed state.
            if (RGF_GameData::GetAchievemenClaim(keys::AchievementKey(a.Name, keys::AchievementPart::Claimed))) {
                SetActive(item->claimedImage, true);
            } else {
                RGF_GlobalConstant::CountWaiting(a.Key);  // once per run, not per list screen
                SetActive(item->claimBtn, true);
            }
            SetActive(item->rewardImage, false);
            // Capped at the target: a stored 60 with a target of 50 shows "50".
            SetText(item->curentProgress, PlainNumber(a.TargetProgress));
        } else {
            SetActive(item->rewardImage, true);
            if (item->image) item->image->sprite = a.IconIncomplete;
            SetText(item->curentProgress, PlainNumber(p));
        }
        SetText(item->target, PlainNumber(a.TargetProgress));
        SetText(item->rewardText, std::to_string(a.RewardPoints));

        item->currentp = p;
        item->targetP = a.TargetProgress;
        // Needs `key` and `targetP` to be set already, as it reads the progress again under `key`
        // and divides it by `targetP`: 20 of 50 fills the bar to 0.4.
        item->SetProgressBar();
        if (achivementContainer) row->transform()->SetParent(achivementContainer, false);
    }
    getAllTargetProcess = true;
}

void AchievementManager::Close() { gameObject()->SetActive(false); }

}  // namespace ws
