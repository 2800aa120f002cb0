#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

namespace ws {

class Button;
class ChallengeControl;
class GameObject;
class Image;
struct Sprite;
class Text;
class Transform;

// The spot-the-difference mini game: deals one challenge, keeps the lives, shows hints and the
// result, and leads back or to a fresh round.
class GameController : public Behaviour {
public:
    std::vector<GameObject*> All_Challenges;  // exactly one is activated
    Image* Bg = nullptr;
    std::vector<std::shared_ptr<Sprite>> Bg_Sp;
    Image* Heart = nullptr;  // the lives, as its fill
    float val = 1;
    std::vector<Button*> AllBtns;  // go dead when the round is lost
    Text* PopText = nullptr;
    GameObject* CongPanel = nullptr;
    GameObject* Adscal = nullptr;  // interstitial caller, activated on leaving
    GameObject* FailText = nullptr;
    GameObject* Cong = nullptr;
    std::vector<Transform*> SelectedImg;  // the marks the current hint shows
    std::vector<Transform*> All_Imgs;     // every mark a hint may reveal
    GameObject* HintPanel = nullptr;      // blocks taps while a hint shows
    GameObject* AdObj = nullptr;          // interstitial caller, activated with each hint

    static constexpr float kMissCost = 0.3339f;
    static constexpr float kHintSeconds = 1.5f;

    void Start() override;
    void Wrng_CLick();     // a tap beside every spot
    void HintBtn_Click();  // shows the unfound marks for a moment
    void Falsing();        // ends the hint
    void Retry_Click();    // a fresh round
    void GO_Click();       // back to the selection

    // The challenge dealt at the start (null before).
    ChallengeControl* Current() const;
    bool Lost() const { return val <= 0; }

private:
    int dealt_ = -1;
};

}  // namespace ws
