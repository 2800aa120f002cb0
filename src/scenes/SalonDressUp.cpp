#include <string>

#include "game/salon/HairTies.h"
#include "game/salon/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"
#include "scenes/SalonScene.h"

#include "game/flow/GameManager.h"
#include "scenes/characters/Characters.h"

namespace ws::salonscene {

namespace {

using flowbuild::UiButton;

constexpr Vec2 kPanelAt{0, -700};

MainControllerDressUp::Sprites Items(const char* kind) {
    MainControllerDressUp::Sprites out;
    for (int i = 1; i <= MainControllerDressUp::kItems; ++i)
        out.push_back(Sprite::FromAsset(std::string("art/items/") + kind + "_" + std::to_string(i) + ".png"));
    return out;
}

// A placed accessory: one picture, a box the finger can grab.
Prefab Accessory(const char* name) {
    return Prefab(name, [name](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingOrder = 45;
        go->AddComponent<BoxCollider2D>()->size = {2.2f, 1.4f};
        return go;
    });
}

}  // namespace

void BuildDressUpPanel(SalonParts& parts) {
    MainController& c = *parts.controller;
    MainController* self = &c;
    RectTransform* panel = flowbuild::UiObject("Container2", parts.canvas, kPanelAt, {1080, 520});
    auto* bg = panel->gameObject()->AddComponent<Image>();
    bg->sprite = Sprite::FromAsset("art/salon/dressup_panel.png");
    panel->gameObject()->SetActive(false);
    c.Container2 = panel->gameObject();

    struct Slot {
        const char* name;
        const char* art;
        const char* op;
        Ref<Text>* text;
        void (*call)(MainController*);  // plain functions: a member pointer to the mixin base
                                        // called through the derived class upsets UBSan's vptr check
    };
    // The panel's wells sit at x 90 ... 990 of the panel, 196 below its top; pills at 356.
    const Slot slots[6] = {
        {"Dress", "dressup_dress.png", "DressClick", &c.DressText, nullptr},
        {"Cap", "dressup_cap.png", "Caps_Click", &c.CapText, [](MainController* m) { m->Caps_Click(0); }},
        {"Glasses", "dressup_glasses.png", "Glasses_Click", &c.GlassText, [](MainController* m) { m->Glasses_Click(0); }},
        {"Clip", "dressup_clip.png", "Clips_Click", &c.ClipsText, [](MainController* m) { m->Clips_Click(0); }},
        {"Necklace", "dressup_necklace.png", "Necklaces_Click", &c.NecklaceText,
         [](MainController* m) { m->Necklaces_Click(0); }},
        {"Tie", "dressup_tie.png", "Ties_Click", &c.TieText, [](MainController* m) { m->Ties_Click(0); }},
    };
    for (int i = 0; i < 6; ++i) {
        const Slot& s = slots[i];
        const float x = -450.0f + 180.0f * static_cast<float>(i);
        Button* b = UiButton(s.name, panel, (std::string("art/salon/") + s.art).c_str(), {x, 64}, {166, 166});
        const std::string label = std::string("MainController.") + s.op;
        if (!s.call) {
            b->Bind(label, [self] { self->DressClick(); });
        } else {
            auto fn = s.call;
            b->Bind(label, 0, [self, fn] { fn(self); });
        }
        *s.text = flowbuild::UiText((std::string(s.name) + "Text").c_str(), panel, "", {x, -96}, {150, 68}, 44);
    }

    // The green tick takes the dress-up button's place at the top left once the panel opens.
    const Vec2 finishAt = kGoAt - kPanelAt;
    Button* finish = UiButton("GoBtn2", panel, "art/salon/finish_button.png", finishAt, {240, 240},
                              "MainController.GoBtn2_Click", [self] { self->GoBtn2_Click(); });
    c.GoBtn2 = finish->transform();

    // Only the animal on the chair can be dressed: its seven dresses, the other arrays stay empty
    // rather than decode 77 pictures no one sees.
    if (MainControllerDressUp::Meshes* dresses = c.DressesOf(GameManager::Instance().SelectedChar))
        *dresses = characters::Dresses(GameManager::Instance().SelectedChar);
    c.Caps = Items("cap");
    c.Glasses = Items("glasses");
    c.Clips = Items("clip");
    c.Necklace = Items("necklace");
    c.Cap_Prefab = Accessory("Cap");
    c.Glasses_Prefab = Accessory("Glasses");
    c.Clips_Prefab = Accessory("Clip");
    c.Ties = {HairTies::Picture(TieKind::Tie), HairTies::Picture(TieKind::Bun)};
    c.Ties_Prefab = Accessory("Tie");
}

}  // namespace ws::salonscene
