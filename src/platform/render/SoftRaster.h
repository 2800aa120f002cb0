#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace ws {

class Texture;

// Draws triangles straight into a 32-bit 0x00RRGGBB pixel buffer (the headless target):
// nearest-sampled textures modulated by vertex colour, alpha-blended over what is there.
// Pixels are covered when their centre is inside, with the top-left rule, so triangles sharing
// an edge neither gap nor overlap. Pairs of triangles forming an axis-aligned rectangle are
// filled as rectangles. The same input always gives the same bytes.
class SoftRaster {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // pitch in bytes. The buffer is borrowed and must outlive the drawing.
    void SetTarget(void* pixels, int width, int height, int pitch);
    // Geometry is relative to the viewport's top-left, and nothing lands outside it.
    void SetViewport(Rect r);
    // Further limits drawing to r (viewport coordinates), or lifts the limit (null).
    void SetClip(const Rect* r);
    // Draws only target rows [y0, y1), and every pixel there exactly as a whole-target draw
    // would: bands drawn apart make the same frame.
    void SetRows(int y0, int y1);

    // Opaque fill, target coordinates, ignoring viewport and clip.
    void Fill(Rect r, uint8_t red, uint8_t green, uint8_t blue);
    // Triangles of v (positions in viewport pixels, y down); a null texture draws flat colour.
    // Indices outside v, NaN positions and textures without pixels are skipped.
    void Draw(const Texture* texture, const DrawVertex* v, size_t vertexCount, const int* idx, size_t indexCount);

    // Whether the triangles at tri[0..2] and tri[3..5] (indices into v) are drawn together, as one
    // rectangle. Where two neighbours are not, a list split between them draws the same pixels.
    static bool Paired(const DrawVertex* v, size_t vertexCount, const int* tri);

    size_t rectsDrawn() const { return rects_; }
    size_t trianglesDrawn() const { return triangles_; }
    size_t pixelsCovered() const { return pixelsCovered_; }
    void ResetCounts() { rects_ = triangles_ = pixelsCovered_ = 0; }

    // The texels a sampler reads: RGBA32 or RGB24, rows top to bottom.
    struct Source {
        const uint8_t* texels = nullptr;
        int width = 0, height = 0, bpp = 0;
    };

private:
    static bool RectCorners(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d,
                            const DrawVertex& e, const DrawVertex& f, const DrawVertex* corner[4]);
    void DrawRect(const Source& src, const DrawVertex* corner[4]);
    void DrawTriangle(const Source& src, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    void UpdateBounds();

    uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    Rect viewport_;
    Rect clip_;
    bool clipOn_ = false;
    // Effective drawing bounds in target pixels: [x0, x1) x [y0, y1); ry0_, ry1_ add the rows.
    int bx0_ = 0, by0_ = 0, bx1_ = 0, by1_ = 0;
    int rowLo_ = 0, rowHi_ = 1 << 30, ry0_ = 0, ry1_ = 0;
    std::vector<int> texelColumns_;  // rectangle fills: texel column of each target column, reused
    size_t rects_ = 0, triangles_ = 0, pixelsCovered_ = 0;
};

}  // namespace ws
