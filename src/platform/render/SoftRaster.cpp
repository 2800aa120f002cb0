#include "platform/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Texture.h"

namespace ws {

namespace {

// Vertex positions snap to 1/256 pixel; pixel centres sit at +128.
constexpr int kSub = 8;
constexpr int64_t kOne = int64_t{1} << kSub;
constexpr int64_t kHalf = kOne / 2;
// Far-off vertices are pulled in so edge products stay inside 64 bits.
constexpr float kFar = 32768.0f;
constexpr uint32_t kOpaque = 0xFF000000u;

// Inline stand-ins for floor and llround, which otherwise stay library calls. Wild values (and
// NaN) are pinned to a range whose fixed-point sums cannot overflow.
inline int64_t FloorI(double v) {
    constexpr double kLimit = 7e16;
    if (!(v > -kLimit)) v = -kLimit;
    if (v > kLimit) v = kLimit;
    const auto t = static_cast<int64_t>(v);
    return t - (static_cast<double>(t) > v);
}
inline int64_t RoundI(double v) { return FloorI(v + 0.5); }

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int64_t Snap(float v, int offset) {
    const float c = std::clamp(v, -kFar, kFar) + static_cast<float>(offset);
    return RoundI(static_cast<double>(c) * kOne);
}

// Colours travel as 0xAARRGGBB, the target's own order with alpha on top.
uint32_t Argb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}
uint32_t VertexArgb(const DrawVertex& v) { return Argb(v.r, v.g, v.b, v.a); }

// Rounded s*a/255 + d*(255-a)/255, red and blue in one multiply.
inline uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t ia = 255 - a;
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
    g = (g + (g >> 8)) >> 8;
    return kOpaque | rb | (g << 8);
}

inline void Put(uint32_t* d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 255) *d = s;
    else if (a) *d = Blend(*d, s, a);
}

// Per channel (s * m + 255) >> 8: exact for m = 255 and m = 0, within one otherwise.
inline uint32_t Modulate(uint32_t s, uint32_t m) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        const uint32_t c = (((s >> sh) & 0xFFu) * ((m >> sh) & 0xFFu) + 255u) >> 8;
        out |= c << sh;
    }
    return out;
}

template <int Bpp>
inline uint32_t Fetch(const uint8_t* row, int col) {
    if constexpr (Bpp == 4) {
        uint32_t t;
        std::memcpy(&t, row + col * 4, 4);  // bytes r, g, b, a
        return (t & 0xFF00FF00u) | ((t & 0xFFu) << 16) | ((t >> 16) & 0xFFu);
    } else {
        const uint8_t* p = row + col * 3;
        return Argb(p[0], p[1], p[2], 255);
    }
}

// How a span's colour is made: the texture (if any) times a constant or interpolated tint.
enum class Tint { None, Constant, Varying };

// Left uninitialised on purpose: zeroing these per triangle was a tenth of the raster time.
struct Fixed16 {
    int64_t v, step;
};

struct SpanState {
    const SoftRaster::Source* src;
    Fixed16 u, v;  // texel coordinates
    Fixed16 c[4];  // a, r, g, b (0..255)
    uint32_t tint;
};

inline bool ValidTriangle(const int* t, size_t vertexCount) {
    for (int k = 0; k < 3; ++k)
        if (t[k] < 0 || static_cast<size_t>(t[k]) >= vertexCount) return false;
    return true;
}

inline int ClampI(int64_t v, int hi) { return static_cast<int>(std::clamp<int64_t>(v, 0, hi)); }

inline uint32_t VaryingColour(const Fixed16 c[4]) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) out = out << 8 | static_cast<uint32_t>(ClampI(c[k].v >> 16, 255));
    return out;
}

// Four pixels at a time in 16-bit lanes (SSE2 or NEON through the compiler's vector types),
// with exactly the arithmetic of Blend and Modulate, so the tail and the body agree bit for bit.
typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));

