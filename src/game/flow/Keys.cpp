/*
 * Turns typed keys into preference store calls and builds the composite keys made from names. A
 * Get without an argument passes the key's own default, while the overloads with a fallback ignore
 * that default. The builder functions only return text; reading or writing the store with it is up
 * to the caller.
 */
#include "game/flow/Keys.h"

#include "platform/storage/Preferences.h"

namespace ws::keys {

int IntKey::Get() const { return Prefs::GetInt(name, defaultValue); }
int IntKey::Get(int fallback) const { return Prefs::GetInt(name, fallback); }
void IntKey::Set(int value) const { Prefs::SetInt(name, value); }
bool IntKey::Exists() const { return Prefs::HasKey(name); }

float FloatKey::Get() const { return Prefs::GetFloat(name, defaultValue); }
void FloatKey::Set(float value) const { Prefs::SetFloat(name, value); }
bool FloatKey::Exists() const { return Prefs::HasKey(name); }

std::string StringKey::Get() const { return Prefs::GetString(name, defaultValue); }
std::string StringKey::Get(const std::string& fallback) const { return Prefs::GetString(name, fallback); }
void StringKey::Set(std::string_view value) const { Prefs::SetString(name, value); }
bool StringKey::Exists() const { return Prefs::HasKey(name); }

std::string LockKey(std::string_view lockName, LockPart part) {
    std::string k(lockName);
    // A lock named "Hat" counts its videos under "HatV" and keeps its open flag under plain "Hat".
    if (part == LockPart::Videos) k += 'V';
    return k;
}

std::string StrandKey(std::string_view grandparent, std::string_view parent, std::string_view strand,
                      StrandPart part) {
    // Indexed by StrandPart, so the order must match the enum, or a value would land under another
    // part's key.
    static constexpr const char* kSuffix[] = {"Scale_YVal", "Rot_ZVal", "Pos_XVal",
                                              "Pos_YVal",   "Color_Val", "Type_Val"};
    std::string k;
    // The 10 is the length of the longest suffix, "Scale_YVal".
    k.reserve(grandparent.size() + parent.size() + strand.size() + 10);
    k.append(grandparent).append(parent).append(strand).append(kSuffix[static_cast<int>(part)]);
    return k;
}

std::string AchievementKey(std::string_view keyOrName, AchievementPart part) {
    switch (part) {
        case AchievementPart::Unlock: return std::string(keyOrName) + "unlock";
        case AchievementPart::Claimed: return "is" + std::string(keyOrName);
        case AchievementPart::Progress: break;
    }
    // Progress is stored under the bare key, with nothing added.
    return std::string(keyOrName);
}

}  // namespace ws::keys
