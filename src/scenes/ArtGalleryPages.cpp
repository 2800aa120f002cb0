/*
 * Defines the gallery's pages and lays one out as a grid of labelled pictures. AllPages joins
 * fixed lists of asset names with pages read from JSON files, and a challenge page also carries a
 * closure that draws its difference circles. LayOut loads a page's sprites, searches for a scale
 * with repeated trial runs of Pack, then builds the cells from the positions the last run left and
 * calls the closure on each loaded picture. Missing art or data is shown or logged rather than
 * stopping the gallery.
 */
#include <cmath>
#include "scenes/ArtGalleryPages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ws::gallery {
namespace {

// Turns folder and stems into asset paths: "menu" with "btn_no" gives "art/menu/btn_no.png". The
// label stays empty, so LayOut writes the stem.
std::vector<Entry> In(const std::string& folder, std::initializer_list<const char*> stems) {
    std::vector<Entry> out;
    for (const char* s : stems) out.push_back({"art/" + folder + "/" + s + ".png", {}});
    return out;
}

std::vector<Entry> Join(std::initializer_list<std::vector<Entry>> parts) {
    std::vector<Entry> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::optional<nlohmann::json> ReadJson(const std::string& asset) {
    const std::string path = TextureCache::Root() + "/" + asset;
    auto text = Files::Read(path, size_t{4} << 20);
    if (!text) {
        Log::Error("Missing asset: " + path);
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which is tested next.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Damaged data file (not JSON): " + path);
        return std::nullopt;
    }
    return j;
}

// Typed look-ups that give an empty value for a key of the wrong type rather than throwing.
std::string StrOf(const nlohmann::json& o, const char* key) {
    if (!o.is_object()) return {};
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float NumOf(const nlohmann::json& o, const char* key) {
    if (!o.is_object()) return 0;
    auto it = o.find(key);
    const float v = it != o.end() && it->is_number() ? it->get<float>() : 0.0f;
    // A number beyond float's range, such as 1e300, turns infinite in the conversion; it becomes 0
    // here so that it cannot spoil positions and sizes.
    return std::isfinite(v) ? v : 0.0f;
}

// Returns a reference, either into `o` or to the static empty array, so `o` must outlive its use.
// Callers can loop over the result without checking whether the key was there.
const nlohmann::json& ArrayOf(const nlohmann::json& o, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!o.is_object()) return empty;
    auto it = o.find(key);
    return it != o.end() && it->is_array() ? *it : empty;
}

// When the palette cannot be read the page still appears, with its title and no pictures.
// ChallengePages in the same case adds no pages at all.
std::vector<PageDef> PalettePage() {
    PageDef page{"Salon: dye palette", {}, {}};
    if (auto j = ReadJson("art/salon/palette.json")) {
        for (const auto& c : ArrayOf(*j, "colors"))
            page.entries.push_back({"art/salon/" + StrOf(c, "image"), StrOf(c, "name") + " #" + StrOf(c, "rgb")});
    }
    return {page};
}

// The two pictures of each challenge, with the six difference circles on both.
std::vector<PageDef> ChallengePages() {
    std::vector<PageDef> pages;
    auto j = ReadJson("art/minigame/challenges.json");
    if (!j) return pages;
    int n = 0;
    for (const auto& ch : ArrayOf(*j, "challenges")) {
        ++n;
        PageDef page;
        page.title = "Mini-game " + std::to_string(n) + ": " + StrOf(ch, "name") + " (six differences)";
        page.entries = {{"art/minigame/" + StrOf(ch, "first"), {}}, {"art/minigame/" + StrOf(ch, "second"), {}}};
        std::vector<Vec3> spots;
        for (const auto& d : ArrayOf(ch, "differences")) spots.push_back({NumOf(d, "x"), NumOf(d, "y"), NumOf(d, "r")});
        // Runs later, from LayOut, when the JSON is long gone, so it owns a copy of the spots. It
        // ignores the index, and so both pictures get the same marks.
        page.decorate = [spots](size_t, RectTransform* image, float scale) {
            auto mark = Sprite::FromAsset("art/minigame/spot_mark.png");
            for (size_t i = 0; i < spots.size(); ++i) {
                GameObject* go = GameObject::CreateWith<RectTransform>("Spot" + std::to_string(i + 1), image);
                // z holds the radius in picture pixels. A spot at x 100, y 50 with radius 30 on a
                // page at scale 0.5 is placed at 50, -25 with a diameter of 30.
                const float d = 2 * spots[i].z * scale;
                // Picture pixels run from the top-left corner, y down.
                go->GetTransform<RectTransform>()->Place({spots[i].x * scale, -spots[i].y * scale}, {d, d}, {0, 1});
                auto* ring = go->AddComponent<Image>();
                ring->sprite = mark;
                ring->raycastTarget = false;
                GameObject* num = GameObject::CreateWith<RectTransform>("Number", go->GetTransform<RectTransform>());
                num->GetTransform<RectTransform>()->Place({0, 0}, {d, d});
                auto* t = num->AddComponent<Text>();
                t->SetFontSize(40);
                t->SetText(std::to_string(i + 1));
                t->color = {0.29f, 0.17f, 0.31f, 1};
                t->raycastTarget = false;
            }
        };
        pages.push_back(std::move(page));
    }
    return pages;
}

// Each slug gives its off picture and then its on picture, so the two states stand next to each
// other in the page's order.
std::vector<Entry> AchievementIcons() {
    std::vector<Entry> out;
    for (const char* slug : {"all_tools", "hair_colors", "all_dresses", "all_hats", "all_glasses", "new_hairstyles",
                             "share_photos", "game_win", "goldfree"}) {
        out.push_back({std::string("art/achievements/") + slug + "_off.png", {}});
        out.push_back({std::string("art/achievements/") + slug + "_on.png", {}});
    }
    return out;
}

std::vector<Entry> CharacterIcons() {
    std::vector<Entry> out;
    for (const char* a : {"cat", "cow", "dog", "elephant", "fox", "hipo", "llama", "mouse", "panda", "squirrel", "tiger",
                          "unicorn"})
        out.push_back({std::string("art/characters/icons/") + a + ".png", {}});
    return out;
}

// In canvas units, and not scaled with the pictures: the strip under each picture for its label,
// the gap between cells and between rows, and the least cell width, which leaves a tiny picture
// room for its text.
constexpr float kLabelH = 58, kGap = 18, kMinCellW = 230;

// LayOut sets the size once; each run of Pack overwrites cell and centre.
struct Placed {
    Vec2 size;      // the picture's pixels
    Vec2 cell;      // at the page's scale, label included
    Vec2 centre;    // of the cell, from the area's centre
};

// Rows at scale s; false when they do not fit the area.
bool Pack(std::vector<Placed>& items, float s, Vec2 area) {
    float y = area.y * 0.5f, rowH = 0, rowW = 0;
    size_t rowStart = 0;
    // Centres can only be set once a row is complete, because they depend on its full width and on
    // its tallest cell. Cells hang from the middle of the row height, so shorter ones are centred
    // in it.
    auto closeRow = [&](size_t end) {
        float x = -rowW * 0.5f;
        for (size_t i = rowStart; i < end; ++i) {
            items[i].centre = {x + items[i].cell.x * 0.5f, y - rowH * 0.5f};
            x += items[i].cell.x + kGap;
        }
        y -= rowH + kGap;
        rowStart = end;
        rowW = rowH = 0;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        Placed& p = items[i];
        p.cell = {std::max(p.size.x * s, kMinCellW), p.size.y * s + kLabelH};
        // Such a cell would not fit even alone in a row. The centres are then left unfinished, so
        // they must not be used after a false result.
        if (p.cell.x > area.x) return false;
        // The first cell of a row has no gap before it; a row width of 0 marks that case.
        const float w = rowW > 0 ? rowW + kGap + p.cell.x : p.cell.x;
        if (w > area.x) {
            // Closes the row before item i, which then starts the next one. This has to come
            // before the rowH update below, or the height of item i would count for the old row.
            closeRow(i);
            rowW = p.cell.x;
        } else {
            rowW = w;
        }
        rowH = std::max(rowH, p.cell.y);
    }
    closeRow(items.size());
    // closeRow also takes off a gap after the last row; it is added back, since nothing follows
    // that row. An empty list passes.
    return y + kGap >= -area.y * 0.5f;
}

// Made on first use and then shared by all cells; the static keeps it for the rest of the run.
std::shared_ptr<Sprite> Checker() {
    static std::shared_ptr<Sprite> sprite = [] {
        constexpr int kSize = 256, kSquare = 16;
        auto tex = std::make_shared<Texture>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Squares alternate by the parity of column plus row: pixel 20, 5 is in column 1,
                // row 0, and the odd sum makes it dark.
                const bool dark = ((x / kSquare) + (y / kSquare)) % 2 == 1;
                // Four bytes a pixel, row after row.
                uint8_t* px = &tex->pixels()[(static_cast<size_t>(y) * kSize + x) * 4];
                px[0] = dark ? 150 : 196;
                px[1] = dark ? 154 : 200;
                px[2] = dark ? 170 : 214;
                px[3] = 255;
            }
        tex->Apply();
        tex->SetName("gallery checker");
        return Sprite::Create(tex);
    }();
    return sprite;
}

RectTransform* Child(const std::string& name, RectTransform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = go->GetTransform<RectTransform>();
    rt->Place(pos, size);
    return rt;
}

}  // namespace

