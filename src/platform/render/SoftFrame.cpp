#include "platform/render/SoftFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Texture.h"

namespace ws {

namespace {

// Enough bands per thread that a busy stretch of rows (hair, foam) spreads over all of them,
// few enough that re-reading the list per band stays cheap.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 8;
constexpr int kMaxThreads = 8;
// The leading items compared with the last frame's: few, so the check stays far cheaper than
// the copy it saves.
constexpr size_t kMaxKeptItems = 32;
constexpr size_t kMaxKeptVertices = 4096;
constexpr size_t kMaxKeptIndices = 3 * kMaxKeptVertices;
constexpr int kGrowAfter = 3;
// Triangles of a long mesh given rows of their own.
constexpr size_t kRunTriangles = 24;

bool SameRect(const SoftRaster::Rect& a, const SoftRaster::Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

SoftRaster::Rect SoftFrame::ClipRect(const float* clip, int viewportHeight) {
    return {static_cast<int>(std::lround(clip[0])), viewportHeight - static_cast<int>(std::lround(clip[1] + clip[3])),
            static_cast<int>(std::lround(clip[2])), static_cast<int>(std::lround(clip[3]))};
}

SoftFrame::SoftFrame(int threads, bool keepBackdrop) : keepBackdrop_(keepBackdrop) {
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
    threads_ = std::min(threads, kMaxThreads);
#ifdef __EMSCRIPTEN__
    threads_ = 1;  // the page's build has no threads
#endif
    lanes_.push_back(std::make_unique<Lane>());
    if (keepBackdrop_) {
        kept_.reserve(kMaxKeptItems);
        keptVertices_.reserve(kMaxKeptVertices);
        keptIndices_.reserve(kMaxKeptIndices);
    }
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

// [lo, hi] are viewport rows; NaN or infinities (nothing drawn can be trusted to stay put) give
// the whole target, and no vertex at all gives no rows.
void SoftFrame::SetRows(Job& job, float lo, float hi, bool any) const {
    if (!any) {
        job.top = job.bottom = 0;
        return;
    }
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    const float top = std::floor(lo) + static_cast<float>(view_.viewport.y) - 2;
    const float bottom = std::ceil(hi) + static_cast<float>(view_.viewport.y) + 2;
    job.top = static_cast<int>(std::clamp(top, 0.0f, static_cast<float>(target_.height)));
    job.bottom = static_cast<int>(std::clamp(bottom, 0.0f, static_cast<float>(target_.height)));
}

void SoftFrame::Draw(const Target& target, const View& view, const DrawList& list) {
    counts_ = {};
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    target_ = target;
    view_ = view;
    list_ = &list;

    // Each item's rows, once, so a band passes over the items it cannot touch. Long meshes (hair)
    // go in runs of triangles with rows of their own, cut only between triangles that are not
    // drawn together, so a band skips most of a mesh that crosses it.
    jobs_.clear();
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (const auto& it : list.items()) {
        if (it.pass == DrawPass::World && !view.world) continue;
        Job job{&it, it.firstIndex, it.indexCount, 0, target.height, it.hasClip, {}};
        if (it.hasClip) job.clip = ClipRect(it.clip, view.viewport.h);
        const DrawVertex* v = verts.data() + it.firstVertex;
        const size_t tris = it.indexCount / 3;
        if (tris < 2 * kRunTriangles) {
            float lo = INFINITY, hi = -INFINITY;
            for (uint32_t k = 0; k < it.vertexCount; ++k) {
                lo = std::min(lo, v[k].pos.y);
                hi = std::max(hi, v[k].pos.y);
            }
            SetRows(job, lo, hi, it.vertexCount > 0);
            jobs_.push_back(job);
        } else {
            const int* ix = idx.data() + it.firstIndex;
            for (size_t t0 = 0; t0 < tris;) {
                size_t t1 = std::min(tris, t0 + kRunTriangles);
                while (t1 < tris && SoftRaster::Paired(v, it.vertexCount, ix + (t1 - 1) * 3)) ++t1;
                if (tris - t1 < kRunTriangles / 2) t1 = tris;
                float lo = INFINITY, hi = -INFINITY;
                bool any = false;
                for (size_t k = t0 * 3; k < t1 * 3; ++k) {
                    if (ix[k] < 0 || static_cast<uint32_t>(ix[k]) >= it.vertexCount) continue;
                    lo = std::min(lo, v[ix[k]].pos.y);
                    hi = std::max(hi, v[ix[k]].pos.y);
                    any = true;
                }
                job.firstIndex = it.firstIndex + static_cast<uint32_t>(t0 * 3);
                job.indexCount = static_cast<uint32_t>((t1 - t0) * 3);
                SetRows(job, lo, hi, any);
                jobs_.push_back(job);
                t0 = t1;
            }
        }
        ++counts_.items;
        counts_.triangles += tris;
    }

    PlanBackdrop({target.width, target.height, view});
    if (begin_ == Begin::FromBackdrop)
        for (size_t i = 0; i < backdropItems_; ++i) counts_.kept += FirstOfItem(i);

    if (threads_ > 1 && workers_.empty()) Start();
    const int wanted = threads_ == 1 ? 1 : threads_ * kBandsPerThread;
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
    size_t first = 0;
    if (begin_ == Begin::FromBackdrop) {
        CopyRows(y0, y1, false);
        first = backdropItems_;
    } else {
        const bool bars = vp.x != 0 || vp.y != 0 || vp.w != target_.width || vp.h != target_.height;
        if (bars) r.Fill({0, y0, target_.width, y1 - y0}, 0, 0, 0);
        const int top = std::max(vp.y, y0), bottom = std::min(vp.y + vp.h, y1);
        r.Fill({vp.x, top, vp.w, bottom - top}, view_.r, view_.g, view_.b);
    }
    r.SetViewport(vp);
    r.SetRows(y0, y1);
    if (begin_ == Begin::MakeBackdrop) {
        DrawJobs(r, y0, y1, 0, backdropItems_);
        CopyRows(y0, y1, true);
        first = backdropItems_;
    }
    DrawJobs(r, y0, y1, first, jobs_.size());
}

void SoftFrame::DrawJobs(SoftRaster& r, int y0, int y1, size_t from, size_t to) {
    const auto& verts = list_->vertices();
    const auto& idx = list_->indices();
    r.SetClip(nullptr);
    bool clipOn = false;
    SoftRaster::Rect clip;
    for (size_t i = from; i < to; ++i) {
        const Job& job = jobs_[i];
        if (job.bottom <= y0 || job.top >= y1) continue;
        if (job.hasClip) {
            if (!clipOn || !SameRect(job.clip, clip)) {
                r.SetClip(&job.clip);
                clipOn = true;
                clip = job.clip;
            }
        } else if (clipOn) {
            r.SetClip(nullptr);
            clipOn = false;
        }
        const DrawList::Item& it = *job.item;
        r.Draw(it.texture, verts.data() + it.firstVertex, it.vertexCount, idx.data() + job.firstIndex, job.indexCount);
    }
}

void SoftFrame::CopyRows(int y0, int y1, bool toBackdrop) {
    const size_t w = static_cast<size_t>(target_.width);
    for (int y = y0; y < y1; ++y) {
        auto* row = static_cast<uint8_t*>(target_.pixels) + static_cast<size_t>(y) * target_.pitch;
        uint32_t* kept = backdrop_.data() + static_cast<size_t>(y) * w;
        if (toBackdrop) std::memcpy(kept, row, w * 4);
        else std::memcpy(row, kept, w * 4);
    }
}

bool SoftFrame::Key::operator==(const Key& o) const {
    return width == o.width && height == o.height && SameRect(view.viewport, o.view.viewport) && view.r == o.view.r &&
           view.g == o.view.g && view.b == o.view.b && view.world == o.view.world;
}

// Decides how this frame begins: from the kept backdrop, by making it again, or plainly. A lead
// that shrank is made again at once; one that grew only once it has stayed grown for a few frames,
// so layers that change every other frame do not make it every frame.
void SoftFrame::PlanBackdrop(const Key& key) {
    const size_t lead = keepBackdrop_ ? UnchangedLead(key) : 0;
    size_t make = 0;
    if (lead == 0 || !WorthKeeping(lead)) {
        begin_ = Begin::Plain;
        backdropItems_ = 0;
        grewFrames_ = 0;
    } else if (backdropItems_ == 0 || lead < backdropItems_) {
        make = lead;
    } else if (lead == backdropItems_) {
        begin_ = Begin::FromBackdrop;
        grewFrames_ = 0;
    } else {
        grownLead_ = grewFrames_ == 0 ? lead : std::min(grownLead_, lead);
        begin_ = Begin::FromBackdrop;
        if (++grewFrames_ >= kGrowAfter) make = grownLead_;
    }
    if (make) {
        begin_ = Begin::MakeBackdrop;
        backdropItems_ = make;
        grewFrames_ = 0;
        backdrop_.resize(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
    }
    if (keepBackdrop_) KeepLead(key, lead);
}

bool SoftFrame::FirstOfItem(size_t job) const { return job == 0 || jobs_[job].item != jobs_[job - 1].item; }

size_t SoftFrame::UnchangedLead(const Key& key) const {
    if (!(key == keptKey_)) return 0;
    const auto& verts = list_->vertices();
    const auto& idx = list_->indices();
    size_t n = 0;
    for (; n < kept_.size() && n < jobs_.size(); ++n) {
        const Kept& k = kept_[n];
        const Job& job = jobs_[n];
        const DrawList::Item& it = *job.item;
        const bool first = FirstOfItem(n);
        if (it.texture != k.texture || (it.texture && it.texture->version() != k.version)) break;
        if (job.hasClip != k.hasClip || (job.hasClip && !SameRect(job.clip, k.clip))) break;
        if (first != k.first || it.vertexCount != k.vertexCount || it.indexCount != k.itemIndexCount) break;
        if (job.firstIndex - it.firstIndex != k.runAt || job.indexCount != k.indexCount) break;
        // A later run of an item has its vertices checked with the item's first run.
        if (first && std::memcmp(verts.data() + it.firstVertex, keptVertices_.data() + k.vertexAt,
                                 sizeof(DrawVertex) * it.vertexCount) != 0)
            break;
        if (std::memcmp(idx.data() + job.firstIndex, keptIndices_.data() + k.indexAt, sizeof(int) * job.indexCount) != 0)
            break;
    }
    return n;
}

// Copying the backdrop costs about what filling the background does, so it pays only when the
// kept items cover a good part of the viewport.
bool SoftFrame::WorthKeeping(size_t lead) const {
    const auto& verts = list_->vertices();
    const SoftRaster::Rect& vp = view_.viewport;
    double area = 0;
    for (size_t i = 0; i < lead; ++i) {
        if (!FirstOfItem(i)) continue;  // an item cut into runs counts once
        const DrawList::Item& it = *jobs_[i].item;
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (uint32_t k = 0; k < it.vertexCount; ++k) {
            const Vec2 p = verts[it.firstVertex + k].pos;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        const float w = std::min(x1, static_cast<float>(vp.w)) - std::max(x0, 0.0f);
        const float h = std::min(y1, static_cast<float>(vp.h)) - std::max(y0, 0.0f);
        if (w > 0 && h > 0) area += static_cast<double>(w) * h;
    }
    return area * 2 >= static_cast<double>(vp.w) * vp.h;
}

// Records this frame's leading items for the next frame's comparison; the first `same` of them
// were just found equal to what is kept, so only the rest are copied. An item's vertices are kept
// once, its runs' indices each. A picture still being decoded ends the lead: its version is not
// final yet.
void SoftFrame::KeepLead(const Key& key, size_t same) {
    keptKey_ = key;
    same = std::min(same, kept_.size());
    kept_.resize(same);
    keptVertices_.resize(same ? kept_.back().vertexAt + kept_.back().vertexCount : 0);
    keptIndices_.resize(same ? kept_.back().indexAt + kept_.back().indexCount : 0);
    const auto& verts = list_->vertices();
    const auto& idx = list_->indices();
    for (size_t i = same; i < jobs_.size(); ++i) {
        const Job& job = jobs_[i];
        const DrawList::Item& it = *job.item;
        const bool first = FirstOfItem(i);
        const size_t vertices = first ? it.vertexCount : 0;
        if (kept_.size() == kMaxKeptItems || keptVertices_.size() + vertices > kMaxKeptVertices ||
            keptIndices_.size() + job.indexCount > kMaxKeptIndices)
            break;
        if (it.texture && !it.texture->ready()) break;
        const uint32_t vertexAt = first ? static_cast<uint32_t>(keptVertices_.size()) : kept_.back().vertexAt;
        kept_.push_back({it.texture, it.texture ? it.texture->version() : 0, job.hasClip, job.clip, first, vertexAt,
                         it.vertexCount, it.indexCount, job.firstIndex - it.firstIndex,
                         static_cast<uint32_t>(keptIndices_.size()), job.indexCount});
        keptVertices_.insert(keptVertices_.end(), verts.begin() + it.firstVertex,
                             verts.begin() + it.firstVertex + vertices);
        keptIndices_.insert(keptIndices_.end(), idx.begin() + job.firstIndex,
                            idx.begin() + job.firstIndex + job.indexCount);
    }
}

}  // namespace ws
