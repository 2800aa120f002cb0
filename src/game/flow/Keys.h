#pragma once
#include <string>
#include <string_view>

namespace ws {

// Every key the game keeps in the preferences store, with its type and the default its readers
// pass. Readers and writers go through these, never through a spelled-out string.
namespace keys {

struct IntKey {
    const char* name;
    int defaultValue;
    int Get() const;
    // For keys whose default is a field of the reader (the ad settings holder's).
    int Get(int fallback) const;
    void Set(int value) const;
    bool Exists() const;
};

struct FloatKey {
    const char* name;
    float defaultValue;
    float Get() const;
    void Set(float value) const;
    bool Exists() const;
};

struct StringKey {
    const char* name;
    const char* defaultValue;
    std::string Get() const;
    std::string Get(const std::string& fallback) const;
    void Set(std::string_view value) const;
    bool Exists() const;
};

// --- flow and salon
inline constexpr IntKey Firs{"Firs", 0};        // 1 once the tutorial has been entered
inline constexpr IntKey Bronze{"Bronze", 0};    // trophy counters
inline constexpr IntKey Golden{"Golden", 0};
inline constexpr IntKey Crystal{"Crystal", 0};
// --- one-time new badges of the characters earned by achievements
inline constexpr IntKey Pandaa{"pandaa", 0};
inline constexpr IntKey Llaa{"llaa", 0};
inline constexpr IntKey Hiipp{"hiipp", 0};
// --- menu and dialogs
inline constexpr IntKey PrivacyLock{"Privacy_Lock", 0};
inline constexpr IntKey PrivacyPolicy{"PrivacyPolicy", 0};
inline constexpr IntKey Privacy{"privacy", 0};  // written, never read
inline constexpr IntKey RateUs{"rateus", 0};
inline constexpr IntKey AppRate{"AppRate", 0};
inline constexpr IntKey RatePopupCount{"ratePopupCount", 1};
// --- ad settings (defaults are the holder's fields where its readers say so)
inline constexpr StringKey StartDate{"StartDate", ""};
inline constexpr IntKey UpdateCounter{"updateCounter", 0};
inline constexpr IntKey PauseAdsSequence{"pause_ads_sequence", 0};
inline constexpr IntKey MenuAdsSequence{"menu_ads_sequence", 0};
inline constexpr IntKey SelectionAdsSequence{"selection_ads_sequence", 0};
inline constexpr IntKey GameEndAdsSequence{"gameEnd_ads_sequence", 0};
inline constexpr IntKey RewardedAdsSequence{"rewarded_ads_sequence", 0};
inline constexpr IntKey ShowBanner{"show_banner", 0};
inline constexpr IntKey BannerType{"banner_type", 0};
inline constexpr IntKey ShowCB{"Show_CB", 0};
inline constexpr StringKey AdmobBanner{"admobBanner", ""};
inline constexpr StringKey AdmobInterstial{"admobInterstial", ""};
inline constexpr StringKey AdmobRewarded{"admobRewarded", ""};
inline constexpr StringKey VireoId{"vireoId", ""};
inline constexpr StringKey LovinID{"LovinID", ""};

// --- keys built from names
// A lock overlay's keys: its own name (open for good, int 0) or name + "V" (videos watched, int 0).
enum class LockPart { Open, Videos };
std::string LockKey(std::string_view lockName, LockPart part);

// A strand's saved state: grandparent, parent and strand names run together, then the value's
// suffix. Floats default to 0, strings to empty; PosY's presence means a state was saved.
enum class StrandPart { ScaleY, RotZ, PosX, PosY, Color, Type };
std::string StrandKey(std::string_view grandparent, std::string_view parent, std::string_view strand,
                      StrandPart part);

// An achievement's keys: its Key (progress, float 0), Key + "unlock" (notified, int 0), and
// "is" + its Name (claimed, int 0).
enum class AchievementPart { Progress, Unlock, Claimed };
std::string AchievementKey(std::string_view keyOrName, AchievementPart part);

// The achievement keys game screens report progress under.
inline constexpr const char* kAllTools = "All Tools";
inline constexpr const char* kHairColors = "Hair Colors";
inline constexpr const char* kAllDresses = "All Dresses";
inline constexpr const char* kAllHats = "All Hats";
inline constexpr const char* kAllGlasses = "All Glasses";
inline constexpr const char* kNewHairStyles = "New HairStyles";
inline constexpr const char* kSharePhotos = "Share Photos";
inline constexpr const char* kGameWin = "Game Win";
inline constexpr const char* kGoldFree = "GoldFree";

}  // namespace keys
}  // namespace ws
