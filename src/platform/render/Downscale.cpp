#include "platform/render/Downscale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ws {

namespace {
using V4 = float __attribute__((vector_size(16)));

// A pixel's colour as floats, and 1 in the alpha's place.
#if defined(__SSE2__)
inline V4 ColourAndOne(__m128i wide) {
    const __m128 colour = _mm_and_ps(_mm_cvtepi32_ps(wide), _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)));
    return _mm_or_ps(colour, _mm_set_ps(1, 0, 0, 0));
}
#endif
inline V4 ColourAndOne(const uint8_t* p) {
#if defined(__SSE2__)
    int32_t packed;
    std::memcpy(&packed, p, sizeof packed);
    const __m128i zero = _mm_setzero_si128();
    return ColourAndOne(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero), zero));
#else  // the browser build
    return V4{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 1.0f};
#endif
}

// Four values from 0, at most 255, cut to whole bytes.
inline void Store(V4 v, uint8_t* o) {
#if defined(__SSE2__)
    const __m128i whole = _mm_cvttps_epi32(_mm_min_ps(v, _mm_set1_ps(255.0f)));
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
    const int32_t four = _mm_cvtsi128_si32(packed);
    std::memcpy(o, &four, sizeof four);
#else  // the browser build
    for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>(std::min(255.0f, v[c]));
#endif
}
}  // namespace

// For each output column (or row): the source cells it covers and how much of each.
std::vector<RowShrinker::Tap> RowShrinker::Taps(int src, int dst) {
    std::vector<Tap> taps(static_cast<size_t>(dst));
    const double step = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        const double a = i * step, b = (i + 1) * step;
        const int first = static_cast<int>(std::floor(a));
        const int last = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
        taps[static_cast<size_t>(i)] = {first, last - first + 1, weights_.size()};
        for (int s = first; s <= last; ++s)
            weights_.push_back(static_cast<float>((std::min<double>(b, s + 1) - std::max<double>(a, s)) / step));
    }
    return taps;
}

RowShrinker::RowShrinker(int srcWidth, int srcHeight, int width, int height)
    : srcWidth_(std::max(1, srcWidth)),
      width_(std::clamp(width, 1, srcWidth_)),
      height_(std::clamp(height, 1, std::max(1, srcHeight))),
      across_(Taps(srcWidth_, width_)),
      down_(Taps(std::max(1, srcHeight), height_)),
      line_(static_cast<size_t>(width_) * 4),
      acc_{std::vector<float>(line_.size()), std::vector<float>(line_.size())},
      out_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {}

// Each source row feeds the output row under way and at most the next one (a shrink covers at
// least one source row per output row); premultiplied sums, divided out when a row is whole.
// Clear pixels add nothing, so they are skipped, and with them the columns they alone cover: the
// sums come out bit for bit as if every pixel had been added.
void RowShrinker::AddRow(const uint8_t* rgba) {
    if (done_ >= down_.size()) return;
    const int y = row_++;
    int seenFrom = 0, seenTo = srcWidth_;  // the source pixels between the first and last not clear
    while (seenFrom < seenTo && rgba[static_cast<size_t>(seenFrom) * 4 + 3] == 0) ++seenFrom;
    while (seenTo > seenFrom && rgba[static_cast<size_t>(seenTo) * 4 - 1] == 0) --seenTo;
    const auto lo = static_cast<size_t>(
        std::partition_point(across_.begin(), across_.end(), [&](const Tap& t) { return t.first + t.count <= seenFrom; }) -
        across_.begin());
    const auto hi = static_cast<size_t>(
        std::partition_point(across_.begin() + static_cast<std::ptrdiff_t>(lo), across_.end(),
                             [&](const Tap& t) { return t.first < seenTo; }) -
        across_.begin());
    // A pixel's four sums at once: colour times weighted alpha, and the weighted alpha (times 1,
    // exactly), each lane adding what the plain sum adds in the same order.
    float* l = line_.data() + lo * 4;
    for (size_t i = lo; i < hi; ++i, l += 4) {
        const Tap& t = across_[i];
        const float* w = weights_.data() + t.at;
        const uint8_t* p = rgba + static_cast<size_t>(t.first) * 4;
        V4 sum = {0, 0, 0, 0};
#if defined(__SSE2__)
        if (t.count == 2) {  // every column when halving: both pixels from one load
            const __m128i zero = _mm_setzero_si128();
            const __m128i both = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
            sum = (w[0] * p[3]) * ColourAndOne(_mm_unpacklo_epi16(both, zero));
            sum += (w[1] * p[7]) * ColourAndOne(_mm_unpackhi_epi16(both, zero));
            std::memcpy(l, &sum, sizeof sum);
            continue;
        }
#endif
        for (int k = 0; k < t.count; ++k, p += 4) {
            if (p[3] == 0) continue;
            const float wa = w[k] * p[3];
            sum += wa * ColourAndOne(p);
        }
        std::memcpy(l, &sum, sizeof sum);
    }
    for (size_t k = done_; k < down_.size() && k <= done_ + 1; ++k) {
        const Tap& t = down_[k];
        const int at = y - t.first;
        if (at < 0 || at >= t.count) continue;
        const float w = weights_[t.at + static_cast<size_t>(at)];
        float* acc = acc_[k & 1].data();
        for (size_t i = lo * 4; i < hi * 4; ++i) acc[i] += w * line_[i];
    }
    while (done_ < down_.size() && y >= down_[done_].first + down_[done_].count - 1) {
        std::vector<float>& acc = acc_[done_ & 1];
        Emit(acc);
        std::fill(acc.begin(), acc.end(), 0.0f);
        ++done_;
    }
}