inline U32x4 Blend4(U32x4 d, U32x4 s) {
    U32x4 a32 = s >> 24;
    a32 |= a32 << 16;
    const U16x8 a = reinterpret_cast<U16x8>(a32), ia = 255 - a;
    U16x8 rb = reinterpret_cast<U16x8>(s & 0xFF00FFu) * a + reinterpret_cast<U16x8>(d & 0xFF00FFu) * ia + 0x80;
    rb = (rb + (rb >> 8)) >> 8;
    U16x8 g = reinterpret_cast<U16x8>((s >> 8) & 0xFF00FFu) * a + reinterpret_cast<U16x8>((d >> 8) & 0xFF00FFu) * ia +
              0x80;
    g = (g + (g >> 8)) >> 8;
    return reinterpret_cast<U32x4>(rb) | (reinterpret_cast<U32x4>(g) << 8) | kOpaque;
}

inline U32x4 Modulate4(U32x4 s, U32x4 m) {
    const U16x8 rb = (reinterpret_cast<U16x8>(s & 0xFF00FFu) * reinterpret_cast<U16x8>(m & 0xFF00FFu) + 255) >> 8;
    const U16x8 ag = (reinterpret_cast<U16x8>((s >> 8) & 0xFF00FFu) * reinterpret_cast<U16x8>((m >> 8) & 0xFF00FFu) +
                      255) >> 8;
    return reinterpret_cast<U32x4>(rb) | (reinterpret_cast<U32x4>(ag) << 8);
}

// n pixels from next() (ARGB), tinted when Tinted. Runs of four opaque pixels are stored as
// they are and runs of four clear ones leave the target alone.
template <bool Tinted, class Next>
inline void PutRun(uint32_t* d, int n, uint32_t tint, Next&& next) {
    const U32x4 m = {tint, tint, tint, tint};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint32_t t0 = next(), t1 = next(), t2 = next(), t3 = next();
        U32x4 s = {t0, t1, t2, t3};
        if constexpr (Tinted) s = Modulate4(s, m);
        if (((s[0] & s[1] & s[2] & s[3]) >> 24) == 255) {
            std::memcpy(d + i, &s, 16);
        } else if ((s[0] | s[1] | s[2] | s[3]) >> 24) {
            U32x4 dst;
            std::memcpy(&dst, d + i, 16);
            dst = Blend4(dst, s);
            std::memcpy(d + i, &dst, 16);
        }
    }
    for (; i < n; ++i) {
        const uint32_t t = next();
        Put(d + i, Tinted ? Modulate(t, tint) : t);
    }
}

template <int Bpp, Tint T>
void TexturedSpan(uint32_t* d, int n, SpanState& s) {
    const SoftRaster::Source& src = *s.src;
    const int maxU = src.width - 1, maxV = src.height - 1;
    const size_t rowBytes = static_cast<size_t>(src.width) * Bpp;
    const uint8_t* texels = src.texels;
    int64_t u = s.u.v, v = s.v.v;
    const int64_t du = s.u.step, dv = s.v.step;
    auto next = [&] {
        const uint8_t* row = texels + static_cast<size_t>(ClampI(v >> 16, maxV)) * rowBytes;
        const uint32_t t = Fetch<Bpp>(row, ClampI(u >> 16, maxU));
        u += du;
        v += dv;
        return t;
    };
    if constexpr (T == Tint::Varying) {
        for (int i = 0; i < n; ++i) {
            Put(d + i, Modulate(next(), VaryingColour(s.c)));
            for (auto& c : s.c) c.v += c.step;
        }
    } else {
        PutRun<T == Tint::Constant>(d, n, s.tint, next);
    }
}

void FlatSpan(uint32_t* d, int n, SpanState& s, bool varying) {
    if (!varying) {
        const uint32_t a = s.tint >> 24;
        if (a == 255) std::fill(d, d + n, s.tint);
        else if (a) PutRun<false>(d, n, 0, [&] { return s.tint; });
        return;
    }
    for (int i = 0; i < n; ++i) {
        Put(d + i, VaryingColour(s.c));
        for (auto& c : s.c) c.v += c.step;
    }
}

using SpanFn = void (*)(uint32_t*, int, SpanState&);

template <Tint T>
SpanFn TexturedFor(int bpp) {
    return bpp == 4 ? &TexturedSpan<4, T> : &TexturedSpan<3, T>;
}

