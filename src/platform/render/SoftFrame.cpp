/*
 * Draw turns the list into row-bounded jobs, picks a band size and opens a round; RunBands on each
 * lane then claims bands from a shared atomic counter until none are left. Every lane owns its
 * rasteriser and pixel count, while the jobs, target and view are written only between rounds. The
 * mutex, round number and running count publish that frame state to the workers and keep Draw from
 * returning before they finish.
 */
#include "platform/render/SoftFrame.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

// Enough bands per thread that a busy stretch of rows (hair, foam) spreads over all of them,
// few enough that re-reading the list per band stays cheap.
constexpr int kBandsPerThread = 4;
// Overrides the band split on short targets: 100 rows on 8 threads would give 4-row bands, so 8 is
// used and 13 bands result.
constexpr int kMinBandRows = 8;
constexpr int kMaxThreads = 8;

}  // namespace

SoftRaster::Rect SoftFrame::ClipRect(const float* clip, int viewportHeight) {
    return {static_cast<int>(std::lround(clip[0])), viewportHeight - static_cast<int>(std::lround(clip[1] + clip[3])),
            static_cast<int>(std::lround(clip[2])), static_cast<int>(std::lround(clip[3]))};
}

SoftFrame::SoftFrame(int threads) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
    threads_ = std::min(threads, kMaxThreads);
#ifdef __EMSCRIPTEN__
    threads_ = 1;  // the page's build has no threads
#endif
    lanes_.push_back(std::make_unique<Lane>());
}

SoftFrame::~SoftFrame() {
    {
        // Set under the mutex so a worker between testing its condition and going to sleep cannot
        // miss the wake-up.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void SoftFrame::Start() {
    // All lanes exist before the first thread starts, since growing the vector could move storage
    // a worker is indexing.
    for (int i = 1; i < threads_; ++i) lanes_.push_back(std::make_unique<Lane>());
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { Work(static_cast<size_t>(i)); });
}

void SoftFrame::Work(size_t lane) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing rounds ignores spurious wake-ups and lets a thread that starts after the
            // notify still join the round.
            wake_.wait(lock, [&] { return quit_ || round_ != seen; });
            if (quit_) return;
            seen = round_;
        }
        RunBands(*lanes_[lane]);
        std::lock_guard lock(mutex_);
        if (--running_ == 0) finished_.notify_one();
    }
}

void SoftFrame::Draw(const Target& target, const View& view, const DrawList& list) {
    counts_ = {};
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    target_ = target;
    view_ = view;
    list_ = &list;

    // Each item's rows, once, so a band passes over the items it cannot touch.
    jobs_.clear();
    const auto& verts = list.vertices();
    for (const auto& it : list.items()) {
        if (it.pass == DrawPass::World && !view.world) continue;
        float lo = INFINITY, hi = -INFINITY;
        bool finite = true;
        for (uint32_t k = 0; k < it.vertexCount; ++k) {
            const float y = verts[it.firstVertex + k].pos.y;
            finite = finite && std::isfinite(y);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        // Starts as the full height, which stays in force when a y is not finite and the computed
        // bounds cannot be trusted.
        Job job{&it, 0, target.height, it.hasClip, {}};
        if (finite && it.vertexCount > 0) {
            // Two spare rows absorb snapping: y from 10.3 to 20.7 with viewport y 5 gives rows 13
            // to 28. Clamping happens in float, before the cast could overflow.
            const float top = std::floor(lo) + static_cast<float>(view.viewport.y) - 2;
            const float bottom = std::ceil(hi) + static_cast<float>(view.viewport.y) + 2;
            job.top = static_cast<int>(std::clamp(top, 0.0f, static_cast<float>(target.height)));
            job.bottom = static_cast<int>(std::clamp(bottom, 0.0f, static_cast<float>(target.height)));
        }
        if (it.hasClip) job.clip = ClipRect(it.clip, view.viewport.h);
        jobs_.push_back(job);
        ++counts_.items;
        counts_.triangles += it.indexCount / 3;
    }

    if (threads_ > 1 && workers_.empty()) Start();
    const int wanted = threads_ == 1 ? 1 : threads_ * kBandsPerThread;
    // Both divisions round up so no row is lost: 1080 rows on 4 threads want 16 bands, giving 68
    // rows each and a shorter last band.
    bandRows_ = std::max(threads_ == 1 ? 1 : kMinBandRows, (target.height + wanted - 1) / wanted);
    bands_ = (target.height + bandRows_ - 1) / bandRows_;
    nextBand_.store(0, std::memory_order_relaxed);
    for (auto& lane : lanes_) lane->pixels = 0;
    if (!workers_.empty()) {
        {
            std::lock_guard lock(mutex_);
            running_ = static_cast<int>(workers_.size());
            ++round_;
        }
        wake_.notify_all();
    }
    RunBands(*lanes_[0]);
    if (!workers_.empty()) {
        // Waits even for workers that got no band, as they still read the frame's fields and write
        // their pixel count.
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return running_ == 0; });
    }
    for (auto& lane : lanes_) counts_.pixels += lane->pixels;
}

void SoftFrame::RunBands(Lane& lane) {
    SoftRaster& r = lane.raster;
    r.SetTarget(target_.pixels, target_.width, target_.height, target_.pitch);
    r.ResetCounts();
    // Each lane overshoots the counter once on leaving; the next Draw resets it.
    for (int band; (band = nextBand_.fetch_add(1, std::memory_order_relaxed)) < bands_;) {
        const int y0 = band * bandRows_;
        DrawBand(r, y0, std::min(target_.height, y0 + bandRows_));
    }
    lane.pixels = r.pixelsCovered();
}

void SoftFrame::DrawBand(SoftRaster& r, int y0, int y1) {
    const SoftRaster::Rect& vp = view_.viewport;
    const bool bars = vp.x != 0 || vp.y != 0 || vp.w != target_.width || vp.h != target_.height;
    if (bars) r.Fill({0, y0, target_.width, y1 - y0}, 0, 0, 0);
    // In a band wholly inside a letterbox bar, bottom - top is zero or negative and Fill draws
    // nothing.
    const int top = std::max(vp.y, y0), bottom = std::min(vp.y + vp.h, y1);
    r.Fill({vp.x, top, vp.w, bottom - top}, view_.r, view_.g, view_.b);
    r.SetViewport(vp);
    r.SetClip(nullptr);
    r.SetRows(y0, y1);
    const auto& verts = list_->vertices();
    const auto& idx = list_->indices();
    bool clipOn = false;
    SoftRaster::Rect clip;
    for (const Job& job : jobs_) {
        if (job.bottom <= y0 || job.top >= y1) continue;
        if (job.hasClip) {
            // The saved clip is compared only while clipOn is true, so its initial value never
            // matters.
            if (!clipOn || job.clip.x != clip.x || job.clip.y != clip.y || job.clip.w != clip.w || job.clip.h != clip.h) {
                r.SetClip(&job.clip);
                clipOn = true;
                clip = job.clip;
            }
        } else if (clipOn) {
            r.SetClip(nullptr);
            clipOn = false;
        }
        const DrawList::Item& it = *job.item;
        r.Draw(it.texture, verts.data() + it.firstVertex, it.vertexCount, idx.data() + it.firstIndex, it.indexCount);
    }
}

}  // namespace ws
