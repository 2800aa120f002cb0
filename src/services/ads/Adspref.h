#pragma once

namespace ws {

// An interstitial placement.
enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4 };

}  // namespace ws