void RowShrinker::Emit(const std::vector<float>& acc) {
    uint8_t* o = out_.data() + done_ * static_cast<size_t>(width_) * 4;
    for (const float* a = acc.data(); a != acc.data() + acc.size(); a += 4, o += 4) {
        if (a[3] > 0) {
            V4 sum;
            std::memcpy(&sum, a, sizeof sum);
            // Colours divided by the alpha, the alpha kept; rounded, at most 255.
            Store(sum / V4{a[3], a[3], a[3], 1} + 0.5f, o);
        } else {
            std::memset(o, 0, 4);
        }
    }
}

// Expects tightly packed rows of four bytes per pixel. Asking for more than the source size yields
// the source size, so the result can be shorter than width * height * 4.
std::vector<uint8_t> Downscale::Rgba(const uint8_t* src, int srcWidth, int srcHeight, int width, int height) {
    RowShrinker s(srcWidth, srcHeight, width, height);
    for (int y = 0; y < srcHeight; ++y) s.AddRow(src + static_cast<size_t>(y) * srcWidth * 4);
    return s.Take();
}

std::vector<uint8_t> Downscale::Plain(const uint8_t* src, int srcWidth, int srcHeight, int width, int height) {
    srcWidth = std::max(1, srcWidth);
    srcHeight = std::max(1, srcHeight);
    width = std::clamp(width, 1, srcWidth);
    height = std::clamp(height, 1, srcHeight);
    // Each cell's share of an output pixel, along one side.
    auto share = [](int src, int dst, int i, int s) {
        const double step = static_cast<double>(src) / dst, a = i * step, b = (i + 1) * step;
        return static_cast<float>((std::min<double>(b, s + 1) - std::max<double>(a, s)) / step);
    };
    auto span = [](int src, int dst, int i, int& first, int& last) {
        const double step = static_cast<double>(src) / dst;
        first = static_cast<int>(std::floor(i * step));
        last = std::min(src - 1, static_cast<int>(std::ceil((i + 1) * step)) - 1);
    };
    std::vector<uint8_t> out;
    for (int oy = 0; oy < height; ++oy) {
        int y0, y1;
        span(srcHeight, height, oy, y0, y1);
        for (int ox = 0; ox < width; ++ox) {
            int x0, x1;
            span(srcWidth, width, ox, x0, x1);
            float sum[4] = {0, 0, 0, 0};
            for (int y = y0; y <= y1; ++y) {
                float row[4] = {0, 0, 0, 0};  // this source row's part, premultiplied
                for (int x = x0; x <= x1; ++x) {
                    const uint8_t* p = src + (static_cast<size_t>(y) * srcWidth + x) * 4;
                    const float wa = share(srcWidth, width, ox, x) * p[3];
                    for (int c = 0; c < 3; ++c) row[c] += wa * p[c];
                    row[3] += wa;
                }
                const float wy = share(srcHeight, height, oy, y);
                for (int c = 0; c < 4; ++c) sum[c] += wy * row[c];
            }
            for (int c = 0; c < 3; ++c)
                out.push_back(sum[3] > 0 ? static_cast<uint8_t>(std::min(255.0f, sum[c] / sum[3] + 0.5f)) : 0);
            out.push_back(static_cast<uint8_t>(std::min(255.0f, sum[3] + 0.5f)));
        }
    }
    return out;
}

}  // namespace ws
