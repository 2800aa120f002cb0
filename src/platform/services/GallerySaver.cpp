/*
 * Routes a picture save to the current saver, which is the desktop one unless another has been
 * set. The desktop saver cleans the album and file names, makes the folder, settles on a path,
 * encodes the picture as PNG and writes it, in that order. The first step that fails ends the
 * save, with the reason in both the result and the log. The recording saver only notes the
 * request, or returns its preset error.
 */
#include "platform/services/GallerySaver.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"

namespace ws {
namespace {

GallerySaver* g_current = nullptr;

GallerySaver& Fallback() {
    static DesktopGallerySaver desktop;
    return desktop;
}

}  // namespace

GallerySaveResult GallerySaver::Save(const Texture& image, const std::string& album, const std::string& fileName) {
    return Current()->SaveImage(image, album, fileName);
}
GallerySaver* GallerySaver::Current() { return g_current ? g_current : &Fallback(); }
void GallerySaver::SetCurrent(GallerySaver* s) { g_current = s; }

std::string DesktopGallerySaver::DefaultPicturesDir() {
    if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && x[0] == '/') return x;
    const char* home = std::getenv("HOME");
    // An unset or relative HOME falls back to /tmp, so the result is always an absolute path.
    return std::string(home && home[0] == '/' ? home : "/tmp") + "/Pictures";
}

std::string DesktopGallerySaver::SafePart(const std::string& part, const std::string& fallback) {
    std::string out;
    for (char c : part) {
        const auto u = static_cast<unsigned char>(c);
        // Skipped only while nothing has been kept yet: ".." comes out empty and gives the
        // fallback, "../a" becomes "_a", and "a.png" keeps its dot.
        if (out.empty() && c == '.') continue;
        out.push_back(c == '/' || u < 0x20 || u == 0x7F ? '_' : c);
        if (out.size() >= 200) break;
    }
    return out.empty() ? fallback : out;
}

GallerySaveResult DesktopGallerySaver::SaveImage(const Texture& image, const std::string& album,
                                                 const std::string& fileName) {
    GallerySaveResult r;
    const std::string dir = root_ + "/" + SafePart(album, "Pictures");
    const std::string name = SafePart(fileName, "Picture.png");
    if (!Files::CreateDirs(dir)) {
        r.error = "cannot make the album folder " + dir;
        Log::Error("Gallery: " + r.error);
        return r;
    }
    std::string path = dir + "/" + name;
    if (const size_t mark = name.find("{0}"); mark != std::string::npos) {
        path.clear();
        for (int n = 1; n <= kMaxNumbered; ++n) {
            std::string numbered = name;
            // The 3 is the length of "{0}", and only the first mark is filled. With "Shot{0}.png"
            // and Shot1.png already there, the second round finds Shot2.png.
            numbered.replace(mark, 3, std::to_string(n));
            if (!Files::Exists(dir + "/" + numbered)) {
                path = dir + "/" + numbered;
                break;
            }
        }
        // Still empty means that every number from 1 to kMaxNumbered is taken.
        if (path.empty()) {
            r.error = "no free name for " + name + " in " + dir;
            Log::Error("Gallery: " + r.error);
            return r;
        }
    }
    const std::string png = image.EncodeToPNG();
    if (png.empty()) {
        r.error = "the picture could not be encoded";
        Log::Error("Gallery: " + r.error);
        return r;
    }
    std::string why;
    if (!Files::Write(path, png, &why)) {
        r.error = why;
        Log::Error("Gallery: " + why);
        return r;
    }
    r.saved = true;
    r.path = path;
    Log::Info("Gallery: saved " + path);
    return r;
}

GallerySaveResult RecordingGallerySaver::SaveImage(const Texture& image, const std::string& album,
                                                   const std::string& fileName) {
    GallerySaveResult r;
    // Returns before the push, so a save that was made to fail does not show up in `saved`.
    if (!fail.empty()) {
        r.error = fail;
        return r;
    }
    saved.push_back({album, fileName, image.width(), image.height()});
    r.saved = true;
    r.path = album + "/" + fileName;
    return r;
}

}  // namespace ws
