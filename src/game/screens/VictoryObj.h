#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class Animator;
class GameObject;
class Text;
class Transform;

// The judges' verdict: each board flickers through random marks and settles on one from 4 to
// 10, its judge reacts, the total pops up with a celebration and the Go button comes in last.
class VictoryObj : public Behaviour {
public:
    Animator* RightChar = nullptr;  // the right-hand judge
    Animator* LeftChar = nullptr;
    Text* RightBoard = nullptr;
    Text* LeftBoard = nullptr;
    Text* TotalMarks = nullptr;
    int c1 = 0;  // right judge: flickers shown, then the final mark
    int c2 = 0;  // left judge
    Transform* GoBtn = nullptr;     // laid out at scale 0
    Transform* TotalObj = nullptr;  // laid out at scale 0
    GameObject* AchPanel = nullptr;
    Ref<GameObject> charPaa;  // "CharParent", found at start

    void Start() override;
    void GoBtn_Click();  // to "5.FinalScene"; the carrier survives again
    void AchClick();

    static constexpr int kFlickers = 30;
    static constexpr float kFlickerStep = 0.1f;
    static constexpr const char* kCalmBoard = "?";  // what a board shows in calm mode until its mark
    static constexpr int kLowestMark = 4;
    static constexpr int kHighestMark = 10;
    // A mark above this makes the judge happy.
    static constexpr int kHappyAbove = 5;
    static const char* Reaction(int mark) { return mark > kHappyAbove ? "Happy" : "Sad"; }

private:
    Task Nmbrng1();
    Task Nmbrng2();
    // Steps 1 to 3 of a judge: the flicker, then the final mark and the reaction.
    Task Judge(int& counter, Text* board, Animator* judge);
};

}  // namespace ws
