#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class Texture;

struct DrawVertex {
    Vec2 pos;  // world units (world pass) or screen pixels, origin bottom-left, y up (overlay pass)
    Vec2 uv;   // 0..1, v down the image
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class DrawPass : uint8_t { World = 0, Overlay = 1 };

// Everything one frame draws. Items sort by pass, then sorting order, then depth (greater depth
// further back), then submission order.
class DrawList {
public:
    struct Item {
        DrawPass pass;
        int sortingOrder;
        float depth;
        uint32_t seq;
        Texture* texture;  // null: untextured (flat colour)
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
        bool hasClip = false;
        float clip[4] = {0, 0, 0, 0};  // x, y, w, h in screen pixels (overlay pass)
    };

    void Clear();
    // Triangles; indices relative to the given vertices.
    void Add(DrawPass pass, int sortingOrder, float depth, Texture* texture, const DrawVertex* v, uint32_t nv,
             const int* idx, uint32_t ni);
    // A quad: corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(DrawPass pass, int sortingOrder, float depth, Texture* texture, const Vec2 corners[4], Vec2 uvMin,
                 Vec2 uvMax, Color color);
    void Sort();
    // Items added from now on are clipped to this screen rectangle (overlay pass), until cleared.
    void SetClip(float x, float y, float w, float h);
    void ClearClip() { clipOn_ = false; }

    const std::vector<Item>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    std::vector<DrawVertex>& mutableVertices() { return vertices_; }

private:
    std::vector<Item> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    uint32_t seq_ = 0;
    bool clipOn_ = false;
    float clip_[4] = {0, 0, 0, 0};
};

}  // namespace ws