// The order here is the page order and gives the page numbers. The lists are split in three so
// that the palette and challenge pages fall between the fixed ones; if the challenge file cannot
// be read, the pages after it move up.
std::vector<PageDef> AllPages() {
    std::vector<PageDef> pages = {
        {"Splash backdrops", In("splash", {"backdrop", "loading_backdrop"}), {}},
        {"Splash and loading", In("splash", {"logo", "promo_frame", "loading_bar_frame", "loading_bar_fill", "tap_play", "tap_hand"}), {}},
        {"Menu and selection backdrops", Join({In("menu", {"backdrop"}), In("selection", {"backdrop"})}), {}},
        {"Menu buttons", In("menu", {"btn_play", "btn_sound_on", "btn_sound_off", "btn_rate", "btn_privacy", "btn_more_games",
                                     "btn_yes", "btn_no", "btn_later", "btn_rate_now", "btn_visit", "btn_close"}), {}},
        {"Menu dialogs", In("menu", {"panel_consent", "panel_exit", "panel_gdpr", "panel_privacy", "panel_rate_us"}), {}},
        {"Selection", In("selection", {"arrow_left", "arrow_right", "badge_new", "btn_minigame", "btn_video", "lock_overlay",
                                       "cat_character", "cat_tools", "cat_items", "cat_dresses", "cat_colours"}), {}},
        {"Selection panels", In("selection", {"set_card", "lock_panel"}), {}},
        {"Selection: character icons", CharacterIcons(), {}},
        {"Salon and verdict backdrops", Join({In("salon", {"backdrop"}), In("verdict", {"backdrop"})}), {}},
        {"Salon: table, panel, shower", In("salon", {"table", "dressup_panel", "shower"}), {}},
        {"Salon: tool buttons", In("salon", {"tool_shampoo", "tool_dryer", "tool_scissors", "tool_comb", "tool_grower",
                                             "tool_trimmer", "tool_curler1", "tool_curler2", "tool_braid", "tool_straightener",
                                             "tool_dye", "arrow_left", "arrow_right"}), {}},
        {"Salon: dress-up buttons", In("salon", {"dressup_button", "finish_button", "dressup_dress", "dressup_cap",
                                                 "dressup_glasses", "dressup_clip", "dressup_necklace"}), {}},
    };
    for (auto& p : PalettePage()) pages.push_back(std::move(p));
    std::vector<PageDef> more = {
        {"Salon: tools in hand", In("salon/tools_world", {"shampoo", "dryer", "scissors", "comb", "grower", "trimmer", "curler1",
                                                          "curler2", "braid", "straightener", "dye"}), {}},
        {"Salon: effects", In("salon/fx", {"foam", "cut_trail", "spray_drop", "air_puff", "sparkle", "hair_snip", "bubble",
                                           "water_drop"}), {}},
        {"Items: caps and glasses", Join({In("items", {"cap_1", "cap_2", "cap_3", "cap_4", "cap_5", "cap_6", "cap_7"}),
                                          In("items", {"glasses_1", "glasses_2", "glasses_3", "glasses_4", "glasses_5",
                                                       "glasses_6", "glasses_7"})}), {}},
        {"Items: clips and necklaces", Join({In("items", {"clip_1", "clip_2", "clip_3", "clip_4", "clip_5", "clip_6", "clip_7"}),
                                             In("items", {"necklace_1", "necklace_2", "necklace_3", "necklace_4", "necklace_5",
                                                          "necklace_6", "necklace_7"})}), {}},
        {"Verdict", In("verdict", {"scoreboard_left", "scoreboard_right", "total_panel", "btn_go"}), {}},
        {"Final and mini-game backdrops", Join({In("final", {"backdrop"}), In("minigame", {"bg_1"})}), {}},
        {"Final", In("final", {"btn_camera", "btn_share", "btn_replay", "btn_rate", "btn_go", "thumb_flowers", "thumb_stars",
                               "thumb_hearts", "thumb_balloons", "thumb_rainbow", "thumb_bubbles", "frame_picker_bar"}), {}},
        {"Final: cards", In("final", {"congrats_panel", "preview_card"}), {}},
        {"Final: frames 1-3", In("final", {"frame_flowers", "frame_stars", "frame_hearts"}), {}},
        {"Final: frames 4-6", In("final", {"frame_balloons", "frame_rainbow", "frame_bubbles"}), {}},
        {"Mini-game backdrops", In("minigame", {"bg_2", "bg_3"}), {}},
        {"Mini-game", In("minigame", {"btn_go", "btn_hint", "btn_retry", "heart_empty", "heart_full", "spot_mark", "hint_glow",
                                      "progress_frame", "progress_fill"}), {}},
        {"Mini-game result", In("minigame", {"result_panel", "result_win", "result_loss"}), {}},
    };
    for (auto& p : more) pages.push_back(std::move(p));
    for (auto& p : ChallengePages()) pages.push_back(std::move(p));
    std::vector<PageDef> rest = {
        {"Achievements: icons off / on", AchievementIcons(), {}},
        {"Achievements", In("achievements", {"btn_achievements", "count_circle", "btn_claim", "claimed_mark", "reward_star",
                                             "bar_frame", "bar_fill", "row", "popup_complete", "popup_progress"}), {}},
        {"Achievements: list", In("achievements", {"list_panel"}), {}},
        {"Trophies", In("achievements", {"trophy_golden", "trophy_bronze", "trophy_crystal", "trophy_shine", "trophy_bar_frame",
                                         "trophy_fill_golden", "trophy_fill_bronze", "trophy_fill_crystal"}), {}},
        {"Trophies: panel", In("achievements", {"trophy_panel"}), {}},
        {"Ads", In("ads", {"interstitial", "rewarded"}), {}},
        {"Ads: pieces", In("ads", {"banner", "countdown_track", "countdown_fill", "interstitial_close"}), {}},
        {"Common", In("common", {"btn_green", "btn_blue", "btn_coral", "btn_close", "toast_bg", "confetti", "sparkle"}), {}},
    };
    for (auto& p : rest) pages.push_back(std::move(p));
    return pages;
}

