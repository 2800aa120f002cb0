/*
 * Holds the state the salon's parts share and changes it on button presses. A tool button first
 * disarms everything through Bool_False, then animates itself and raises its own flag, which the
 * strands read through instance. Update ties the tool sounds and the character's animator to the
 * pointer, while the comb's sound follows the contact times reported by CombTouched. The arrows
 * move Val by one page and PageChanged brings the panel, arrows and shower dock in line with it.
 * Soundfunc links presses to the character's reactions and re-arms foam clearing.
 */
#include "game/salon/MainController.h"

#include <cmath>

#include "game/achievements/AchievementUpdater.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/salon/SalonLinks.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "ui/SoundManagerObj.h"

namespace ws {

Ref<MainController> MainController::instance;

namespace {

// Ordered by SelectedChar: index 4, for example, finds All_FoxHairs. A new character needs its
// entry at the same index here, and the bound of 12 in Start raised.
const char* const kHairGroups[12] = {
    "All_CatHairs",   "All_CowHairs",   "All_DogHairs",   "All_ElephantHairs",
    "All_FoxHairs",   "All_HipoHairs",  "All_LlamaHairs", "All_MouseHairs",
    "All_PandaHairs", "All_SquirrelHairs", "All_TigerHairs", "All_UnicornHairs",
};

}  // namespace

GameObject* MainController::Character() const {
    if (SelectedChar < 0 || SelectedChar >= static_cast<int>(All_Char.size())) return nullptr;
    return All_Char[static_cast<size_t>(SelectedChar)];
}

void MainController::Awake() {
    instance = this;
    // Copied before Character() is called, since that indexes All_Char with it.
    SelectedChar = GameManager::Instance().SelectedChar;
    if (GameObject* ch = Character()) ch->SetActive(true);
    GC::Collect();
}

void MainController::OnDestroy() {
    // A newer controller may already have taken over instance, and then it must keep it.
    if (instance.get() == this) instance.reset();
}

void MainController::Start() {
    const bool tutorial = SceneManager::ActiveSceneName() == "3.TutorialWorkingScene";
    SoundCount = 0;
    Tools_Count = 0;
    Colors_Count = 0;
    salon::StartDressUp(*this, tutorial);
    if (SelectedChar >= 0 && SelectedChar < 12) All_Hairs = GameObject::Find(kHairGroups[SelectedChar]);
    Val = 0;
    Bool_False();
    // Matches the first page, where going back is blocked and going on is not.
    StopNextBool = false;
    StopBackBool = true;
    // Bool_False does not touch hairbool, so it is armed here for the first foam.
    hairbool = true;
    Input::SetMultiTouchEnabled(false);
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->ShowBanner();
}

// CombSound is left out because it follows contact with hair and has its own stop. This runs on
// every pointer release as well as on a disarm.
void MainController::StopToolSounds() {
    for (AudioSource* s : {TrimmerSound.get(), SpraySound.get(), ToolsSound.get(), GrowerSound.get(),
                           DryerSound.get(), ShowerSound.get(), ShampooSound.get(), ScissorSound.get()})
        salon::Stop(s);
}

void MainController::CombTouched() { combTouchedAt_ = Time::time(); }

void MainController::StopCombSound() {
    // -1 marks that no contact is current, which Update tests before comparing times.
    combTouchedAt_ = -1;
    salon::Stop(CombSound.get());
}

void MainController::OnDisable() { StopCombSound(); }  // leaving the scene ends the combing

void MainController::Bool_False() {
    // The strands end the shake on release only while Blower_bool is up. If the dryer is disarmed
    // while held, the shake has to be ended here.
    salon::SetHairShake(*this, false);
    StopCombSound();  // a disarmed comb combs no more
    Shampo_Bool = Shower_Bool = Blower_bool = ScissorBool = TrimmBool = Comb_bool = combWork = false;
    Grower_bool = Curl1_bool = Curl2_bool = Braid_bool = Straight_bool = Color_Bool = false;
    // Lowers the animation flag on all listed buttons, which is why ArmButtonAnim has to run after
    // this and not before.
    for (auto& a : AnimBtns) salon::SetAnimBool(a.get(), "StartAnim", false);
    for (auto& a : AnimColors) salon::SetAnimBool(a.get(), "StartAnim", false);
    StopToolSounds();
}

void MainController::Update() {
    // Contact at 10.00 keeps the sound going at 10.05, but at 10.08 the gap of 0.08 exceeds 0.07
    // and the sound stops.
    if (salon::Playing(CombSound.get()) && (combTouchedAt_ < 0 || Time::time() - combTouchedAt_ > kCombContactGap))
        StopCombSound();
    // Release is handled before press, so when both fall in one frame the character ends up still
    // and the new press keeps its sound.
    if (Input::GetPointerUp()) {
        if (Animator* a = salon::AnimatorOf(Character())) a->SetEnabled(true);
        StopToolSounds();
    }
    if (Input::GetPointerDown()) {
        // The character holds still while it is worked on.
        if (Animator* a = salon::AnimatorOf(Character())) a->SetEnabled(false);
        // These three start on any press, even away from the hair. The other tools' sounds are
        // started by the strand they work on.
        if (Color_Bool) salon::PlayUnlessPlaying(SpraySound.get());
        if (TrimmBool) salon::PlayUnlessPlaying(TrimmerSound.get());
        if (ScissorBool) salon::PlayUnlessPlaying(ScissorSound.get());
    }
}

// The armed tool's button keeps animating until the next disarm.
void MainController::ArmButtonAnim() {
    // The clicked button is taken from the event system's current selection, so the handlers need
    // not know their own button.
    if (EventSystem* es = EventSystem::current())
        salon::SetAnimBool(salon::AnimatorOf(es->currentSelectedGameObject()), "StartAnim", true);
}

// Counts up to 5 and stays there: 4 becomes 5, and 5 is no longer raised.
static void Bronze() {
    const int n = keys::Bronze.Get();
    if (n <= 4) keys::Bronze.Set(n + 1);
}

void MainController::Shampoo_Click() {
    Soundfunc();
    // The order matters in all tool handlers: Bool_False lowers every flag and button animation,
    // so it has to come before ArmButtonAnim and before the tool's own flag is raised.
    Bool_False();
    ArmButtonAnim();
    Shampo_Bool = true;
}

void MainController::Dryer_Click() {
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    Blower_bool = true;
}

void MainController::Scissor_Click() {
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    ScissorBool = true;
}

void MainController::Comb_Click() {
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    Comb_bool = true;
    Bronze();
}

void MainController::Grower_Click() {
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    Grower_bool = true;
}

void MainController::Trimmer_Click() {
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    TrimmBool = true;
}

void MainController::Braid_Click() {
    Toolsfunc();
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    Braid_bool = true;
    Bronze();
}

void MainController::Curl1_Click() {
    Toolsfunc();
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    Curl1_bool = true;
    Bronze();
}

void MainController::Curl2_Click() {
    Toolsfunc();
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    Curl2_bool = true;
    Bronze();
}

// No character reaction for the straightener.
void MainController::Straightner_Click() {
    // With no Soundfunc call, hairbool stays as it was. Foam is cleared by the straightener only
    // if clearing was still armed.
    Toolsfunc();
    Bool_False();
    ArmButtonAnim();
    Straight_bool = true;
    Bronze();
}

void MainController::Colors_Click(int i) {
    Colorsfunc();
    Soundfunc();
    Bool_False();
    ArmButtonAnim();
    Color_Bool = true;
    // Kept as given; the strand checks it against HairColors when it dyes.
    HairColor_Selected = i;
}

// Four calls bring the count to 4, and the fifth adds 10 and starts over from 0. The count
// restarts even when no updater exists, and that progress is then not added.
void MainController::Toolsfunc() {
    if (Tools_Count == 4) {
        if (auto* u = AchievementUpdater::Instance.get()) u->Add(keys::kAllTools, 10);
        Tools_Count = 0;
    } else {
        ++Tools_Count;
    }
}

void MainController::Colorsfunc() {
    if (Colors_Count == 4) {
        if (auto* u = AchievementUpdater::Instance.get()) u->Add(keys::kHairColors, 10);
        Colors_Count = 0;
    } else {
        ++Colors_Count;
    }
}

// SoundCount is shared by the salon tools and the dress-up buttons, so any three such presses in a
// row bring one reaction: 0 to 1, 1 to 2, then the reaction and back to 0.
void MainController::Soundfunc() {
    hairbool = true;
    if (SoundCount == 2) {
        CharAnim();
        SoundCount = 0;
        if (auto* sm = SoundManagerObj::instance.get()) sm->Play_CompEffect(SoundManagerObj::RandomClip(sm->AnimSounds));
    } else {
        ++SoundCount;
    }
}

void MainController::CharAnim() {
    // Without trigger names there is nothing to draw from, and the index below would be invalid.
    if (AnimName.empty()) return;
    if (Animator* a = salon::AnimatorOf(Character()))
        a->SetTrigger(AnimName[static_cast<size_t>(Random::Range(0, static_cast<int>(AnimName.size())))]);
}

// Val is not clamped here. The ends are kept by PageChanged, which hides NextBtn on the last page
// and BackBtn on page 0.
void MainController::NextArrow() {
    Bool_False();
    Val += 1;
    PageChanged(static_cast<int>(std::lround(Val)) - 1);
}

void MainController::BackArrow() {
    Bool_False();
    Val -= 1;
    PageChanged(static_cast<int>(std::lround(Val)) + 1);
}

// left is the page just departed, passed in because Val already holds the new one. Going on from
// page 1 gives Val 2 and left 1.
void MainController::PageChanged(int left) {
    const int page = static_cast<int>(std::lround(Val));
    auto container = [this](int i) -> GameObject* {
        return i >= 0 && i < static_cast<int>(AllBtns_Cont.size()) ? AllBtns_Cont[static_cast<size_t>(i)] : nullptr;
    };
    if (GameObject* c = container(page)) c->SetActive(true);

    // Each case sets only what can differ from its neighbours, since the arrows move one page at a
    // time. The last page leaves StopBackBool alone because page 2 has already lowered it.
    if (page == 0) {
        tween::AnchorPosY(Shower.get(), kShowerLow, 0.2f);
        if (NextBtn) NextBtn->SetActive(true);
        if (BackBtn) BackBtn->SetActive(false);
        StopBackBool = true;
    } else if (page == 1 || page == 2) {
        tween::AnchorPosY(Shower.get(), kShowerHigh, 0.2f);
        if (NextBtn) NextBtn->SetActive(true);
        if (BackBtn) BackBtn->SetActive(true);
        StopNextBool = false;
        StopBackBool = false;
    } else if (page == kLastPage) {
        tween::AnchorPosY(Shower.get(), kShowerHigh, 0.2f);
        if (NextBtn) NextBtn->SetActive(false);
        if (BackBtn) BackBtn->SetActive(true);
        StopNextBool = true;
        tween::Scale(GoBtn.get(), 1.1f, 0.3f).SetDelay(2);
    }

    // The background and the button row slide left together by whole pages: page 2 puts both at
    // -1920.
    tween::AnchorPosX(Bg.get(), Val * -kPageWidth, 0.2f);
    tween::AnchorPosX(Container.get(), Val * -kPageWidth, 0.2f);
    if (GameObject* c = container(left)) c->SetActive(false);

    // Page 0 has no arrival sound.
    if (page == 3) salon::Play(ColorChange.get());
    else if (page == 1) salon::Play(BrushSound.get());
    else if (page == 2) salon::Play(StyleSound.get());
}

void MainController::GoBtn_Click() {
    // Disarmed first, so that no tool keeps working on the hair while the dress-up panel is open.
    Bool_False();
    if (GoBtn) GoBtn->gameObject()->SetActive(false);
    if (BackBtn) BackBtn->SetActive(false);
    if (NextBtn) NextBtn->SetActive(false);
    if (Container) Container->gameObject()->SetActive(false);
    if (Container2) Container2->SetActive(true);
    if (AdsC) AdsC->SetActive(true);
}

}  // namespace ws
