// One frame that writes 1,000 preferences and commits them, against raw SQLite upserting the same
// rows in one transaction with a prepared statement. Also counts heap allocations per frame:
// `news` through operator new (the store's own code), `sqlite_mallocs` inside SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/storage/Preferences.h"

namespace {

std::atomic<size_t> g_sqliteMallocs{0};
sqlite3_mem_methods g_sqliteMem{};

// Relaxed order is enough, since the counter is only a tally and orders no other memory. The block
// itself comes from the allocator saved in g_sqliteMem.
void* CountedMalloc(int n) {
    g_sqliteMallocs.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteMem.xMalloc(n);
}
// A resize counts as one allocation, the same as a fresh block, even when the block could grow in
// place.
void* CountedRealloc(void* p, int n) {
    g_sqliteMallocs.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteMem.xRealloc(p, n);
}

// SQLite takes its allocator only before it first starts.
const bool g_sqliteCounting = [] {
    // The current methods must be fetched before they are replaced, because the wrappers forward
    // to them. The copy below changes just xMalloc and xRealloc; the free and size methods stay
    // the originals, which matches the blocks the wrappers hand out.
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteMem);
    static sqlite3_mem_methods counted = g_sqliteMem;
    counted.xMalloc = CountedMalloc;
    counted.xRealloc = CountedRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();

constexpr int kKeys = 1000;

// A temporary directory that lives as long as the object. Each benchmark declares it before
// opening its store, so in the benchmarks that use Preferences the store is destroyed first and
// its files are removed afterwards.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ws-bench-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // and holds the real name only after the call. On failure the path stays empty.
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(path, ec);
    }
};

// Keys as the strand saver builds them: longer than the small-string buffer.
std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("CatHairGroupStrand" + std::to_string(i) + "Pos_YVal");
    return keys;
}

// The field initialisers take a snapshot of both totals at construction, and Report divides the
// growth since then by the iterations. Construct it after the warm-up frame and right before the
// loop, or the first inserts are charged to the steady frames.
struct AllocCounter {
    long news = bench::allNews.load();
    size_t mallocs = g_sqliteMallocs.load();
    void Report(benchmark::State& state) const {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["news_per_frame"] = static_cast<double>(bench::allNews.load() - news) / frames;
        state.counters["sqlite_mallocs_per_frame"] = static_cast<double>(g_sqliteMallocs.load() - mallocs) / frames;
    }
};

void BM_PreferencesFrame(benchmark::State& state) {
    Folder dir;
    const auto keys = MakeKeys();
    ws::Preferences prefs;
    if (!prefs.Open(dir.path + "/preferences.sqlite3")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // The first commit creates the rows outside the loop, so each timed frame rewrites keys that
    // already exist.
    for (int i = 0; i < kKeys; ++i) prefs.SetInt(keys[i], i);
    prefs.Commit();
    int value = 0;
    const AllocCounter counter;
    for (auto _ : state) {
        // Raising value changes every key on every frame: key 5 holds 5 after the warm-up, then 6,
        // then 7. No write repeats what is already stored.
        ++value;
        for (int i = 0; i < kKeys; ++i) prefs.SetInt(keys[i], value + i);
        if (!prefs.Commit()) state.SkipWithError("commit failed");
    }
    counter.Report(state);
}
BENCHMARK(BM_PreferencesFrame)->Unit(benchmark::kMicrosecond);

// The same rows the simplest way: one prepared upsert, one transaction. With update_first:1, the
// store's own trick by hand (an UPDATE that keeps the type, so SQLite skips the CHECK).
void BM_RawSqliteFrame(benchmark::State& state) {
    // Chooses between two ways to write a row: 0 goes straight to the upsert, 1 tries the plain
    // UPDATE first.
    const bool updateFirst = state.range(0) != 0;
    Folder dir;
    const auto keys = MakeKeys();
    sqlite3* db = nullptr;
    sqlite3_open((dir.path + "/preferences.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                 "CHECK (type IN ('int','float','string')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1 AND type = 'int'", -1, &update, nullptr);
    // Writes all the keys in one transaction and reports whether the commit succeeded. Both
    // statements are prepared once, outside it, and reused for each row.
    auto frame = [&](int value) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kKeys; ++i) {
            if (updateFirst) {
                // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so keys
                // must stay alive and unchanged while the statements use it.
                sqlite3_bind_text(update, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
                sqlite3_bind_int(update, 2, value + i);
                sqlite3_step(update);
                // A statement has to be reset before its parameters can be bound again for the
                // next key.
                sqlite3_reset(update);
                // Zero changed rows means the key is absent or has another type, and the upsert
                // below takes over. In frame(0) the table is empty, so all 1,000 keys fall
                // through; in later frames the UPDATE finds its row and the upsert is skipped.
                if (sqlite3_changes(db) > 0) continue;
            }
            sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, value + i);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // Fills the table before counting starts, so the loop measures updates and not inserts.
    frame(0);
    int value = 0;
    const AllocCounter counter;
    for (auto _ : state) {
        if (!frame(++value)) state.SkipWithError("commit failed");
    }
    counter.Report(state);
    // Both statements must be finalized before the close, since sqlite3_close refuses a connection
    // that still has live statements.
    sqlite3_finalize(update);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteFrame)->ArgName("update_first")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A steady frame of every type: rewritten strings keep their length, so their buffers are reused.
void BM_PreferencesFrameMixed(benchmark::State& state) {
    Folder dir;
    const auto keys = MakeKeys();
    ws::Preferences prefs;
    if (!prefs.Open(dir.path + "/preferences.sqlite3")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const char* colours[] = {"FF8800", "00FF88", "8800FF"};
    auto frame = [&](int value) {
        for (int i = 0; i < kKeys; ++i) {
            // The type depends only on the key's index, so a key never changes type between
            // frames. Of the 1,000 keys, 334 are ints, 333 floats and 333 strings.
            switch (i % 3) {
                case 0: prefs.SetInt(keys[i], value + i); break;
                case 1: prefs.SetFloat(keys[i], static_cast<float>(value) * 0.5f); break;
                // The colour moves on by one each frame: key 2 gets index 2 in frame 0 and index 0
                // in frame 1. The text therefore always changes while its length stays at six.
                default: prefs.SetString(keys[i], colours[(value + i) % 3]); break;
            }
        }
        return prefs.Commit();
    };
    frame(0);
    int value = 0;
    const AllocCounter counter;
    for (auto _ : state) {
        if (!frame(++value)) state.SkipWithError("commit failed");
    }
    counter.Report(state);
}
BENCHMARK(BM_PreferencesFrameMixed)->Unit(benchmark::kMicrosecond);

}  // namespace


BENCHMARK_MAIN();
