#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Typed values under text keys, kept in memory and saved to an SQLite file in one transaction per commit.
class Preferences {
  public:
    enum class ValueType { Int, Float, Text };
    struct Entry {
        std::string key;
        ValueType type;
        std::string value;  // in text form
    };

    // Where the store tells of a failure, one line each; the engine passes its log's error level.
    using ErrorReport = std::function<void(std::string_view line)>;

    enum class Access {
        ReadWrite,
        // Reads what the file holds and never writes, creates or moves anything, even a damaged store.
        ReadOnly,
    };
    struct Options {
        Access access = Access::ReadWrite;
        // How long a read or a save waits for another program's lock before it counts as failed.
        std::chrono::milliseconds busyWait{1000};
    };

    // Opens or creates the store in `file`; an empty path gives an in-memory store (nothing persisted).
    Preferences(std::filesystem::path file, ErrorReport reportError, Options options);
    Preferences(std::filesystem::path file, ErrorReport reportError)
        : Preferences(std::move(file), std::move(reportError), Options{}) {}
    ~Preferences();  // commits what is pending

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every pending change in one transaction; a no-op when nothing is pending. While saving fails
    // (a full disk, a lock, a read-only folder) the changes stay in memory and only every
    // kRetryEvery-th call tries again, so that a frame is not spent waiting on the disk.
    void commit();
    // The same, but tries at once and waits out a short lock: for pause and quit.
    void commitNow();
    bool hasPendingChanges() const;
    static constexpr int kRetryEvery = 120;

    // Why changes are not being saved, in a few words for the player; empty while saving works.
    const std::string& saveProblem() const { return saveProblem_; }
    // Whether the file could be read (or did not exist yet); false when what it holds stayed out of reach.
    bool readable() const { return readable_; }
    // How many commits have written to the file so far: a host that must copy the file elsewhere after
    // each change (a browser's storage) watches it move.
    std::uint64_t savedCommits() const { return savedCommits_; }

    std::vector<Entry> entries() const;  // sorted by key, for dumping
    const std::filesystem::path& file() const { return file_; }

  private:
    // The alternatives are in ValueType order, so index() is the type.
    using Value = std::variant<int, float, std::string>;
    using Row = std::pair<std::string, Value>;

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // What opening found: an empty problem means the store is open and loaded.
    // `damaged` only when SQLite or our own check says the file is broken; any other problem (a lock, a
    // full disk, no permission) leaves the file as it is.
    struct Opening {
        std::string problem;
        std::vector<Row> readable;
        bool damaged = false;
    };
    struct Rows {
        std::vector<Row> rows;
        std::string problem;
        bool damaged = false;
    };

    void openStore();
    Opening openDatabase();
    Opening checkExisting();
    Opening unusable(std::string problem, std::vector<Row> readable = {}) const;
    std::string startWriting(bool fresh);
    void recover(const Opening& damaged);
    void keepWithoutSaving(const Opening& failed);
    Rows readWithoutWriting();
    std::string openForReading(bool immutable);
    Rows readCopy();
    void adopt(std::vector<Row> rows);
    bool reopen(std::string& failure);
    void commitPending(bool now);
    void saveFailed(const std::string& failure);
    void stopSaving(const std::string& line, const std::string& problem);
    std::optional<std::filesystem::path> moveAside(std::string& error) const;
    void closeDatabase();

    Statement prepare(const char* sql) const;
    std::string run(const char* sql) const;
    std::string step(sqlite3_stmt* statement) const;
    std::string lastError() const;
    std::optional<std::string> firstText(const char* sql) const;
    Rows readRows() const;
    std::string writePending();

    void set(std::string_view key, Value value);
    void discardPending();

    std::filesystem::path file_;
    ErrorReport reportError_;
    std::map<std::string, Value, std::less<>> values_;
    // nullopt marks a deletion. Applied after clearAll_, which stands for a pending deleteAll().
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearAll_ = false;
    Options options_;
    bool commitFailing_ = false;
    bool savingOff_ = false;
    int sinceRetry_ = 0;
    mutable int failureCode_ = 0;  // SQLite's code for the failure lastError() last described
    std::string saveProblem_;
    bool readable_ = true;
    std::uint64_t savedCommits_ = 0;

    Database db_;  // empty for a store that only lives in memory
    Statement insert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace engine
