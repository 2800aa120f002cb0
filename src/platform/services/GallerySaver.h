#pragma once
#include <string>
#include <vector>

#include "platform/services/Permission.h"

namespace ws {

class Texture;

// What a gallery save came to. `permission` is the saver's own answer (a phone's gallery asks
// for its permission itself); `saved` tells whether the picture reached the gallery.
struct GallerySaveResult {
    PermissionAnswer permission = PermissionAnswer::Granted;
    bool saved = false;
    std::string path;   // where it went, when saved
    std::string error;  // why not, otherwise
};

// The device's picture gallery. A "{0}" in the file name is the gallery's to fill with a
// number that keeps earlier pictures. Game code calls GallerySaver::Save; the program (or a
// test) may put another implementation in place with SetCurrent.
class GallerySaver {
public:
    virtual ~GallerySaver() = default;

    static GallerySaveResult Save(const Texture& image, const std::string& album, const std::string& fileName);
    static GallerySaver* Current();
    // Null goes back to the desktop implementation (the user's pictures folder).
    static void SetCurrent(GallerySaver* s);

    virtual GallerySaveResult SaveImage(const Texture& image, const std::string& album,
                                        const std::string& fileName) = 0;
};

// On the desktop: a PNG at <pictures>/<album>/<name>, written atomically; "{0}" becomes the
// first number from 1 that names no existing file. Album and name are single path parts: a
// slash or a leading dot is replaced, so nothing lands outside the album.
class DesktopGallerySaver : public GallerySaver {
public:
    explicit DesktopGallerySaver(std::string picturesDir = DefaultPicturesDir()) : root_(std::move(picturesDir)) {}
    GallerySaveResult SaveImage(const Texture& image, const std::string& album, const std::string& fileName) override;
    const std::string& root() const { return root_; }

    // $XDG_PICTURES_DIR when it is an absolute path, else $HOME/Pictures.
    static std::string DefaultPicturesDir();
    // One path part made safe: "/" and control characters become "_", leading dots are dropped,
    // at most 200 bytes; an empty result becomes `fallback`.
    static std::string SafePart(const std::string& part, const std::string& fallback);

    static constexpr int kMaxNumbered = 9999;

private:
    std::string root_;
};

// Records saves instead of making them; `fail` makes every save report that error.
class RecordingGallerySaver : public GallerySaver {
public:
    struct Saved {
        std::string album, fileName;
        int width = 0, height = 0;
    };
    std::vector<Saved> saved;
    std::string fail;
    GallerySaveResult SaveImage(const Texture& image, const std::string& album, const std::string& fileName) override;
};

}  // namespace ws
