#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class Animator;
class GameObject;
class Image;
struct Sprite;

// The main menu: play, the tiger's idle loop, the sound switch, the consent panel and the
// buttons that open the privacy and rate-us popups.
class MainObj : public Behaviour {
public:
    Ref<Animator> Tiger;
    std::vector<std::string> AnimNames;  // triggers the idle loop picks from
    Ref<GameObject> PrivacyPolicy;       // the consent panel
    Ref<GameObject> MainPanel;           // holds the popups
    Ref<Image> SoundBtn;
    std::shared_ptr<Sprite> SoundOff, SOundOn;
    Ref<GameObject> RateUSPop;

    void Awake() override;
    void Start() override;

    void PlayClick();  // to "2.CharacterSelection"
    void Accept_Click();
    void VisitSite_Click();  // after the grown-ups' check
    void SoundControl();
    void PrivacyClick();
    void RAteBtnClick();

private:
    Task AnimPlay();
    void ShowMainPanel();
};

}  // namespace ws
