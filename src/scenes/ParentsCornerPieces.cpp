/*
 * Builds the grown-ups' settings: a button on the menu canvas and a full-size panel with five
 * labelled rows, three of them toggles and two of them sliders. One ParentsCorner component
 * receives every tap and drag through member function pointers, and gets back the images and
 * tracks it needs to show the current values. The rows are laid out by hand, so a label and its
 * control match only because both are given the same y.
 */
#include "scenes/ParentsCornerPieces.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"
#include "ui/ParentsCorner.h"

namespace ws {

namespace {

using namespace flowbuild;

// Both are offsets from the card's centre, shared by all rows. A 240-wide toggle spans 80 to 320,
// well inside the card's half width of 500.
constexpr float kLabelX = -170, kControlX = 200;

void Label(Transform* panel, const char* name, const char* text, float y) {
    Text* t = UiText(name, panel, text, {kLabelX, y}, {420, 120}, 54);
    t->color = kPlum;
}

// Returns the button's image, not the button, because the caller keeps it to change the picture.
// It starts as the tick until a sprite is assigned.
Image* Toggle(ParentsCorner* c, Transform* panel, const char* name, float y, const char* op,
              void (ParentsCorner::*fn)()) {
    Button* b = UiButton(name, panel, "art/menu/btn_yes.png", {kControlX, y}, {240, 130}, op, [c, fn] { (c->*fn)(); });
    return b->gameObject()->GetComponent<Image>();
}

// A track that takes the finger where it presses and as it drags, with a fill to the value.
Image* Slider(ParentsCorner* c, Transform* panel, const char* name, float y, const char* op,
              void (ParentsCorner::*fn)(), Ref<RectTransform>& bar) {
    // The fill is the same size as the track and lies exactly over it, so a filled part lines up
    // with the finger's place on the track.
    RectTransform* track = UiObject(name, panel, {kControlX, y}, {360, 90});
    auto* back = track->gameObject()->AddComponent<Image>();
    back->color = Color::FromBytes(0xE6, 0xDC, 0xF0);
    back->raycastTarget = true;
    RectTransform* fillRt = UiObject((std::string(name) + "Fill").c_str(), track, {0, 0}, {360, 90});
    auto* fill = fillRt->gameObject()->AddComponent<Image>();
    fill->color = Color::FromBytes(0x9B, 0x7F, 0xCB);
    fill->type = Image::Type::Filled;
    // Presses have to land on the track, which carries the pointer binding, so the fill above it
    // must let them through.
    fill->raycastTarget = false;
    auto* events = track->gameObject()->AddComponent<PointerBinding>();
    // Press and drag run the same handler, so a single tap sets a value just as a drag does. The
    // handler gets no position; the track is handed out through `bar` for that side of the work.
    events->Bind(PointerEvent::Down, op, [c, fn] { (c->*fn)(); });
    events->Bind(PointerEvent::Drag, op, [c, fn] { (c->*fn)(); });
    bar = track;
    return fill;
}

}  // namespace

ParentsCorner* AddParentsCorner(RectTransform* canvas) {
    // The component sits on its own object, outside the panel, so it stays active while the panel
    // is hidden and the menu button can still reach it.
    GameObject* holder = GameObject::Create("ParentsCorner");
    auto* c = holder->AddComponent<ParentsCorner>();
    UiButton("ParentsBtn", canvas, "art/menu/btn_parents.png", {420, 850}, {160, 160}, "ParentsCorner.ParentsClick",
             [c] { c->ParentsClick(); });

    // The panel covers the menu and takes every touch while open.
    RectTransform* cover = UiObject("ParentsPanel", canvas, {0, 0}, {1080, 1920});
    auto* shade = cover->gameObject()->AddComponent<Image>();
    shade->color = {0, 0, 0, 0.45f};
    shade->raycastTarget = true;
    Transform* panel = UiImage("ParentsCard", cover, "art/menu/panel_gate.png", {0, 0}, {1000, 1300})->transform();
    Text* title = UiText("ParentsTitle", panel, "For grown-ups", {0, 380}, {800, 110}, 60);
    title->color = kPlum;
    // Rows are 160 apart, from 240 down to -400. A toggle is 130 high, which leaves 30 units
    // between neighbouring rows. A new row needs its y both here and in the control below.
    Label(panel, "CalmLabel", "Calm mode", 240);
    Label(panel, "SoundLabel", "Sounds", 80);
    Label(panel, "MusicLabel", "Music", -80);
    Label(panel, "VibrationLabel", "Vibration", -240);
    Label(panel, "BigLabel", "Big buttons", -400);
    c->CalmImg = Toggle(c, panel, "CalmBtn", 240, "ParentsCorner.Calm_Click", &ParentsCorner::Calm_Click);
    c->SoundFill = Slider(c, panel, "SoundBar", 80, "ParentsCorner.Sound_Slide", &ParentsCorner::Sound_Slide, c->SoundBar);
    c->MusicFill = Slider(c, panel, "MusicBar", -80, "ParentsCorner.Music_Slide", &ParentsCorner::Music_Slide, c->MusicBar);
    c->VibrationImg = Toggle(c, panel, "VibrationBtn", -240, "ParentsCorner.Vibration_Click", &ParentsCorner::Vibration_Click);
    c->BigImg = Toggle(c, panel, "BigBtn", -400, "ParentsCorner.BigTargets_Click", &ParentsCorner::BigTargets_Click);
    UiButton("ParentsClose", panel, "art/menu/btn_close.png", {400, 500}, {160, 160}, "ParentsCorner.Close_Click",
             [c] { c->Close_Click(); });
    // The same picture the toggles are built with, so a toggle that is on looks no different once
    // this sprite is assigned.
    c->OnSprite = Sprite::FromAsset("art/menu/btn_yes.png");
    c->OffSprite = Sprite::FromAsset("art/menu/btn_no.png");
    c->Panel = cover->gameObject();
    return c;
}

}  // namespace ws
