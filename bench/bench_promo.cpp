// Decoding a promoted GIF with our bounded, record-by-record decoder (limits checked, disposal and
// transparency composed, one RGBA texture per frame) against the simplest decode of the same
// file: giflib's whole-file read and a plain palette lookup of every frame into one buffer.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/services/GifDecoder.h"
#include "platform/storage/DataFolder.h"

namespace ws {
namespace {

// Both benchmarks fetch this before their loops, so reading the disk is not part of the timing.
const std::string& Sample() {
    static const std::string bytes = Files::Read(WS_BUILD_DIR "/assets/art/promo/anim_trains.gif").value_or("");
    return bytes;
}

void BM_GifDecoder(benchmark::State& state) {
    const std::string& bytes = Sample();
    size_t frames = 0;
    for (auto _ : state) {
        // A new vector each time, so allocating and freeing the decoded frames is part of what is
        // measured.
        std::vector<GifFrame> out;
        GifDecoder::DecodeAll(bytes, {}, &out, nullptr);
        frames = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_GifDecoder);

// The read position for giflib's callback. giflib holds a pointer to it through UserData, so it
// must outlive the open file.
struct Reader {
    const std::string* bytes;
    size_t at = 0;
};

// Hands giflib the next bytes from memory and returns how many it copied. Near the end the count
// is cut to what remains: with 10 bytes left and 256 asked for, it copies 10, and the next call
// returns 0.
int Read(GifFileType* gif, GifByteType* out, int n) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const size_t k = std::min(static_cast<size_t>(n), r->bytes->size() - r->at);
    std::memcpy(out, r->bytes->data() + r->at, k);
    r->at += k;
    return static_cast<int>(k);
}

void BM_GifSlurpBaseline(benchmark::State& state) {
    const std::string& bytes = Sample();
    for (auto _ : state) {
        // Each iteration needs a fresh reader, because the previous one has already moved on
        // through the bytes.
        Reader r{&bytes};
        int err = 0;
        GifFileType* gif = DGifOpen(&r, &Read, &err);
        DGifSlurp(gif);
        std::vector<uint8_t> rgba(static_cast<size_t>(gif->SWidth) * static_cast<size_t>(gif->SHeight) * 4);
        for (int f = 0; f < gif->ImageCount; ++f) {
            const SavedImage& img = gif->SavedImages[f];
            // A frame's own palette takes precedence over the palette shared by the whole file.
            const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
            const size_t n = static_cast<size_t>(img.ImageDesc.Width) * static_cast<size_t>(img.ImageDesc.Height);
            // Pixels go in sequence from the start of the buffer, without the frame's offset or
            // its transparent index. The second condition stops a frame with more pixels than the
            // screen from writing past the end.
            for (size_t i = 0; i < n && i * 4 < rgba.size(); ++i) {
                const GifColorType& c = map->Colors[img.RasterBits[i]];
                rgba[i * 4] = c.Red;
                rgba[i * 4 + 1] = c.Green;
                rgba[i * 4 + 2] = c.Blue;
                rgba[i * 4 + 3] = 255;
            }
            benchmark::DoNotOptimize(rgba.data());
        }
        DGifCloseFile(gif, &err);
    }
}
BENCHMARK(BM_GifSlurpBaseline);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
