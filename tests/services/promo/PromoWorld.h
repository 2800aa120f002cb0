#pragma once
// A world for the promotion handlers: scripted downloads from "http://127.0.0.1/...", settings
// that point there, the switches open, and a fresh run's class-wide state.
#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/Http.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "services/promo/GifCrossPromotionHandler_ZPK.h"
#include "services/promo/PromoLinks.h"
#include "services/promo/SelfCrossPromotionHandler.h"
#include "support/TestWorld.h"

namespace ws::test {

inline constexpr const char* kHost = "http://127.0.0.1/";

struct PromoWorld {
    PromoWorld() {
        std::string error;
        settings.Parse(R"({"applicationId": "com.whiskersalon.game", "testing": {"logOn": true},
            "links": {"loadingScreenLink": "http://127.0.0.1/promo.json", "gifAdsDropboxLink": "http://127.0.0.1/gif.json",
                      "storeAppDetails": "https://store.invalid/store/apps/details?id="}})",
                       "test", "", &error);
        Settings::SetCurrent(&settings);
        Http::SetCurrent(&http);
        UrlOpener::SetCurrent(&opener);
        PromoLinks::TestOverrides() = {true, true};
        SelfCrossPromotionHandler::ResetRunState();
        GifCrossPromotionHandler_ZPK::ResetRunState();
        // Comes last so that lines logged during this setup can't satisfy a later Logged check.
        Log::ClearHistory();
    }
    // This body runs before the members die, so the global pointers are cleared while the objects
    // they point to still exist.
    ~PromoWorld() {
        PromoLinks::TestOverrides() = {};
        UrlOpener::SetCurrent(nullptr);
        Http::SetCurrent(nullptr);
        Settings::SetCurrent(nullptr);
        GifCrossPromotionHandler_ZPK::ResetRunState();
    }

    void Serve(const std::string& name, std::string body) { http.answers[kHost + name] = {std::move(body), {}}; }
    void Fail(const std::string& name, std::string error) { http.answers[kHost + name] = {{}, std::move(error)}; }
    // Counts exact matches of the whole URL, repeats included.
    int Asked(const std::string& name) const {
        return static_cast<int>(std::count(http.asked.begin(), http.asked.end(), kHost + name));
    }
    static bool Logged(const std::string& text) {
        for (const auto& line : Log::History())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    static int LoggedCount(const std::string& text) {
        int n = 0;
        for (const auto& line : Log::History()) n += line.find(text) != std::string::npos;
        return n;
    }
    std::string File(const std::string& name) const { return DataFolder::Root() + "/" + name; }

    // A descriptor of `ids` with icons "<prefix><i>.<ext>".
    static std::string Descriptor(int version, std::initializer_list<const char*> ids, const char* ext = "png") {
        // Descriptor(1, {"com.a"}) gives version 1 and one entry titled "App 0" with icon
        // "i0.png". The ids go in unescaped, so they must not contain quotes or backslashes.
        std::string s = "{\"Version\": " + std::to_string(version) + ", \"AppsList-Android\": [";
        int i = 0;
        for (const char* id : ids) {
            s += std::string(i ? "," : "") + "{\"AppTitle\": \"App " + std::to_string(i) + "\", \"IconUrl\": \"i" +
                 std::to_string(i) + "." + ext + "\", \"Id\": \"" + id + "\"}";
            ++i;
        }
        return s + "]}";
    }
    static std::string Png(int w = 4, int h = 3) { return Texture(w, h).EncodeToPNG(); }

    Settings settings;
    ScriptedHttp http;
    RecordingUrlOpener opener;
    // Declared last, so it is destroyed first: the engine goes while the settings, downloads and
    // opener are still alive.
    TestWorld world;
};

}  // namespace ws::test
