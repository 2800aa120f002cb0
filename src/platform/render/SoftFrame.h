#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SoftRaster.h"

namespace ws {

// A whole headless frame: the sorted draw list rasterised into a 32-bit target, its rows split
// into bands that a small fixed pool of threads draws at once (the calling thread takes bands
// too). Every band draws every item in list order, so the bytes are those of one thread drawing
// the whole target. A steady frame makes no thread and allocates nothing.
//
// With keepBackdrop, the picture of the leading items that did not change since the last frame
// (the background and whatever static art is drawn first) is kept, and later frames start from
// a copy of it instead of drawing them again. An item is unchanged when its vertices, indices,
// clip, texture and the texture's version all are; the bytes stay those of drawing every item.
class SoftFrame {
public:
    struct Target {
        void* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;  // pitch in bytes
    };
    struct View {
        SoftRaster::Rect viewport;          // in the target; the rest is letterbox, drawn black
        uint8_t r = 0, g = 0, b = 0;        // background
        bool world = true;                  // false skips the world pass (no camera)
    };
    struct Counts {
        size_t items = 0, triangles = 0, pixels = 0;
        size_t kept = 0;  // leading items taken from the kept backdrop rather than drawn
    };

    // threads: 1 draws on the calling thread alone, 0 picks a count from the machine.
    explicit SoftFrame(int threads = 0, bool keepBackdrop = false);
    ~SoftFrame();
    SoftFrame(const SoftFrame&) = delete;
    SoftFrame& operator=(const SoftFrame&) = delete;

    // Positions in the list are viewport pixels, y down (as the renderer leaves them).
    void Draw(const Target& target, const View& view, const DrawList& list);
    const Counts& counts() const { return counts_; }
    int threads() const { return threads_; }

    // An overlay clip (x, y, w, h from the bottom-left) as a rectangle from the viewport's top-left.
    static SoftRaster::Rect ClipRect(const float* clip, int viewportHeight);

private:
    struct Job {
        const DrawList::Item* item;
        uint32_t firstIndex, indexCount;  // all of the item's triangles, or a run of them
        int top, bottom;                  // rows of the target it may touch, [top, bottom)
        bool hasClip;
        SoftRaster::Rect clip;
    };
    struct Lane {
        SoftRaster raster;
        size_t pixels = 0;
    };
    // What the kept backdrop was drawn under; a change of any of it redraws it.
    struct Key {
        int width = 0, height = 0;
        View view;
        bool operator==(const Key& o) const;
    };
    // One leading job (an item, or a run of its triangles) as it was last drawn.
    struct Kept {
        const Texture* texture;
        uint64_t version;
        bool hasClip;
        SoftRaster::Rect clip;
        bool first;                             // the item's first job, which keeps its vertices
        uint32_t vertexAt, vertexCount;         // the whole item's vertices
        uint32_t itemIndexCount, runAt;         // the item's indices, and where the run starts in them
        uint32_t indexAt, indexCount;           // the run's indices
    };
    enum class Begin { Plain, FromBackdrop, MakeBackdrop };

    void Start();
    void Work(size_t lane);
    void RunBands(Lane& lane);
    void DrawBand(SoftRaster& r, int y0, int y1);
    void SetRows(Job& job, float lo, float hi, bool any) const;
    void DrawJobs(SoftRaster& r, int y0, int y1, size_t from, size_t to);
    void CopyRows(int y0, int y1, bool toBackdrop);
    void PlanBackdrop(const Key& key);
    size_t UnchangedLead(const Key& key) const;
    bool WorthKeeping(size_t lead) const;
    void KeepLead(const Key& key, size_t same);
    bool FirstOfItem(size_t job) const;

    int threads_ = 1;
    std::vector<std::unique_ptr<Lane>> lanes_;  // lane 0 is the calling thread's
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    uint64_t round_ = 0;
    int running_ = 0;
    bool quit_ = false;
    std::atomic<int> nextBand_{0};

    // This frame, read by every lane.
    std::vector<Job> jobs_;
    Target target_;
    View view_;
    const DrawList* list_ = nullptr;
    int bandRows_ = 1, bands_ = 0;
    Counts counts_;

    bool keepBackdrop_ = false;
    Begin begin_ = Begin::Plain;
    std::vector<uint32_t> backdrop_;  // the whole target, rows packed
    size_t backdropItems_ = 0;        // items drawn into it; 0 when there is none
    size_t grownLead_ = 0;            // the least lead of the frames it has been longer
    int grewFrames_ = 0;
    Key keptKey_;
    std::vector<Kept> kept_;  // last frame's leading items
    std::vector<DrawVertex> keptVertices_;
    std::vector<int> keptIndices_;
};

}  // namespace ws