// A linear function of the pixel position: value at the snapped first vertex plus gradients.
struct Plane {
    double at0, dx, dy;
    double At(double x, double y, double x0, double y0) const { return at0 + dx * (x - x0) + dy * (y - y0); }
};

}  // namespace

void SoftRaster::SetTarget(void* pixels, int width, int height, int pitch) {
    pixels_ = static_cast<uint8_t*>(pixels);
    width_ = pixels ? std::max(0, width) : 0;
    height_ = pixels ? std::max(0, height) : 0;
    pitch_ = pitch;
    if (texelColumns_.size() < static_cast<size_t>(width_)) texelColumns_.resize(static_cast<size_t>(width_));
    viewport_ = {0, 0, width_, height_};
    clipOn_ = false;
    UpdateBounds();
}

void SoftRaster::SetViewport(Rect r) {
    viewport_ = r;
    UpdateBounds();
}

void SoftRaster::SetClip(const Rect* r) {
    clipOn_ = r != nullptr;
    if (r) clip_ = *r;
    UpdateBounds();
}

void SoftRaster::SetRows(int y0, int y1) {
    rowLo_ = y0;
    rowHi_ = y1;
    UpdateBounds();
}

void SoftRaster::UpdateBounds() {
    bx0_ = std::max(0, viewport_.x);
    by0_ = std::max(0, viewport_.y);
    bx1_ = std::min(width_, viewport_.x + viewport_.w);
    by1_ = std::min(height_, viewport_.y + viewport_.h);
    if (clipOn_) {
        bx0_ = std::max(bx0_, viewport_.x + clip_.x);
        by0_ = std::max(by0_, viewport_.y + clip_.y);
        bx1_ = std::min(bx1_, viewport_.x + clip_.x + clip_.w);
        by1_ = std::min(by1_, viewport_.y + clip_.y + clip_.h);
    }
    ry0_ = std::max(by0_, rowLo_);
    ry1_ = std::min(by1_, rowHi_);
}

void SoftRaster::Fill(Rect r, uint8_t red, uint8_t green, uint8_t blue) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(width_, r.x + r.w), y1 = std::min(height_, r.y + r.h);
    if (!pixels_ || x0 >= x1 || y0 >= y1) return;
    const uint32_t c = Argb(red, green, blue, 255);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(y) * pitch_);
        std::fill(row + x0, row + x1, c);
    }
}

void SoftRaster::Draw(const Texture* texture, const DrawVertex* v, size_t vertexCount, const int* idx,
                      size_t indexCount) {
    if (!pixels_ || !v || !idx || bx0_ >= bx1_ || ry0_ >= ry1_) return;
    Source src;
    if (texture) {
        src.width = texture->width();
        src.height = texture->height();
        src.bpp = texture->bytesPerPixel();
        const size_t need = static_cast<size_t>(std::max(0, src.width)) * std::max(0, src.height) * src.bpp;
        if (src.width <= 0 || src.height <= 0 || texture->pixels().size() < need) return;
        src.texels = texture->pixels().data();
    }
    const size_t tris = indexCount / 3;
    for (size_t t = 0; t < tris;) {
        const int* a = idx + t * 3;
        if (!ValidTriangle(a, vertexCount)) {
            ++t;
            continue;
        }
        const DrawVertex* corner[4];
        if (t + 1 < tris && ValidTriangle(a + 3, vertexCount) &&
            RectCorners(v[a[0]], v[a[1]], v[a[2]], v[a[3]], v[a[4]], v[a[5]], corner)) {
            ++rects_;
            DrawRect(src, corner);
            t += 2;
            continue;
        }
        DrawTriangle(src, v[a[0]], v[a[1]], v[a[2]]);
        ++t;
    }
}

bool SoftRaster::Paired(const DrawVertex* v, size_t vertexCount, const int* a) {
    const DrawVertex* corner[4];
    return ValidTriangle(a, vertexCount) && ValidTriangle(a + 3, vertexCount) &&
           RectCorners(v[a[0]], v[a[1]], v[a[2]], v[a[3]], v[a[4]], v[a[5]], corner);
}

