#pragma once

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

    // Opens or creates the store in `file`; an empty path gives an in-memory store (nothing persisted).
    Preferences(std::filesystem::path file, ErrorReport reportError);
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

    // Writes every pending change in one transaction; a no-op when nothing is pending.
    void commit();
    bool hasPendingChanges() const;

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
    struct Opening {
        std::string problem;
        std::vector<Row> readable;
    };
    struct Rows {
        std::vector<Row> rows;
        std::string problem;
    };

    void openStore();
    Opening openDatabase();
    Opening checkExisting();
    std::string startWriting(bool fresh);
    void recover(const Opening& damaged);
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
    bool commitFailing_ = false;

    Database db_;  // empty for a store that only lives in memory
    Statement insert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace engine
