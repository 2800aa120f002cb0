#pragma once
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace ws {

class GameObject;
class Image;
class RectTransform;

// The trophy panel: a bar per trophy counter ("Golden" full at 10, "Bronze" and "Crystal" at
// 5). A full trophy slides to the middle of its band with its shine instead of showing a bar.
class AchieveObj : public Behaviour {
public:
    RectTransform* GoldenTrophy = nullptr;
    Image* GoldenFill = nullptr;
    GameObject* GoldenBar = nullptr;
    RectTransform* GoldenShine = nullptr;
    RectTransform* BronzeTrophy = nullptr;
    Image* BronzeFill = nullptr;
    GameObject* BronzeBar = nullptr;
    RectTransform* BronzeShine = nullptr;
    RectTransform* CrystalTrophy = nullptr;
    Image* CrystalFill = nullptr;
    GameObject* CrystalBar = nullptr;
    RectTransform* CrystalShine = nullptr;

    void OnEnable() override;
    // Opens the panel (the trophy button of the achievement list).
    void OpenClick();
    void CrossClick();

    static constexpr float kPopScale = 1.1f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kFillSeconds = 0.3f;
    static constexpr float kFullTrophyX = 15;
    static constexpr float kFullShineX = 26;

private:
    Tween pop_;
};

}  // namespace ws
