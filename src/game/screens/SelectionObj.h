#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class Button;
class GameObject;
class Image;
class RectTransform;

// The character selection: a carousel of six sets of two animals, locks opened by watched
// videos or achievement marks, and the pick that goes through the loading screen to the
// tutorial (first visit) or the salon.
class SelectionObj : public Behaviour {
public:
    static constexpr int kSets = 6;

    std::vector<Ref<Button>> ArrowsBtn;
    std::vector<Ref<RectTransform>> Right_Sets;
    std::vector<Ref<RectTransform>> Left_Sets;
    std::vector<GameObject*> AllChar;  // lock overlays by slot (empty slots allowed); 3, 4 and 6 open by achievements
    std::vector<Ref<Image>> All_RIcons;
    std::vector<Ref<Image>> All_LIcons;
    GameObject* AchPanel = nullptr;
    int counter = -1;  // the carousel's set on screen

    void Awake() override;
    void Start() override;
    void RightBtn();
    void LeftBtn();
    void CharClick(int i);
    void MiniGameClick();
    void AchClick();

private:
    static void Unlock(GameObject* overlay);  // an empty slot is skipped
    Task OnRightArrow();
    Task OnLeftArrow();
    Task Step(int direction);  // the jump out, the set change and the jump in
    void EvaluateLocks();
    void SetArrows(bool on);
    static void SetBadge(Image* icon, bool on);
};

}  // namespace ws
