/*
 * Encodes frame descriptions into a complete GIF held in a string. giflib does the encoding and
 * hands its bytes to a callback that appends them to that string. All frames share one global
 * colour table.
 */
#pragma once
// Small GIFs made in memory with giflib, for tests: frames of palette indices over a 4-colour
// table (0 red, 1 green, 2 blue, 3 white).
#include <gif_lib.h>

#include <string>
#include <vector>

namespace ws::test {

struct GifFrameSpec {
    // Stored row by row at the frame's own size, which may be smaller than the picture.
    std::vector<unsigned char> indices;  // width x height
    // In hundredths of a second, so 10 means 100 ms.
    int delayCs = 10;
    // A palette index, or -1 for no transparent colour.
    int transparent = -1;
    int disposal = DISPOSAL_UNSPECIFIED;
    int left = 0, top = 0, width = 0, height = 0;  // 0: the whole picture
};

// giflib takes any count other than n as a write error.
inline int GifWriteToString(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
    return n;
}

inline std::string MakeGif(int width, int height, const std::vector<GifFrameSpec>& frames) {
    std::string out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, &GifWriteToString, &err);
    GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    for (const auto& f : frames) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = f.disposal;
        gcb.DelayTime = f.delayCs;
        gcb.TransparentColor = f.transparent;
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        // A graphics control block applies to the image that follows it, so it must be written
        // before the image descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
        const int w = f.width ? f.width : width, h = f.height ? f.height : height;
        EGifPutImageDesc(gif, f.left, f.top, w, h, false, nullptr);
        std::vector<GifPixelType> row(static_cast<size_t>(w));
        for (int y = 0; y < h; ++y) {
            // Uses the frame width, not the picture's: in a frame 2 wide, x=1, y=1 reads index 3.
            for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = f.indices[static_cast<size_t>(y * w + x)];
            EGifPutLine(gif, row.data(), w);
        }
    }
    // Closing writes the GIF trailer, so the string is complete only after this call.
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return out;
}

// A picture of one colour index.
inline GifFrameSpec Solid(int width, int height, unsigned char index, int delayCs = 10) {
    GifFrameSpec f;
    f.indices.assign(static_cast<size_t>(width * height), index);
    f.delayCs = delayCs;
    return f;
}

}  // namespace ws::test
