/*
 * Builds an engine with its own data folder and preferences, and makes those the process-wide
 * current ones. Tests open scenes by name and then move the virtual clock by frames or seconds,
 * without real waiting. Since the folder root and current preferences are global, two worlds
 * should not overlap.
 */
#pragma once
// A headless engine on the virtual clock with a fresh, temporary data folder and store.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace ws::test {

// The process id separates parallel test processes and the counter separates calls within one.
// Leftovers from an earlier process with the same id are removed first.
inline std::string FreshDir(const std::string& tag) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("ws-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class TestWorld {
public:
    // Passing an existing folder lets a test start again on data saved by an earlier world.
    explicit TestWorld(uint64_t seed = 1, std::string dataDir = {}) {
        dataDir_ = dataDir.empty() ? FreshDir("world") : std::move(dataDir);
        DataFolder::SetRoot(dataDir_);
        prefs_ = std::make_unique<Preferences>();
        prefs_->Open(dataDir_ + "/preferences.sqlite3");
        Preferences::SetCurrent(prefs_.get());
        EngineConfig cfg;
        cfg.seed = seed;
        cfg.epochStart = 1767225600;  // 2026-01-01 00:00:00
        engine_ = std::make_unique<Engine>(cfg);
        engine_->SetPreferences(prefs_.get());
    }
    ~TestWorld() {
        // The engine holds a raw pointer to the preferences, so it must go first.
        engine_.reset();
        Preferences::SetCurrent(nullptr);
        prefs_.reset();
    }

    Engine& engine() { return *engine_; }
    Preferences& prefs() { return *prefs_; }
    const std::string& dataDir() const { return dataDir_; }

    // Registers a scene and loads it, so that the next frame starts inside it.
    void Open(const std::string& name, std::function<void()> build) {
        // A known name keeps its first build function, and the one passed here is dropped.
        if (engine_->SceneIndex(name) < 0) engine_->RegisterScene(name, std::move(build));
        engine_->LoadScene(name);
        engine_->Step();
    }
    void Frames(int n) { engine_->StepFrames(n); }
    void Seconds(float s) { engine_->Advance(s); }

private:
    std::string dataDir_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace ws::test
