#pragma once
#include <string>

namespace ws {

// JSON of every object of every loaded scene in tree order, numbers rounded to 4 decimals so
// that two runs of the same script give the same bytes.
std::string DumpScenes();
// "RRGGBBAA" of a colour, each channel rounded to a byte.
std::string ColorHex(float r, float g, float b, float a);

}  // namespace ws
