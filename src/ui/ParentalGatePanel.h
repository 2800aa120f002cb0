#pragma once

namespace ws {

class ParentalGate;

// Builds the check's panel as a root of the active scene: its own canvas above every other,
// a dimmed backdrop that takes every touch, the card with the grown-up text, the hold button
// ("GateHold", with its ring) and the cross ("GateClose").
ParentalGate* BuildParentalGatePanel();

}  // namespace ws
