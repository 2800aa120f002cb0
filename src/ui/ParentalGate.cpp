/*
 * Holds an action back until a press has lasted kHoldSeconds without a break. Ask stores the
 * action in the panel tracked by g_shown, and Update adds up the time between HoldDown and HoldUp.
 * Pass then runs the action, while Close_Click drops it.
 */
#include "ui/ParentalGate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/BackKeyHandler.h"
#include "platform/ui/Image.h"
#include "ui/ParentalGatePanel.h"

namespace ws {

namespace {
Ref<ParentalGate> g_shown;
}

void ParentalGate::Ask(std::function<void()> onPass) {
    // The screens' back key closes the check before it touches anything of theirs.
    BackKeyHandler::SetInterceptor(&ParentalGate::CloseShown);
    // A second Ask while the panel is open reuses it: the new action replaces the old one, which
    // never runs, and the hold starts over.
    ParentalGate* gate = Shown();
    if (!gate) gate = BuildParentalGatePanel();
    gate->onPass_ = std::move(onPass);
    gate->holding_ = false;
    gate->held_ = 0;
    if (gate->Ring) gate->Ring->fillAmount = 0;
    g_shown = gate;
    Log::Info("ParentalGate: asked");
}

ParentalGate* ParentalGate::Shown() {
    ParentalGate* g = g_shown.get();
    // A hidden panel counts as not shown, so one that is on its way out is not reused.
    return g && g->gameObject()->activeInHierarchy() ? g : nullptr;
}

bool ParentalGate::CloseShown() {
    ParentalGate* g = Shown();
    if (!g) return false;
    g->Close_Click();
    return true;
}

void ParentalGate::HoldDown() {
    holding_ = true;
    held_ = 0;
}

void ParentalGate::HoldUp() {
    holding_ = false;
    held_ = 0;
    if (Ring) Ring->fillAmount = 0;
}

void ParentalGate::Update() {
    if (!holding_) return;
    held_ += Time::deltaTime();
    if (Ring) Ring->fillAmount = held_ >= kHoldSeconds ? 1.0f : held_ / kHoldSeconds;
    if (held_ >= kHoldSeconds) Pass();
}

void ParentalGate::Pass() {
    // The panel goes first: the action may load a scene or open another panel.
    auto action = std::move(onPass_);
    onPass_ = nullptr;
    holding_ = false;
    Log::Info("ParentalGate: passed");
    GameObject::Destroy(gameObject());
    gameObject()->SetActive(false);
    // Runs from the local copy, so it does not depend on the panel, and an Ask made inside it
    // builds a new one.
    if (action) action();
}

void ParentalGate::Close_Click() {
    onPass_ = nullptr;
    holding_ = false;
    Log::Info("ParentalGate: closed");
    gameObject()->SetActive(false);
    GameObject::Destroy(gameObject());
}

void ParentalGate::OnDestroy() {
    // A newer panel may already be tracked here, so an old one clears only its own entry.
    if (g_shown.get() == this) g_shown = nullptr;
}

}  // namespace ws
