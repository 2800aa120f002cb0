#include "platform/render/Downscale.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

// For each output column (or row): the source cells it covers and how much of each.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Tap> Taps(int src, int dst) {
    std::vector<Tap> taps(static_cast<size_t>(dst));
    const double step = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        const double a = i * step, b = (i + 1) * step;
        const int first = static_cast<int>(std::floor(a));
        const int last = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
        Tap& t = taps[static_cast<size_t>(i)];
        t.first = first;
        for (int s = first; s <= last; ++s)
            t.weights.push_back(static_cast<float>((std::min<double>(b, s + 1) - std::max<double>(a, s)) / step));
    }
    return taps;
}

}  // namespace

std::vector<uint8_t> Downscale::Rgba(const uint8_t* src, int srcWidth, int srcHeight, int width, int height) {
    width = std::clamp(width, 1, srcWidth);
    height = std::clamp(height, 1, srcHeight);
    const std::vector<Tap> across = Taps(srcWidth, width), down = Taps(srcHeight, height);
    // One output row at a time: its source rows, each shrunk across into premultiplied floats,
    // are summed into `acc`, so no picture-sized scratch is needed.
    std::vector<float> acc(static_cast<size_t>(width) * 4);
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    uint8_t* o = out.data();
    for (const Tap& rows : down) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (size_t k = 0; k < rows.weights.size(); ++k) {
            const float wy = rows.weights[k];
            const uint8_t* row = src + static_cast<size_t>(rows.first + static_cast<int>(k)) * srcWidth * 4;
            float* a = acc.data();
            for (const Tap& t : across) {
                float r = 0, g = 0, b = 0, al = 0;
                const uint8_t* p = row + static_cast<size_t>(t.first) * 4;
                for (float w : t.weights) {
                    const float wa = w * p[3];
                    r += wa * p[0];
                    g += wa * p[1];
                    b += wa * p[2];
                    al += wa;
                    p += 4;
                }
                a[0] += wy * r;
                a[1] += wy * g;
                a[2] += wy * b;
                a[3] += wy * al;
                a += 4;
            }
        }
        for (const float* a = acc.data(); a != acc.data() + acc.size(); a += 4) {
            if (a[3] > 0) {
                *o++ = static_cast<uint8_t>(std::min(255.0f, a[0] / a[3] + 0.5f));
                *o++ = static_cast<uint8_t>(std::min(255.0f, a[1] / a[3] + 0.5f));
                *o++ = static_cast<uint8_t>(std::min(255.0f, a[2] / a[3] + 0.5f));
            } else {
                *o++ = 0;
                *o++ = 0;
                *o++ = 0;
            }
            *o++ = static_cast<uint8_t>(std::min(255.0f, a[3] + 0.5f));
        }
    }
    return out;
}

}  // namespace ws