void LayOut(const PageDef& page, RectTransform* area, Vec2 areaSize) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<Placed> items;
    for (const Entry& e : page.entries) {
        auto sprite = Sprite::FromAsset(e.asset);
        // A picture that fails to load still takes a cell, as if it were 200 x 200, so the gap in
        // the art is seen. Items, sprites and page.entries keep the same index throughout.
        items.push_back({sprite ? Vec2{sprite->w, sprite->h} : Vec2{200, 200}, {}, {}});
        sprites.push_back(std::move(sprite));
    }
    // The largest shared scale, never above 1:1, that fits every picture.
    float lo = 0.02f, hi = 1.0f;
    if (!Pack(items, hi, areaSize)) {
        // Bisection: lo moves up to a scale that fits, hi down to one that does not. The first
        // trial is 0.51; if it fits, the next is 0.755. After 24 halvings the two are practically
        // equal. The scale never goes below 0.02, however full the page is.
        for (int i = 0; i < 24; ++i) {
            const float mid = (lo + hi) * 0.5f;
            (Pack(items, mid, areaSize) ? lo : hi) = mid;
        }
        // Take the lower end, as hi is the side that did not fit.
        hi = lo;
    }
    const float s = hi;
    // Packs once more at the chosen scale, because the last trial may have been at another one and
    // left its cells and centres behind.
    Pack(items, s, areaSize);

    for (size_t i = 0; i < items.size(); ++i) {
        const Entry& e = page.entries[i];
        const Placed& p = items[i];
        const std::string stem = std::filesystem::path(e.asset).stem().string();
        RectTransform* cell = Child("Cell_" + stem, area, p.centre, p.cell);
        const Vec2 pic{p.size.x * s, p.size.y * s};
        // Moves the picture up by half the label strip. At scale 0.5 a 400 x 300 picture is 150
        // high in a cell of 208, so it spans -46 to 104 and the label takes -104 to -46.
        const Vec2 picPos{0, kLabelH * 0.5f};

        // Created before the picture so that it lies beneath it, and 8 units larger, which leaves
        // a border of 4 on each side.
        auto* bg = Child("Checker", cell, picPos, {pic.x + 8, pic.y + 8})->gameObject()->AddComponent<Image>();
        bg->sprite = Checker();
        bg->raycastTarget = false;

        RectTransform* imageRt = Child(stem, cell, picPos, pic);
        auto* img = imageRt->gameObject()->AddComponent<Image>();
        img->raycastTarget = false;
        img->sprite = sprites[i];
        // With no sprite the image is a plain red block.
        if (!sprites[i]) img->color = {0.9f, 0.1f, 0.2f, 1};

        // Wider than the cell by one gap, half on each side, so neighbouring labels can meet but
        // do not overlap.
        auto* label = Child("Label", cell, {0, -p.cell.y * 0.5f + kLabelH * 0.5f}, {p.cell.x + kGap, kLabelH})
                          ->gameObject()->AddComponent<Text>();
        label->SetFontSize(22);
        label->raycastTarget = false;
        const std::string name = e.label.empty() ? stem : e.label;
        // Gives the file's own pixel size, not the size at the page's scale.
        label->SetText(sprites[i] ? name + "\n" + std::to_string(static_cast<int>(p.size.x)) + " x " +
                                         std::to_string(static_cast<int>(p.size.y))
                                  : name + "\nMISSING");
        label->color = sprites[i] ? Color{1, 1, 1, 1} : Color{1, 0.4f, 0.4f, 1};

        // Called with the final scale, so marks given in picture pixels land in the right place; a
        // missing picture gets none.
        if (page.decorate && sprites[i]) page.decorate(i, imageRt, s);
    }
}

}  // namespace ws::gallery
