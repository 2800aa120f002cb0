// The parents' choices and a strand's tip colour come back from the store as they were left
// there: whatever they hold, the settings read are switches and volumes within 0..1, and a tip
// colour is taken only from six hex digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/salon/HairTip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "support/TestWorld.h"
#include "ui/ParentSettings.h"

using namespace ws;

namespace {

struct Fixture {
    test::TestWorld world;
    GameObject* strand = nullptr;
    Fixture() {
        Log::SetStderr(false);
        world.Open("Fuzz", [this] { strand = GameObject::Create("Strand01"); });
    }
};

template <class T>
T Take(const uint8_t*& p, size_t& n) {
    T v{};
    if (n >= sizeof v) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        n -= sizeof v;
    }
    return v;
}

bool SixHex(const std::string& s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    Prefs::SetInt(ParentSettings::kCalmKey, Take<int32_t>(data, size));
    Prefs::SetFloat(ParentSettings::kSoundKey, Take<float>(data, size));
    Prefs::SetFloat(ParentSettings::kMusicKey, Take<float>(data, size));
    Prefs::SetInt(ParentSettings::kVibrationKey, Take<int32_t>(data, size));
    Prefs::SetInt(ParentSettings::kBigTargetsKey, Take<int32_t>(data, size));
    const ParentSettings s = ParentSettings::Load();
    for (float v : {s.sound, s.music})
        if (!std::isfinite(v) || v < 0 || v > 1) std::abort();

    const std::string tip(reinterpret_cast<const char*>(data), size);
    Prefs::SetString("Strand01Tip_Val", tip);
    HairTip::Restore(*f.strand, "Strand01", true);
    if (HairTip::Of(*f.strand) && !SixHex(tip)) std::abort();
    Log::ClearHistory();
    return 0;
}
