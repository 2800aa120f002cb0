/*
 * Gathers asset names from source literals, JSON art data and README tables, and checks names
 * against a folder of built assets. The two name scans return lists that a caller can join and
 * pass to CheckAssets, which loads each file according to its extension. A JSON file that does not
 * parse travels in the same list, marked by a suffix on its `where` text. The README scan only
 * reports declared sizes; comparing them with the pictures is left to the caller. CheckAssets
 * leaves the Assets root at the folder it was given, so a caller that needs another root must set
 * it again.
 */
#include "scenes/AssetCheck.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/render/Texture.h"

namespace fs = std::filesystem;

namespace ws::test {
namespace {

// A file that cannot be opened gives an empty string, which the JSON parse then discards and
// LooksLikeFont refuses.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Relative(const fs::path& p, const std::string& root) {
    return fs::relative(p, root).generic_string();
}

// Walks arrays and objects to any depth. Only values are looked at, not object keys, and a bare
// ".png" with no name before it is passed over.
void CollectPng(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.size() > 4 && s.ends_with(".png")) out.push_back(s);
    } else if (j.is_structured()) {
        for (const auto& v : j) CollectPng(v, out);
    }
}

// Where a // comment starts outside quotes (npos when none): names in comments are examples.
size_t CommentStart(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // Inside quotes a backslash skips the character after it, so an escaped quote does not end
        // the string and a // later in it is not taken for a comment.
        if (line[i] == '\\' && quoted) ++i;
        else if (line[i] == '"') quoted = !quoted;
        else if (!quoted && line[i] == '/' && line[i + 1] == '/') return i;
    }
    return std::string::npos;
}

bool LooksLikeFont(const std::string& bytes) {
    if (bytes.size() < 12) return false;
    const std::string tag = bytes.substr(0, 4);
    // The length 4 is needed because the first tag holds zero bytes; without it the string would
    // end at the first of them.
    return tag == std::string("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

}  // namespace

std::vector<NamedAsset> LiteralsInSources(const std::string& srcDir, const std::string& rootForNames) {
    // The extension must stand right before the closing quote, so a prefix such as
    // "art/items/cap_" does not match. Group 1 is the name without its quotes.
    static const std::regex kLiteral(R"re("((?:art|sounds|fonts)/[^"\s]+\.(?:png|ogg|wav|ttf))")re");
    std::vector<NamedAsset> out;
    for (const auto& e : fs::recursive_directory_iterator(srcDir)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::istringstream lines(ReadAll(e.path()));
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            line = line.substr(0, CommentStart(line));
            for (std::sregex_iterator m(line.begin(), line.end(), kLiteral), end; m != end; ++m)
                out.push_back({(*m)[1].str(), Relative(e.path(), rootForNames) + ":" + std::to_string(n)});
        }
    }
    return out;
}

std::vector<NamedAsset> PicturesInArtData(const std::string& artDir, const std::string& assetsDir,
                                          const std::string& rootForNames) {
    std::vector<NamedAsset> out;
    // Made canonical first, so that parent_path() gives the real parent even when `artDir`
    // contains ".." parts.
    const fs::path art = fs::weakly_canonical(artDir);
    const fs::path artParent = art.parent_path();  // the assets folder of the sources
    for (const auto& e : fs::recursive_directory_iterator(art)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const std::string where = Relative(e.path(), rootForNames);
        // With exceptions off, bad JSON comes back as a discarded value, so one damaged file does
        // not stop the scan.
        auto j = nlohmann::json::parse(ReadAll(e.path()), nullptr, false);
        if (j.is_discarded()) {
            // CheckAssets looks for this exact suffix; change it in both places together.
            out.push_back({Relative(e.path(), artParent.string()), where + " (not JSON)"});
            continue;
        }
        std::vector<std::string> names;
        CollectPng(j, names);
        for (const auto& name : names) {
            // Nearest folder first: the file's own, then each one above it inside the art folder.
            fs::path dir = fs::relative(e.path().parent_path(), artParent);
            std::string found;
            // For "r.png" named in art/a/sub/d.json this tries art/a/sub/r.png, art/a/r.png and
            // art/r.png, and takes the first that exists under `assetsDir`.
            for (fs::path d = dir; !d.empty() && d != "."; d = d.parent_path()) {
                const std::string cand = (d / name).generic_string();
                if (fs::is_regular_file(fs::path(assetsDir) / cand)) {
                    found = cand;
                    break;
                }
                if (d == d.parent_path()) break;
            }
            out.push_back({found.empty() ? (dir / name).generic_string() : found, where});
        }
    }
    return out;
}

std::vector<std::string> CheckAssets(const std::vector<NamedAsset>& assets, const std::string& assetsDir) {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    Assets::SetRoot(assetsDir);
    for (const auto& a : assets) {
        // The key joins name and place: an asset named twice on one line is checked once, but one
        // named in two files is reported for both.
        if (!seen.insert(a.asset + "|" + a.where).second) continue;
        if (a.where.ends_with("(not JSON)")) {
            faults.push_back(a.where + ": damaged data file");
            continue;
        }
        const fs::path path = fs::path(assetsDir) / a.asset;
        const std::string who = a.asset + " (named in " + a.where + ")";
        if (!fs::is_regular_file(path)) {
            faults.push_back(who + ": missing from " + assetsDir);
            continue;
        }
        const std::string ext = path.extension().string();
        bool ok = true;
        // Pictures load by full path, sounds by their name relative to the root set above. A file
        // with another extension passes once it exists.
        if (ext == ".png") ok = Texture::Load(path.string()) != nullptr;
        else if (ext == ".ogg" || ext == ".wav") ok = AudioClip::Load(a.asset) != nullptr;
        else if (ext == ".ttf") ok = LooksLikeFont(ReadAll(path));
        if (!ok) faults.push_back(who + ": does not decode");
    }
    return faults;
}

std::vector<DeclaredSize> SizesInReadmes(const std::string& artDir, const std::string& rootForNames) {
    // "| file.svg | 140 x 140 |" (also "×"); "### `mouse/` ..." headings name the folder of the rows below.
    static const std::regex kRow(R"re(^\|\s*`?([A-Za-z0-9_./-]+)\.svg`?\s*\|\s*(\d+)\s*(?:x|×)\s*(\d+)\s*\|)re");
    static const std::regex kFolder(R"re(^#+\s*`([A-Za-z0-9_./-]+)/`)re");
    std::vector<DeclaredSize> out;
    const fs::path art = fs::weakly_canonical(artDir);
    for (const auto& e : fs::recursive_directory_iterator(art)) {
        if (!e.is_regular_file() || e.path().filename() != "README.md") continue;
        const std::string base = "art/" + fs::relative(e.path().parent_path(), art).generic_string();
        std::string sub;
        std::istringstream lines(ReadAll(e.path()));
        std::string line;
        std::smatch m;
        for (int n = 1; std::getline(lines, line); ++n) {
            // The folder stays in force until the next heading that names one, and a row whose
            // file has its own slash ignores it.
            if (std::regex_search(line, m, kFolder)) sub = m[1].str() + "/";
            if (!std::regex_search(line, m, kRow)) continue;
            std::string file = m[1].str();
            if (file.find('/') == std::string::npos) file = sub + file;
            out.push_back({base + "/" + file + ".png", std::stoi(m[2].str()), std::stoi(m[3].str()),
                           Relative(e.path(), rootForNames) + ":" + std::to_string(n)});
        }
    }
    return out;
}

}  // namespace ws::test
