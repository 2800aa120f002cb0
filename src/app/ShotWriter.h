#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ws {

class Texture;

// Encodes and writes a script's shots on a thread of its own, in order, while the game plays
// on. The first failure is kept, naming its shot's line; Finish waits for every write.
class ShotWriter {
public:
    ShotWriter();
    ~ShotWriter();
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    void Add(int line, std::string path, std::shared_ptr<Texture> pixels);
    // The first failed write so far: its line (0: none) and why.
    int failedLine(std::string* why) const;
    void Finish();

private:
    struct Job {
        int line;
        std::string path;
        std::shared_ptr<Texture> pixels;
    };
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false, stop_ = false;
    int failedLine_ = 0;
    std::string why_;
    std::thread thread_;
};

}  // namespace ws
