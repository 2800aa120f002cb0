#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GifFileType;

namespace ws {

class Texture;

// One picture of an animation and how long it stays on screen.
struct GifFrame {
    std::shared_ptr<Texture> texture;
    float delay = 0.1f;  // seconds
};

// What a GIF may hold; checked against the header and each frame's descriptor before any
// pixels are decoded.
struct GifLimits {
    size_t maxBytes = 8u << 20;
    int maxWidth = 1024;
    int maxHeight = 1024;
    int maxFrames = 256;
    int64_t maxPixels = int64_t{32} << 20;  // width x height x frames: the RGBA memory, over 4
    bool operator==(const GifLimits&) const = default;
};

// Decodes an animated GIF into full RGBA frames (disposal and transparency applied), a few
// frames at a time so a caller can spread the work over several game frames.
class GifDecoder {
public:
    GifDecoder();
    ~GifDecoder();
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    // Reads the header and checks the picture size. False with the reason otherwise.
    bool Open(std::string bytes, const GifLimits& limits, std::string* error);
    // Decodes up to `count` more frames. False with the reason on damaged data or a bound
    // crossed; finished() once the trailer has been read.
    bool Step(int count, std::string* error);
    bool finished() const { return finished_; }

    int width() const { return width_; }
    int height() const { return height_; }
    int loopCount() const { return loopCount_; }  // 0: for ever
    std::vector<GifFrame>& frames() { return frames_; }

    // The whole file at once.
    static bool DecodeAll(std::string bytes, const GifLimits& limits, std::vector<GifFrame>* out, std::string* error);

    static constexpr float kDefaultDelay = 0.1f;  // frames that say 0 or 1/100 s, as browsers do

private:
    bool ReadExtension(std::string* error);
    bool ReadFrame(std::string* error);
    void Close();

    std::string bytes_;
    size_t readAt_ = 0;
    GifLimits limits_;
    GifFileType* gif_ = nullptr;
    int width_ = 0, height_ = 0;
    int loopCount_ = 0;
    bool finished_ = false;
    // What the next frame's graphic control block said.
    int disposal_ = 0;
    int transparent_ = -1;
    float delay_ = kDefaultDelay;
    std::vector<uint8_t> canvas_;  // RGBA, width x height
    std::vector<uint8_t> saved_;   // for "restore to previous"
    std::vector<GifFrame> frames_;

    friend int GifRead(GifFileType*, unsigned char*, int);
};

}  // namespace ws
