#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// Kept for scene data that carries it; it does nothing.
class ToastExample : public Behaviour {};

}  // namespace ws
