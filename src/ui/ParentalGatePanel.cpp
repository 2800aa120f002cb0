/*
 * Builds the hold-to-pass panel in code and returns the ParentalGate sitting on its root. Between
 * BeginBuild and EndBuild it makes the root with canvas and gate, then adds the backdrop, card,
 * texts, ring, hold button and cross as children. The gate gets the ring directly through its Ring
 * field, and the bindings on the button and cross call back into the gate, so neither side looks
 * the other up by name.
 */
#include "ui/ParentalGatePanel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ParentalGate.h"

namespace ws {

namespace {

constexpr Color kPlum{0x4A / 255.0f, 0x2C / 255.0f, 0x4F / 255.0f, 1};

RectTransform* Node(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    auto* rt = GameObject::CreateWith<RectTransform>(name, parent)->GetTransform<RectTransform>();
    rt->Place(pos, size);
    return rt;
}

// A null asset leaves the sprite unset, as for the backdrop, which is only a colour. The last
// argument decides whether the picture is a raycast target.
Image* Picture(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size, bool catches) {
    auto* img = Node(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    if (asset) img->sprite = Sprite::FromAsset(asset);
    img->raycastTarget = catches;
    return img;
}

// Texts are no raycast targets, so a press on the wording is not caught by it.
Text* Words(const char* name, Transform* parent, const char* text, Vec2 pos, Vec2 size, int fontSize) {
    auto* t = Node(name, parent, pos, size)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->color = kPlum;
    t->raycastTarget = false;
    return t;
}

}  // namespace

ParentalGate* BuildParentalGatePanel() {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = GameObject::CreateWith<RectTransform>("ParentalGate");
    root->AddComponent<Canvas>()->sortingOrder = ParentalGate::kSortingOrder;
    auto* rt = root->GetTransform<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({1080, 1920});
    auto* gate = root->AddComponent<ParentalGate>();

    // The backdrop takes every touch, so nothing of the screen beneath reacts while it is open.
    Image* dim = Picture("GateDim", rt, nullptr, {0, 0}, {1080, 1920}, true);
    dim->gameObject()->GetTransform<RectTransform>()->Stretch();
    dim->color = {0.16f, 0.08f, 0.2f, 0.6f};

    Picture("GateCard", rt, "art/menu/panel_gate.png", {0, 40}, {900, 900}, true);
    Words("GateTitle", rt, "For grown-ups", {0, 240}, {760, 90}, 64);
    Words("GateHint", rt, "Press and hold the button for 3 seconds to go on.", {0, 120}, {740, 150}, 44);

    // The ring shares the button's centre and is larger, 360 against 300, so a rim of 30 units
    // shows around it. It catches no touches, leaving presses to the button.
    Image* ring = Picture("GateRing", rt, "art/menu/gate_ring.png", {0, -175}, {360, 360}, false);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 0;
    gate->Ring = ring;

    Image* hold = Picture("GateHold", rt, "art/menu/btn_hold.png", {0, -175}, {300, 300}, true);
    // The bindings capture the gate as a raw pointer. It lives on the root above these children;
    // if it moves elsewhere, it must still outlive them.
    auto* binding = hold->gameObject()->AddComponent<PointerBinding>();
    binding->Bind(PointerEvent::Down, "ParentalGate.HoldDown", [gate] { gate->HoldDown(); });
    binding->Bind(PointerEvent::Up, "ParentalGate.HoldUp", [gate] { gate->HoldUp(); });
    // Leaving the button ends the hold exactly as lifting the finger does.
    binding->Bind(PointerEvent::Exit, "ParentalGate.HoldUp", [gate] { gate->HoldUp(); });

    Image* cross = Picture("GateClose", rt, "art/menu/btn_close.png", {370, 340}, {130, 130}, true);
    auto* close = cross->gameObject()->AddComponent<Button>();
    close->targetGraphic = cross;
    close->Bind("ParentalGate.Close_Click", [gate] { gate->Close_Click(); });
    engine.EndBuild();
    return gate;
}

}  // namespace ws
