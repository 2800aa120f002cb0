/*
 * Gives the storage tests a temporary folder, a log recorder and a raw SQLite connection. Each is
 * tied to a scope: the constructor acquires the resource and the destructor releases it, so a test
 * that returns early on a failed ASSERT still cleans up.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace ws::test {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        std::string pattern = ::testing::TempDir() + "ws-storage-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // Gives the owner full rights back first, in case a test took them from the folder. The
        // error_code overloads keep a failure from throwing out of the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Lists one level only, in no set order, hence the sort below.
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

// Collects the log lines of one type while alive.
class LogCapture {
public:
    explicit LogCapture(LogType type) {
        // The hook keeps a pointer to this object, so the destructor has to remove it before lines
        // goes away.
        id_ = Log::AddHook([this, type](const std::string& text, const std::string&, LogType t) {
            if (t == type) lines.push_back(text);
        });
    }
    ~LogCapture() { Log::RemoveHook(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Raw access to a database file, the way an outside tool would use it.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    }
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (msg ? msg : "?");
        }
        sqlite3_free(msg);
    }
    // First column of every row, as text ("NULL" for null).
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // SQLite turns numbers into text here, so a count of 0 arrives as "0". The pointer
            // holds only until the next step, so the text is copied at once, up to its first zero
            // byte.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.push_back(t ? t : "NULL");
        }
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* Handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace ws::test
