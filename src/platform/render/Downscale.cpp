/*
 * Shrinks an RGBA image by averaging the source cells each output pixel covers, weighted by area.
 * The weights for columns and rows are worked out once; each source row is then squeezed across,
 * added to the output rows it touches, and an output row is emitted when its last source row
 * arrives. Rows must therefore be fed in order, and only two output rows are held at a time.
 */
#include "platform/render/Downscale.h"

#include <algorithm>
#include <cmath>

namespace ws {

// For each output column (or row): the source cells it covers and how much of each.
std::vector<RowShrinker::Tap> RowShrinker::Taps(int src, int dst) {
    std::vector<Tap> taps(static_cast<size_t>(dst));
    // Shrinking 5 cells to 2 gives a step of 2.5: the first output takes cells 0 to 2 with weights
    // 0.4, 0.4 and 0.2, the second cells 2 to 4 with 0.2, 0.4 and 0.4.
    const double step = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        const double a = i * step, b = (i + 1) * step;
        const int first = static_cast<int>(std::floor(a));
        // A right edge exactly on a cell boundary does not take in the next cell, and the minimum
        // stops rounding from reaching past the source.
        const int last = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
        Tap& t = taps[static_cast<size_t>(i)];
        t.first = first;
        for (int s = first; s <= last; ++s)
            t.weights.push_back(static_cast<float>((std::min<double>(b, s + 1) - std::max<double>(a, s)) / step));
    }
    return taps;
}

// Sizes are clamped to the source, so it never enlarges. Later members are built from earlier
// ones, such as width_ from srcWidth_ and acc_ from line_, so their declaration order matters.
RowShrinker::RowShrinker(int srcWidth, int srcHeight, int width, int height)
    : srcWidth_(std::max(1, srcWidth)),
      width_(std::clamp(width, 1, srcWidth_)),
      height_(std::clamp(height, 1, std::max(1, srcHeight))),
      across_(Taps(srcWidth_, width_)),
      down_(Taps(std::max(1, srcHeight), height_)),
      line_(static_cast<size_t>(width_) * 4),
      acc_{std::vector<float>(line_.size()), std::vector<float>(line_.size())} {
    out_.reserve(static_cast<size_t>(width_) * height_ * 4);
}

// Each source row feeds the output row under way and at most the next one (a shrink covers at
// least one source row per output row); premultiplied sums, divided out when a row is whole.
void RowShrinker::AddRow(const uint8_t* rgba) {
    // Rows beyond the last output row are ignored.
    if (done_ >= down_.size()) return;
    float* l = line_.data();
    for (const Tap& t : across_) {
        float r = 0, g = 0, b = 0, a = 0;
        const uint8_t* p = rgba + static_cast<size_t>(t.first) * 4;
        for (float w : t.weights) {
            // Colour is weighted by alpha so that transparent pixels do not tint their neighbours;
            // Emit divides it out again.
            const float wa = w * p[3];
            r += wa * p[0];
            g += wa * p[1];
            b += wa * p[2];
            a += wa;
            p += 4;
        }
        *l++ = r;
        *l++ = g;
        *l++ = b;
        *l++ = a;
    }
    const int y = row_++;
    for (size_t k = done_; k < down_.size() && k <= done_ + 1; ++k) {
        const Tap& t = down_[k];
        const int at = y - t.first;
        if (at < 0 || at >= static_cast<int>(t.weights.size())) continue;
        const float w = t.weights[static_cast<size_t>(at)];
        // Neighbouring output rows differ in their lowest bit, so two buffers taken in turn are
        // enough.
        std::vector<float>& acc = acc_[k & 1];
        for (size_t i = 0; i < acc.size(); ++i) acc[i] += w * line_[i];
    }
    while (done_ < down_.size() && y >= down_[done_].first + static_cast<int>(down_[done_].weights.size()) - 1) {
        std::vector<float>& acc = acc_[done_ & 1];
        Emit(acc);
        // The buffer serves output row done_ + 2 next and must start from zero.
        std::fill(acc.begin(), acc.end(), 0.0f);
        ++done_;
    }
}

void RowShrinker::Emit(const std::vector<float>& acc) {
    for (const float* a = acc.data(); a != acc.data() + acc.size(); a += 4) {
        // With no alpha there is no colour to recover and the division would be by zero, so black
        // is written.
        if (a[3] > 0) {
            // Adding a half makes the truncating cast round to nearest.
            out_.push_back(static_cast<uint8_t>(std::min(255.0f, a[0] / a[3] + 0.5f)));
            out_.push_back(static_cast<uint8_t>(std::min(255.0f, a[1] / a[3] + 0.5f)));
            out_.push_back(static_cast<uint8_t>(std::min(255.0f, a[2] / a[3] + 0.5f)));
        } else {
            out_.insert(out_.end(), 3, 0);
        }
        out_.push_back(static_cast<uint8_t>(std::min(255.0f, a[3] + 0.5f)));
    }
}

// Expects tightly packed rows of four bytes per pixel. Asking for more than the source size yields
// the source size, so the result can be shorter than width * height * 4.
std::vector<uint8_t> Downscale::Rgba(const uint8_t* src, int srcWidth, int srcHeight, int width, int height) {
    RowShrinker s(srcWidth, srcHeight, width, height);
    for (int y = 0; y < srcHeight; ++y) s.AddRow(src + static_cast<size_t>(y) * srcWidth * 4);
    return s.Take();
}

}  // namespace ws
