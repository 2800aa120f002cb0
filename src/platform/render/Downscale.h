#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ws {

// Shrinks RGBA pixels by averaging the source area under each output pixel, weighted by alpha so
// transparent neighbours do not darken an edge. Sizes at most the source's.
namespace Downscale {
std::vector<uint8_t> Rgba(const uint8_t* src, int srcWidth, int srcHeight, int width, int height);
// The same bytes, summed pixel by pixel in the plainest way: what the row shrinker's shortcuts
// are checked and measured against.
std::vector<uint8_t> Plain(const uint8_t* src, int srcWidth, int srcHeight, int width, int height);
}

// The same, fed one source row at a time (top to bottom), so a decoder never holds the whole
// picture at its source size.
class RowShrinker {
public:
    RowShrinker(int srcWidth, int srcHeight, int width, int height);
    void AddRow(const uint8_t* rgba);
    // The picture, once every source row is in.
    std::vector<uint8_t> Take() {
        out_.resize(done_ * static_cast<size_t>(width_) * 4);
        return std::move(out_);
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Tap {
        int first = 0, count = 0;
        size_t at = 0;  // its first weight in weights_
    };
    std::vector<Tap> Taps(int src, int dst);
    void Emit(const std::vector<float>& acc);

    int srcWidth_, width_, height_;
    std::vector<float> weights_;
    std::vector<Tap> across_, down_;
    int row_ = 0;                      // the next source row
    size_t done_ = 0;                  // output rows written
    std::vector<float> line_, acc_[2];  // one shrunk source row; the two output rows it may feed
    std::vector<uint8_t> out_;
};

}  // namespace ws
