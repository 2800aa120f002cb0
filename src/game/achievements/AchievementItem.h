#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;
class Image;
class RectTransform;
class Text;

// One row of the achievement list, filled by AchievementManager.
class AchievementItem : public Behaviour {
public:
    Image* image = nullptr;
    Text* name = nullptr;
    std::string key;
    Text* Description = nullptr;
    Text* rewardText = nullptr;
    Text* target = nullptr;
    Text* curentProgress = nullptr;
    GameObject* claimedImage = nullptr;
    Image* progressSlider = nullptr;  // a horizontal fill
    GameObject* rewardImage = nullptr;
    GameObject* claimBtn = nullptr;
    float currentp = 0;
    float targetP = 0;
    RectTransform* achevmenticon = nullptr;  // slides right on claim; its child 1 is revealed
    GameObject* FillBAr = nullptr;
    GameObject* BakBar = nullptr;

    void Start() override;
    void SetProgressBar();
    void ClaimBtn();

    // Where the icon group slides to on claim, and how long it takes.
    static constexpr float kClaimedIconX = 300;
    static constexpr float kClaimSlideSeconds = 0.2f;
};

}  // namespace ws
