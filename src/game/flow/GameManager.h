#pragma once
#include <string>

namespace ws {

// The play record: which character was chosen and which scene the loading screen opens.
// One per process; never stored, so a restart begins with character 4 and no target.
class GameManager {
public:
    static GameManager& Instance();

    int SelectedChar = 4;
    std::string SceneName;

    // Tests start each run afresh, as a new process would.
    static void ResetForTests();
};

}  // namespace ws
