#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ws {

// The one assets folder that every kind of asset is looked up in: pictures, sounds, fonts,
// settings and content files. Names are relative to it ("sounds/click1.ogg"); an absolute name
// stands as it is. The folder is the program's, never the working folder's, so a game started
// from anywhere finds its assets. Safe to read from loader threads.
namespace Assets {
void SetRoot(std::string dir);  // "assets" until set
std::string Root();
std::string Path(std::string_view name);
// Changes with every SetRoot: caches of lookups made under an older root drop them.
uint64_t Generation();
}  // namespace Assets

}  // namespace ws
