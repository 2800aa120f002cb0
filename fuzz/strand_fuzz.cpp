// Saved hair values come back from the store as they were left there, damaged or not: whatever
// they hold, a restored strand keeps finite values within what the tools can make.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/flow/Keys.h"
#include "game/salon/HairInit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "support/TestWorld.h"

using namespace ws;
using keys::StrandPart;

namespace {

struct Fixture {
    test::TestWorld world;
    GameObject* strand = nullptr;
    HairInit* init = nullptr;
    // The strand sits under Head and Hair because the keys written for each input name that same
    // path.
    Fixture() {
        Log::SetStderr(false);
        world.Open("Fuzz", [this] {
            GameObject* head = GameObject::Create("Head");
            GameObject* group = GameObject::Create("Hair", head->transform());
            strand = GameObject::Create("Strand01", group->transform());
            init = strand->AddComponent<HairInit>();
        });
    }
};

float TakeFloat(const uint8_t*& p, size_t& n) {
    float v = 0;
    // With fewer than four bytes left, nothing is consumed and the value is 0. An input of 10
    // bytes fills ScaleY and RotZ, leaves both positions at 0 and passes its last two bytes on as
    // text.
    if (n >= sizeof v) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        n -= sizeof v;
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and reused afterwards, so each run overwrites all six stored values
    // before restoring.
    static Fixture f;
    auto key = [](StrandPart part) { return keys::StrandKey("Head", "Hair", "Strand01", part); };
    // The bytes are copied as raw bits, so NaN, infinities and huge values reach the store as
    // well.
    Prefs::SetFloat(key(StrandPart::ScaleY), TakeFloat(data, size));
    Prefs::SetFloat(key(StrandPart::RotZ), TakeFloat(data, size));
    Prefs::SetFloat(key(StrandPart::PosX), TakeFloat(data, size));
    Prefs::SetFloat(key(StrandPart::PosY), TakeFloat(data, size));
    const std::string rest(reinterpret_cast<const char*>(data), size);
    // The first zero byte separates type from colour. Without one, the whole rest becomes the type
    // and the colour is stored empty.
    const size_t cut = rest.find('\0');
    Prefs::SetString(key(StrandPart::Type), rest.substr(0, cut));
    Prefs::SetString(key(StrandPart::Color), cut == std::string::npos ? "" : rest.substr(cut + 1));
    f.init->Restore();
    Transform* t = f.strand->transform();
    const float sy = t->localScale().y;
    if (!std::isfinite(sy) || sy < HairInit::kMinSavedScale || sy > HairInit::kMaxSavedScale) std::abort();
    if (!std::isfinite(t->localPosition().x) || !std::isfinite(t->localPosition().y)) std::abort();
    const std::string& tag = f.strand->tag();
    // Whatever type text was stored, the strand must end up with one of these three tags.
    if (tag != "Curl1" && tag != "Curl2" && tag != "Braid") std::abort();
    Log::ClearHistory();
    return 0;
}