// Two triangles sharing a diagonal of an axis-aligned rectangle, with u following x, v following
// y and one colour, are the rectangle.
bool SoftRaster::RectCorners(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d,
                             const DrawVertex& e, const DrawVertex& f, const DrawVertex* corner[4]) {
    const DrawVertex* t1[3] = {&a, &b, &c};
    const DrawVertex* t2[3] = {&d, &e, &f};
    auto same = [](const DrawVertex* p, const DrawVertex* q) {
        return p == q || (p->pos == q->pos && p->uv == q->uv && p->r == q->r && p->g == q->g && p->b == q->b &&
                          p->a == q->a);
    };
    // The corner of each triangle the other lacks; the other two must be shared.
    const DrawVertex* own1 = nullptr;
    int shared = 0;
    for (const DrawVertex* p : t1) {
        bool found = false;
        for (const DrawVertex* q : t2) found = found || same(p, q);
        if (found) ++shared;
        else own1 = p;
    }
    if (shared != 2 || !own1) return false;
    const DrawVertex* own2 = nullptr;
    for (const DrawVertex* q : t2) {
        bool found = false;
        for (const DrawVertex* p : t1) found = found || same(p, q);
        if (!found) own2 = q;
    }
    if (!own2) return false;
    const DrawVertex* s[2];
    int n = 0;
    for (const DrawVertex* p : t1)
        if (p != own1 && n < 2) s[n++] = p;
    if (n != 2) return false;
    const DrawVertex& p = *own1;
    const DrawVertex& q = *own2;
    if (p.pos.x == q.pos.x || p.pos.y == q.pos.y) return false;
    // c1 shares p's column and q's row, c2 the other way round.
    const DrawVertex* c1 = s[0]->pos.x == p.pos.x ? s[0] : s[1];
    const DrawVertex* c2 = c1 == s[0] ? s[1] : s[0];
    if (!(c1->pos.x == p.pos.x && c1->pos.y == q.pos.y && c2->pos.x == q.pos.x && c2->pos.y == p.pos.y)) return false;
    if (c1->uv.x != p.uv.x || c2->uv.x != q.uv.x || c1->uv.y != q.uv.y || c2->uv.y != p.uv.y) return false;
    const uint32_t col = VertexArgb(p);
    if (VertexArgb(q) != col || VertexArgb(*c1) != col || VertexArgb(*c2) != col) return false;
    corner[0] = &p;
    corner[1] = c2;
    corner[2] = &q;
    corner[3] = c1;
    return true;
}

// corner: p, then the corner in p's row, then q (opposite p), then the corner in p's column.
void SoftRaster::DrawRect(const Source& src, const DrawVertex* corner[4]) {
    const DrawVertex& p = *corner[0];
    const DrawVertex& q = *corner[2];
    const bool pLeft = p.pos.x < q.pos.x, pTop = p.pos.y < q.pos.y;
    const DrawVertex& l = pLeft ? p : q;
    const DrawVertex& r = pLeft ? q : p;
    const DrawVertex& t = pTop ? p : q;
    const DrawVertex& b = pTop ? q : p;
    // The same snapping and pixel-centre rule as triangles, so either path covers the same pixels.
    const int64_t X0 = Snap(l.pos.x, viewport_.x), X1 = Snap(r.pos.x, viewport_.x);
    const int64_t Y0 = Snap(t.pos.y, viewport_.y), Y1 = Snap(b.pos.y, viewport_.y);
    const int x0 = static_cast<int>(std::max<int64_t>(bx0_, CeilDiv(X0 - kHalf, kOne)));
    const int x1 = static_cast<int>(std::min<int64_t>(bx1_, CeilDiv(X1 - kHalf, kOne)));
    const int y0 = static_cast<int>(std::max<int64_t>(ry0_, CeilDiv(Y0 - kHalf, kOne)));
    const int y1 = static_cast<int>(std::min<int64_t>(ry1_, CeilDiv(Y1 - kHalf, kOne)));
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t tint = VertexArgb(p);
    const int n = x1 - x0;
    pixelsCovered_ += static_cast<size_t>(n) * static_cast<size_t>(y1 - y0);
    if (!src.texels) {
        SpanState s;
        s.tint = tint;
        for (int y = y0; y < y1; ++y)
            FlatSpan(reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(y) * pitch_) + x0, n, s, false);
        return;
    }
    const double fx0 = static_cast<double>(X0) / kOne, fw = static_cast<double>(X1 - X0) / kOne;
    const double fy0 = static_cast<double>(Y0) / kOne, fh = static_cast<double>(Y1 - Y0) / kOne;
    int* cols = texelColumns_.data();
    for (int x = x0; x < x1; ++x) {
        const double u = l.uv.x + (r.uv.x - l.uv.x) * ((x + 0.5 - fx0) / fw);
        cols[x - x0] = ClampI(FloorI((u * src.width)), src.width - 1);
    }
    const size_t rowBytes = static_cast<size_t>(src.width) * src.bpp;
    const bool white = tint == 0xFFFFFFFFu;
    for (int y = y0; y < y1; ++y) {
        const double v = t.uv.y + (b.uv.y - t.uv.y) * ((y + 0.5 - fy0) / fh);
        const uint8_t* row = src.texels + static_cast<size_t>(ClampI(FloorI((v * src.height)),
                                                                     src.height - 1)) * rowBytes;
        uint32_t* d = reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(y) * pitch_) + x0;
        const int* col = cols;
        if (src.bpp == 4) {
            auto next = [&] { return Fetch<4>(row, *col++); };
            if (white) PutRun<false>(d, n, tint, next);
            else PutRun<true>(d, n, tint, next);
        } else {
            auto next = [&] { return Fetch<3>(row, *col++); };
            if (white) PutRun<false>(d, n, tint, next);
            else PutRun<true>(d, n, tint, next);
        }
    }
}

