/*
 * Runs two judges side by side and then presents their sum. Start clears both counters and
 * launches one coroutine per judge; each passes its own counter by reference to Judge, which
 * leaves the final mark there. The left judge's coroutine carries on alone to the sound, the total
 * and the Go button, so it relies on the right judge having finished too.
 */
#include "game/screens/VictoryObj.h"

#include <string>

#include "game/achievements/AchievementUpdater.h"
#include "game/flow/CharCarry.h"
#include "game/flow/Keys.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Text.h"
#include "ui/ParentSettings.h"
#include "ui/SoundManagerObj.h"

namespace ws {

void VictoryObj::Start() {
    charPaa = GameObject::Find(kCharParent);
    if (GameObject* c = charPaa.get()) c->transform()->SetLocalPosition({-40, 0, 0});
    // Judge counts up from here until it equals kFlickers, so both must be 0 before the coroutines
    // start.
    c1 = 0;
    c2 = 0;
    StartCoroutine(Nmbrng1());
    StartCoroutine(Nmbrng2());
    if (auto* u = AchievementUpdater::Instance.get()) u->Add(keys::kNewHairStyles, 10);
}

// `counter` has two uses: it counts the flickers, then holds the mark. With 30 steps of 0.1 s the
// wait is about 3 s.
Task VictoryObj::Judge(int& counter, Text* board, Animator* judge) {
    // Calm mode keeps the wait but not the flashing: the board holds still until the mark lands.
    const bool calm = ParentSettings::Current().calm;
    if (calm && board) board->SetText(kCalmBoard);
    while (counter != kFlickers) {
        co_await WaitSeconds(kFlickerStep);
        if (board && !calm) board->SetText(std::to_string(Random::Range(0, 11)));
        ++counter;
    }
    // The +1 makes the top mark reachable, as the upper bound is exclusive. A 6 triggers "Happy",
    // a 5 "Sad".
    counter = Random::Range(kLowestMark, kHighestMark + 1);
    if (board) board->SetText(std::to_string(counter));
    if (judge) judge->SetTrigger(Reaction(counter));
}

Task VictoryObj::Nmbrng1() { co_await Judge(c1, RightBoard, RightChar); }

Task VictoryObj::Nmbrng2() {
    co_await Judge(c2, LeftBoard, LeftChar);
    // Both judges wait the same number of steps, so this extra second also lets the right mark
    // settle before the sum is read. The total lies between 8 and 20.
    co_await WaitSeconds(1);
    if (SoundManagerObj* s = SoundManagerObj::instance.get()) s->Play_CompEffect(SoundManagerObj::RandomClip(s->AnimSounds));
    if (TotalMarks) TotalMarks->SetText(std::to_string(c1 + c2));
    if (TotalObj) tween::Scale(TotalObj, 1.0f, 0.3f);
    co_await WaitSeconds(1);
    if (GoBtn) tween::Scale(GoBtn, 1.0f, 0.3f);
}

void VictoryObj::GoBtn_Click() { SceneManager::LoadScene("5.FinalScene"); }

void VictoryObj::AchClick() {
    if (AchPanel) AchPanel->SetActive(true);
}

}  // namespace ws
