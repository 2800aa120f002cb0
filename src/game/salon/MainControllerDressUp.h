#pragma once

namespace ws {

// The dress-up half of the working-scene controller: its fields and button handlers, mixed into
// MainController so scene data binds them on the one controller.
class MainControllerDressUp {
public:
    virtual ~MainControllerDressUp() = default;
};

}  // namespace ws
