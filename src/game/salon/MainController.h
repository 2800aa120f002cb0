#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/salon/MainControllerDressUp.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace ws {

class Animator;
class AudioSource;
class GameObject;
class ParticleSystem;
class RectTransform;
class Transform;
struct SpriteMesh;

// The one controller of the salon (and of its tutorial): shows the chosen character, owns the
// sliding tool panel and arms exactly one tool at a time. Strands, the follower and the
// draggable items read its flags through `instance` every frame or physics step.
class MainController : public Behaviour, public MainControllerDressUp {
public:
    static Ref<MainController> instance;  // the last one created wins

    // --- character
    std::vector<GameObject*> All_Char;  // by character index; only the chosen one is switched on
    int SelectedChar = 0;
    Ref<GameObject> All_Hairs;  // the chosen character's hair group, found by name at start
    std::vector<std::string> AnimName;  // reaction triggers of the character's animator

    // --- tool flags
    bool Shampo_Bool = false;
    bool Shower_Bool = false;
    bool Blower_bool = false;
    bool ScissorBool = false;
    bool TrimmBool = false;
    bool Comb_bool = false;
    bool combWork = false;
    bool Grower_bool = false;
    bool Curl1_bool = false;
    bool Curl2_bool = false;
    bool Braid_bool = false;
    bool Straight_bool = false;
    bool Color_Bool = false;

    // --- shared hair data
    std::vector<std::shared_ptr<SpriteMesh>> Curl1_Sp, Curl2_Sp, Braid_Sp;
    std::vector<Color> HairColors;
    int HairColor_Selected = 0;
    Prefab Foam;                       // one foam blob
    std::vector<Ref<GameObject>> AllFoams;  // live foams
    bool hairbool = false;             // foam clearing armed
    Ref<ParticleSystem> Cutting_Particle;

    // --- tool panel
    float Val = 0;  // page 0..3
    Ref<RectTransform> Bg, Container;
    std::vector<GameObject*> AllBtns_Cont;  // one container per page
    Ref<GameObject> NextBtn, BackBtn;
    bool StopNextBool = false, StopBackBool = false;
    Ref<RectTransform> Shower;  // the shower's dock, lowered on page 0 only
    std::vector<Ref<Animator>> AnimBtns, AnimColors;
    Ref<Transform> GoBtn;
    Ref<GameObject> Container2;  // dress-up panel
    Ref<Transform> GoBtn2;
    Ref<GameObject> AdsC;
    Ref<GameObject> charParent;  // "CharParent"

    // --- sounds: page arrivals, then tools
    Ref<AudioSource> BrushSound, StyleSound, ColorChange;
    Ref<AudioSource> TrimmerSound, SpraySound, ToolsSound, GrowerSound, DryerSound, ShowerSound,
        ShampooSound, ScissorSound, CombSound, LoveWater;

    // --- counters
    int SoundCount = 0;
    int Tools_Count = 0;
    int Colors_Count = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A strand was combed this physics step: the comb sound lasts as long as such contact.
    void CombTouched();
    // Contact older than this has ended (a few steps, so the step-less frames between do not count).
    static constexpr float kCombContactGap = 0.07f;

    // Disarms every tool, stops the tool sounds (not the comb's) and the hair shake.
    void Bool_False();

    // Button handlers.
    void NextArrow();
    void BackArrow();
    void Shampoo_Click();
    void Dryer_Click();
    void Scissor_Click();
    void Comb_Click();
    void Grower_Click();
    void Trimmer_Click();
    void Braid_Click();
    void Curl1_Click();
    void Curl2_Click();
    void Straightner_Click();
    void Colors_Click(int i);
    void GoBtn_Click();
    void GoBtn2_Click();

    // Every third call makes the character react; re-arms the foam clearing.
    void Soundfunc();
    void Toolsfunc();
    void Colorsfunc();
    void CharAnim();

    // The character shown (All_Char[SelectedChar]), or null.
    GameObject* Character() const;

    // Page panel numbers.
    static constexpr float kPageWidth = 960;
    static constexpr float kShowerLow = 681;
    static constexpr float kShowerHigh = 1200;
    static constexpr int kLastPage = 3;

private:
    void PageChanged(int left);
    void ArmButtonAnim();
    void StopToolSounds();
    void StopCombSound();
    float combTouchedAt_ = -1;
};

}  // namespace ws
