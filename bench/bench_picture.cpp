// A picture decoded and shrunk to its drawn size as it is read, against the plain way: the whole
// picture loaded by SDL_image, converted to RGBA, then shrunk.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/Downscale.h"
#include "platform/render/sdl/PngDecoder.h"
#include "platform/storage/DataFolder.h"

namespace ws {
namespace {

// The file is read on the first call and kept for the whole run, so later iterations time the
// decoding and not the disk. The string also has to stay alive because the baseline decodes
// straight from its memory.
const std::string& Backdrop() {
    static const std::string bytes = Files::Read(WS_BUILD_DIR "/assets/art/salon/backdrop.png").value_or("");
    return bytes;
}

// Both whole-picture benchmarks shrink to this one size, so their times compare like with like.
constexpr int kWidth = 540, kHeight = 960;

void BM_PictureShrunkAsRead(benchmark::State& state) {
    std::vector<uint8_t> out;
    std::string why;
    for (auto _ : state) {
        if (!PngDecoder::DecodeRgbaShrunk(Backdrop(), kWidth, kHeight, out, &why)) state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_PictureShrunkAsRead_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        // Wraps the kept string's bytes without copying them.
        SDL_RWops* rw = SDL_RWFromConstMem(Backdrop().data(), static_cast<int>(Backdrop().size()));
        // The 1 hands the stream over: SDL_image closes it whether or not the load succeeds.
        SDL_Surface* loaded = IMG_Load_RW(rw, 1);
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        // Freeing null does nothing, so a failed load passes through here to the check below.
        SDL_FreeSurface(loaded);
        if (!rgba) {
            state.SkipWithError("SDL_image could not read the picture");
            break;
        }
        std::vector<uint8_t> full(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
        // Copied row by row because a surface's pitch may exceed width * 4, while the shrink gets
        // no pitch and needs packed rows: at 540 wide, row 2 starts at byte 4320.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&full[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                        static_cast<size_t>(rgba->w) * 4);
        auto out = Downscale::Rgba(full.data(), rgba->w, rgba->h, kWidth, kHeight);
        SDL_FreeSurface(rgba);
        benchmark::DoNotOptimize(out.data());
    }
}

// The shrink alone, on pixels already decoded: a full-screen backdrop (0) and an animal's part
// with clear margins (1), against the plain sum of every pixel.
const std::vector<uint8_t>& Decoded(int which, int& w, int& h) {
    struct Picture {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
    };
    // One slot per picture, kept between runs so that decoding stays outside the timed loops; an
    // empty px means not decoded yet.
    static Picture pictures[2] = {};
    Picture& p = pictures[which];
    if (p.px.empty()) {
        const std::string bytes =
            which == 0 ? Backdrop() : Files::Read(WS_BUILD_DIR "/assets/art/characters/tiger/body.png").value_or("");
        std::string why;
        PngDecoder::DecodeRgba(bytes, p.px, p.w, p.h, &why);
    }
    w = p.w;
    h = p.h;
    return p.px;
}

void BM_Shrink(benchmark::State& state) {
    int w = 0, h = 0;
    const auto& px = Decoded(static_cast<int>(state.range(0)), w, h);
    if (px.empty()) state.SkipWithError("no picture");
    for (auto _ : state) {
        // A shrinker takes the rows of one picture, so each iteration makes its own. Halves round
        // down: 1081 becomes 540.
        RowShrinker s(w, h, w / 2, h / 2);
        for (int y = 0; y < h; ++y) s.AddRow(px.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4);
        benchmark::DoNotOptimize(s.Take().data());
    }
}

void BM_Shrink_Baseline(benchmark::State& state) {
    int w = 0, h = 0;
    const auto& px = Decoded(static_cast<int>(state.range(0)), w, h);
    if (px.empty()) state.SkipWithError("no picture");
    for (auto _ : state) benchmark::DoNotOptimize(Downscale::Plain(px.data(), w, h, w / 2, h / 2).data());
}

BENCHMARK(BM_PictureShrunkAsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureShrunkAsRead_Baseline)->Unit(benchmark::kMillisecond);
// The argument indexes the two slots in Decoded, so only 0 and 1 are valid.
BENCHMARK(BM_Shrink)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shrink_Baseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