void SoftRaster::DrawTriangle(const Source& src, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    // Outside the rows by more than a pixel: nothing to do (NaN falls through to the check below).
    const float top = static_cast<float>(ry0_ - viewport_.y - 2), bottom = static_cast<float>(ry1_ - viewport_.y + 2);
    if ((a.pos.y < top && b.pos.y < top && c.pos.y < top) || (a.pos.y > bottom && b.pos.y > bottom && c.pos.y > bottom))
        return;
    const DrawVertex* v[3] = {&a, &b, &c};
    for (const DrawVertex* p : v)
        if (!std::isfinite(p->pos.x) || !std::isfinite(p->pos.y)) return;
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; ++k) {
        X[k] = Snap(v[k]->pos.x, viewport_.x);
        Y[k] = Snap(v[k]->pos.y, viewport_.y);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {  // either winding is drawn
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    // Pixels whose centre can be inside, within bounds.
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int px0 = static_cast<int>(std::max<int64_t>(bx0_, CeilDiv(minX - kHalf, kOne)));
    const int px1 = static_cast<int>(std::min<int64_t>(bx1_, FloorDiv(maxX - kHalf, kOne) + 1));
    // Set-up happens at the first row the whole target would draw (pyTop) and steps to the first
    // row of the band, so a band's pixels do not depend on where it starts.
    const int pyTop = static_cast<int>(std::max<int64_t>(by0_, CeilDiv(minY - kHalf, kOne)));
    const int py0 = std::max(pyTop, ry0_);
    const int py1 = static_cast<int>(std::min<int64_t>(ry1_, FloorDiv(maxY - kHalf, kOne) + 1));
    if (px0 >= px1 || py0 >= py1) return;
    ++triangles_;

    // Edge k runs from vertex k to k+1; inside is where all three are >= 0. A centre exactly on
    // an edge belongs to the triangle only for left and top edges.
    int64_t e[3], stepX[3], stepY[3];
    const int64_t cx0 = int64_t{px0} * kOne + kHalf, cy0 = int64_t{pyTop} * kOne + kHalf;
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;
        const int64_t A = -(Y[j] - Y[k]), B = X[j] - X[k];
        const bool topLeft = A > 0 || (A == 0 && B > 0);
        e[k] = B * (cy0 - Y[k]) + A * (cx0 - X[k]) - (topLeft ? 0 : 1);
        stepX[k] = A * kOne;
        stepY[k] = B * kOne;
    }

    // Attributes as planes over the snapped positions.
    const double x0 = static_cast<double>(X[0]) / kOne, y0 = static_cast<double>(Y[0]) / kOne;
    const double dx1 = static_cast<double>(X[1] - X[0]) / kOne, dy1 = static_cast<double>(Y[1] - Y[0]) / kOne;
    const double dx2 = static_cast<double>(X[2] - X[0]) / kOne, dy2 = static_cast<double>(Y[2] - Y[0]) / kOne;
    const double inv = 1.0 / (dx1 * dy2 - dy1 * dx2);
    auto plane = [&](double a0, double a1, double a2) {
        const double d1 = a1 - a0, d2 = a2 - a0;
        return Plane{a0, (d1 * dy2 - d2 * dy1) * inv, (d2 * dx1 - d1 * dx2) * inv};
    };

    SpanState s;
    s.src = &src;
    s.tint = VertexArgb(*v[0]);
    const bool varying = VertexArgb(*v[1]) != s.tint || VertexArgb(*v[2]) != s.tint;
    // u, v, then a, r, g, b: 16.16 values at the first pixel centre of the current row, stepped
    // per row and per pixel in integers.
    Fixed16* attr[6] = {&s.u, &s.v, &s.c[0], &s.c[1], &s.c[2], &s.c[3]};
    int64_t rowAt[6], rowStep[6];
    const int first = src.texels ? 0 : 2, last = varying ? 6 : 2;
    const double cx0d = px0 + 0.5, cy0d = pyTop + 0.5;
    for (int k = first; k < last; ++k) {
        double a[3];
        for (int i = 0; i < 3; ++i) {
            switch (k) {
                case 0: a[i] = v[i]->uv.x * src.width; break;
                case 1: a[i] = v[i]->uv.y * src.height; break;
                case 2: a[i] = v[i]->a; break;
                case 3: a[i] = v[i]->r; break;
                case 4: a[i] = v[i]->g; break;
                default: a[i] = v[i]->b; break;
            }
        }
        const Plane pl = plane(a[0], a[1], a[2]);
        rowAt[k] = FloorI(pl.At(cx0d, cy0d, x0, y0) * 65536);
        rowStep[k] = RoundI(pl.dy * 65536);
        attr[k]->step = RoundI(pl.dx * 65536);
    }
    SpanFn textured = nullptr;
    if (src.texels) {
        if (varying) textured = TexturedFor<Tint::Varying>(src.bpp);
        else if (s.tint == 0xFFFFFFFFu) textured = TexturedFor<Tint::None>(src.bpp);
        else textured = TexturedFor<Tint::Constant>(src.bpp);
    }

    if (const int64_t skip = py0 - pyTop) {
        for (int k = 0; k < 3; ++k) e[k] += skip * stepY[k];
        for (int k = first; k < last; ++k) rowAt[k] += skip * rowStep[k];
    }
    for (int py = py0; py < py1; ++py) {
        // The row's inside pixels, solved from each edge rather than walked to: a thin sliver
        // across a wide box costs no more than a square one. The same inequalities, so the same
        // pixels as stepping would find.
        int64_t lo = px0, hi = px1;
        for (int k = 0; k < 3; ++k) {
            if (stepX[k] > 0) lo = std::max(lo, px0 + std::max<int64_t>(0, CeilDiv(-e[k], stepX[k])));
            else if (stepX[k] < 0) hi = std::min(hi, px0 + FloorDiv(e[k], -stepX[k]) + 1);
            else if (e[k] < 0) hi = lo;
        }
        const int start = static_cast<int>(lo);
        const int x = static_cast<int>(std::max(lo, hi));
        for (int k = 0; k < 3; ++k) e[k] += stepY[k];
        if (start == x) {
            for (int k = first; k < last; ++k) rowAt[k] += rowStep[k];
            continue;
        }
        pixelsCovered_ += static_cast<size_t>(x - start);
        for (int k = first; k < last; ++k) attr[k]->v = rowAt[k] + (start - px0) * attr[k]->step;
        for (int k = first; k < last; ++k) rowAt[k] += rowStep[k];
        uint32_t* d = reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(py) * pitch_) + start;
        if (textured) textured(d, x - start, s);
        else FlatSpan(d, x - start, s, varying);
    }
}

}  // namespace ws
