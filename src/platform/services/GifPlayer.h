#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/services/GifDecoder.h"

namespace ws {

class Image;
struct Sprite;

// Plays an animated GIF on the UI image of its object. A load reads the whole file and decodes
// it over several game frames; it does not start playback. The game hooks in at the end of a
// load (onLoaded on success, then onLoadEnded whatever happened).
class GifPlayer : public Behaviour {
public:
    enum class State { None, Loading, Ready, Playing };

    Image* image = nullptr;     // bound; else the object's own Image at the first use
    GifLimits limits;
    int framesPerStep = 16;     // decoding pace: GIF frames per game frame (small ones load at once)
    std::function<void(GifPlayer&)> onLoaded;
    std::function<void(GifPlayer&)> onLoadEnded;

    // A timed sequence: the load of the file at `path` for the app `bundleId`.
    Task LoadFromFile(std::string path, std::string bundleId);
    // Starts decoding the file at `path` on a worker thread; a later LoadFromFile of the same
    // path takes the result, on the same game frames as a load decoded here.
    void Prefetch(const std::string& path);
    // The same for bytes just fetched for `path`, before they are written there; a load of the
    // path takes them as if read from the file. Drop it if the file is not kept after all.
    void Prefetch(const std::string& path, std::string bytes);
    void DropPrefetch(const std::string& path);
    // Drops the frame list and shows nothing. The textures stay with whoever else holds them.
    void Clear();
    void SetGifTextureList(std::vector<GifFrame> frames);
    void SetState(State s) { state_ = s; }
    void Play();

    State state() const { return state_; }
    const std::vector<GifFrame>& gifTextureList() const { return frames_; }
    const std::string& bundleId() const { return bundleId_; }
    int loopCount() const { return loopCount_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int currentFrame() const { return current_; }

    void Update() override;

    // What a load found: read on any thread, applied on the main thread.
    struct Decoded {
        bool read = false;          // the file could be read
        bool ok = false;
        int yields = 0;             // game frames the paced decoding took beyond the first
        std::string error;          // logged as it stands, when not empty
        std::vector<GifFrame> frames;
        int loopCount = 0, width = 0, height = 0;
    };
    static Decoded Decode(const std::string& path, const GifLimits& limits, int framesPerStep);
    // `bytes` as read from `path` (none: it could not be read within the bound).
    static Decoded Decode(const std::string& path, std::optional<std::string> bytes, const GifLimits& limits,
                          int framesPerStep);

private:
    struct Ahead {
        GifLimits limits;
        int framesPerStep = 0;
        std::future<Decoded> result;
    };
    void Show(size_t index);
    Image* Target();
    State state_ = State::None;
    bool loading_ = false;
    std::vector<GifFrame> frames_;
    std::map<std::string, Ahead> ahead_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::string bundleId_;
    int loopCount_ = 0, width_ = 0, height_ = 0;
    int current_ = 0;
    float shown_ = 0;  // seconds the current frame has been on screen
};

}  // namespace ws
