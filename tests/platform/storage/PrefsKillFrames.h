#pragma once
#include <cstdint>
#include <string>

// What the kill-test writer stores in frame `f`: a few keys of every type that only that frame
// writes, plus "last" = f. The checker knows every value from the frame number alone.
namespace ws::killtest {

inline int KeysInFrame(uint32_t f) { return 1 + static_cast<int>((f * 7u) % 23u); }

inline std::string KeyOf(uint32_t f, int j) { return "frame" + std::to_string(f) + "." + std::to_string(j); }

inline int IntOf(uint32_t f, int j) { return (j % 2 ? -1 : 1) * static_cast<int>(f * 100u + static_cast<uint32_t>(j)); }
inline float FloatOf(uint32_t f, int j) { return static_cast<float>(f) + static_cast<float>(j) / 7.0f; }
inline std::string StringOf(uint32_t f, int j) {
    return "frame " + std::to_string(f) + " item " + std::to_string(j) + std::string(static_cast<size_t>(j) * 11u, '~');
}

template <typename Store>
void WriteFrame(Store& prefs, uint32_t f) {
    for (int j = 0; j < KeysInFrame(f); ++j) {
        const std::string key = KeyOf(f, j);
        switch (j % 3) {
            case 0: prefs.SetInt(key, IntOf(f, j)); break;
            case 1: prefs.SetFloat(key, FloatOf(f, j)); break;
            default: prefs.SetString(key, StringOf(f, j)); break;
        }
    }
    prefs.SetInt("last", static_cast<int>(f));
}

// How many of frame f's keys hold exactly their values.
template <typename Store>
int CountIntact(const Store& prefs, uint32_t f) {
    int n = 0;
    for (int j = 0; j < KeysInFrame(f); ++j) {
        const std::string key = KeyOf(f, j);
        switch (j % 3) {
            case 0: n += prefs.GetInt(key, 0) == IntOf(f, j); break;
            case 1: n += prefs.GetFloat(key, -1.0f) == FloatOf(f, j); break;
            default: n += prefs.GetString(key, "") == StringOf(f, j); break;
        }
    }
    return n;
}

}  // namespace ws::killtest
