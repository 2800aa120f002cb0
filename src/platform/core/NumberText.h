#pragma once
#include <string>
#include <string_view>

namespace ws {

// Decimal text of floating-point numbers without the locale, where the standard library's
// floating-point charconv is missing (the browser build's) as well as where it is there.

// The whole text must be a finite or infinite number as from_chars reads it: no blanks, no '+'.
bool ParseDouble(std::string_view text, double& value);
// Shortest text that reads back as the same double.
std::string ShortestText(double value);
// Shortest fixed-notation text that reads back as the same float.
std::string ShortestFixed(float value);

// The same without floating-point charconv, over the C library: what the browser build uses,
// compiled everywhere so the desktop's tests hold it to the standard library's answers.
namespace portable {
bool ParseDouble(std::string_view text, double& value);
std::string ShortestText(double value);
std::string ShortestFixed(float value);
}  // namespace portable

}  // namespace ws
