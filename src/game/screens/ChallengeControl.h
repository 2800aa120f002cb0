#pragma once
#include <array>

#include "platform/core/Behaviour.h"

namespace ws {

class Button;
class GameObject;
class Image;
class Text;

// One spot-the-difference challenge: six spots, each a button in both pictures, and the
// progress they make. The sixth spot wins.
class ChallengeControl : public Behaviour {
public:
    static constexpr int kSpots = 6;

    std::array<Button*, kSpots> All_TargetBtns{};  // first picture; child 0 of each is its mark
    std::array<Button*, kSpots> All_ChallBtms{};   // second picture, same order
    Image* fillImage = nullptr;                    // the progress bar
    float FVal = 0;
    int FinalCount = 0;
    Text* PopText = nullptr;
    GameObject* CongPanel = nullptr;
    Text* BarText = nullptr;

    static constexpr float kStep = 0.166f;
    static constexpr float kResultDelay = 0.8f;

    void Start() override;
    void BtnClick(int i);  // spot i found, in either picture
    void Comp_Check();     // the win, shown a moment after the sixth spot
    bool Won() const { return FinalCount >= kSpots; }

private:
    std::array<bool, kSpots> found_{};
};

}  // namespace ws
