#pragma once
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace ws {

class GameObject;
class SpriteMeshInstance;
class SpriteRenderer;
class Text;
class Transform;
struct Sprite;
struct SpriteMesh;

// The dress-up half of the working-scene controller: its fields and button handlers, mixed into
// MainController so scene data binds them on the one controller.
class MainControllerDressUp {
public:
    virtual ~MainControllerDressUp() = default;

    using Meshes = std::vector<std::shared_ptr<SpriteMesh>>;
    using Sprites = std::vector<std::shared_ptr<Sprite>>;

    // Dresses by character: Char1_Dress is index 0's.
    Meshes Char1_Dress, Char2_Dress, Char3_Dress, Char4_Dress, Char5_Dress, Char6_Dress, Char7_Dress,
        Char8_Dress, Char9_Dress, Char10_Dress, Char11_Dress, Char12_Dress;
    Ref<SpriteMeshInstance> DressSp;  // "DressSp", found at scene start

    Sprites Caps, Glasses, Clips, Necklace;
    Sprites Ties;  // the hair tie, then the bun ring
    // One template per placed category; each shows one sprite and carries a box collider.
    Prefab Cap_Prefab, Glasses_Prefab, Clips_Prefab, Ties_Prefab;
    Ref<SpriteRenderer> NeckLaceSp;  // "NeckLaceSp", found at scene start (not in the tutorial)
    Ref<Transform> FaceObj;          // parent and anchor of placed accessories
    Ref<Transform> PlaceObj;         // anchor of "Necklace"-tagged objects

    // Current item of each category, 0..6; -1 until the first press.
    int DressCount = -1, CapCount = -1, GlassCount = -1, ClipsCount = -1, NecklaceCount = -1;
    Ref<Text> DressText, CapText, GlassText, ClipsText, NecklaceText;
    int TieCount = -1;  // 0 the hair tie, 1 the bun ring
    Ref<Text> TieText;

    int ObjCount = 0;  // accessory actions in use, given back only by a thrown-away item
    int Dresses_Count = 0, Hats_Count = 0, Glasses_Count = 0;
    Ref<GameObject> obb;  // the accessory made last

    // Button handlers. The argument is accepted and unused: every press steps to the next item.
    void DressClick();
    void Caps_Click(int i);
    void Glasses_Click(int i);
    void Clips_Click(int i);
    void Necklaces_Click(int i);
    // A hair tie or a bun ring in turn, placed like a clip and counted in the same budget.
    void Ties_Click(int i);

    // Every fifth press of a category adds its achievement progress.
    void Dressesfunc();
    void Hatsfunc();
    void Glassesfunc();

    // The dress array of a character index (null outside 0..11).
    Meshes* DressesOf(int character);

    static constexpr int kItems = 7;
    static constexpr int kTieItems = 2;
    static constexpr int kBudget = 20;
    static constexpr float kPlaceMin = 0.1f, kPlaceMax = 2.0f;
    static constexpr int kPlaceTries = 32;
    static constexpr float kPlaceMargin = 0.98f;  // a little inside the limit, clear of rounding
    static constexpr float kPulseScale = 1.1f, kPulseTime = 0.3f, kPulseDelay = 3.0f;

private:
    // Places a new accessory of the category under FaceObj; false at the budget.
    bool PlaceAccessory(const Prefab& tmpl, const Sprites& items, int& index, Text* text,
                        void (MainControllerDressUp::*counter)(), int itemCount = kItems);
    void FinishPulse();
};

}  // namespace ws
