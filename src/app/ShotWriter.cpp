/*
 * Writes queued pictures as PNG files on one background thread. Add queues a job and wakes Work,
 * which takes jobs in order. One mutex guards the queue, the flags and the first failure, which
 * the game's thread reads through failedLine.
 */
#include "app/ShotWriter.h"

#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"

namespace ws {

// The thread may run at once, so thread_ must stay the last member, after everything Work uses.
ShotWriter::ShotWriter() : thread_([this] { Work(); }) {}

ShotWriter::~ShotWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ShotWriter::Add(int line, std::string path, std::shared_ptr<Texture> pixels) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({line, std::move(path), std::move(pixels)});
    }
    wake_.notify_one();
}

int ShotWriter::failedLine(std::string* why) const {
    std::lock_guard lock(mutex_);
    if (why) *why = why_;
    return failedLine_;
}

void ShotWriter::Finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ShotWriter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, all written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked so Add never waits for an encode; busy_ tells Finish this job is still open.
        lock.unlock();
        std::string error;
        const bool ok = Files::Write(job.path, job.pixels->EncodeToPNG(), &error);
        job.pixels.reset();
        lock.lock();
        busy_ = false;
        if (!ok && failedLine_ == 0) {
            failedLine_ = job.line;
            why_ = "cannot write " + job.path + ": " + error;
        }
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace ws
