#include "platform/engine/prefs/preferences.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// Marks the file as ours, so a database that merely sits at our path is not taken for a store.
constexpr int kApplicationId = 0x42555350;
constexpr int kLayoutVersion = 1;

// The CHECK keeps exactly one typed value per key. fvalue is declared without a type on purpose: a REAL
// column stores whole numbers as integers and so turns -0.0 into 0.0. NaN has no REAL form in SQLite, so a
// float row with no value stands for NaN.
constexpr const char* kCreateLayout = R"sql(
CREATE TABLE prefs (
    key TEXT NOT NULL PRIMARY KEY,
    type INTEGER NOT NULL,
    ivalue INTEGER,
    fvalue,
    tvalue TEXT,
    CHECK ((type = 0 AND typeof(ivalue) = 'integer' AND fvalue IS NULL AND tvalue IS NULL)
        OR (type = 1 AND ivalue IS NULL AND (fvalue IS NULL OR typeof(fvalue) = 'real') AND tvalue IS NULL)
        OR (type = 2 AND ivalue IS NULL AND fvalue IS NULL AND typeof(tvalue) = 'text'))
) WITHOUT ROWID;
PRAGMA application_id = 1112888144;
PRAGMA user_version = 1;
)sql";
static_assert(kApplicationId == 1112888144);
static_assert(kLayoutVersion == 1);

// A hot journal or a log left next to a fresh file would be replayed into it, so they move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    return std::filesystem::path(p.string() + std::string(suffix));
}

bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::string quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

// Integrity reports span many lines; the log takes one short line per event.
std::string oneLine(std::string text) {
    constexpr std::size_t kLongest = 200;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Only these say the bytes themselves are broken; a lock, a full disk or a missing permission says
// nothing about the file, which must then stay exactly where and as it is.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What SQLite's URI form needs escaped in a path, so that an odd folder name cannot pass parameters.
std::string fileUri(const std::filesystem::path& p, bool immutable) {
    std::string uri = "file:";
    for (const unsigned char c : p.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

std::string playerNotice(const std::string& problem) {
    constexpr std::size_t kLongest = 60;
    std::string reason = problem.substr(0, kLongest);
    for (char& c : reason) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return "Progress cannot be saved right now (" + reason + ")";
}

std::string utcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool isNull(sqlite3_stmt* statement, int column) {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

std::optional<float> exactFloat(double stored) {
    if (std::isfinite(stored) && std::fabs(stored) > std::numeric_limits<float>::max()) return std::nullopt;
    const auto value = static_cast<float>(stored);
    // We only ever write floats, so anything finer was not written by us.
    if (std::isfinite(stored) && static_cast<double>(value) != stored) return std::nullopt;
    return value;
}

// Accepts only rows in the exact shape we write; anything else means the file was damaged or edited.
template <class Value>
std::optional<std::pair<std::string, Value>> decodeRow(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    std::string key = columnText(row, 0);
    switch (sqlite3_column_int64(row, 1)) {
        case 0: {
            if (sqlite3_column_type(row, 2) != SQLITE_INTEGER || !isNull(row, 3) || !isNull(row, 4)) break;
            const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
            if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) break;
            return std::pair{std::move(key), Value{static_cast<int>(stored)}};
        }
        case 1: {
            if (!isNull(row, 2) || !isNull(row, 4)) break;
            if (isNull(row, 3))
                return std::pair{std::move(key), Value{std::numeric_limits<float>::quiet_NaN()}};
            if (sqlite3_column_type(row, 3) != SQLITE_FLOAT) break;
            const auto value = exactFloat(sqlite3_column_double(row, 3));
            if (!value) break;
            return std::pair{std::move(key), Value{*value}};
        }
        case 2: {
            if (!isNull(row, 2) || !isNull(row, 3) || sqlite3_column_type(row, 4) != SQLITE_TEXT) break;
            return std::pair{std::move(key), Value{columnText(row, 4)}};
        }
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

void Preferences::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void Preferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Preferences::Preferences(std::filesystem::path file, ErrorReport reportError, Options options)
    : file_(std::move(file)), reportError_(std::move(reportError)), options_(options) {
    if (file_.empty()) return;
    if (options_.access == Access::ReadWrite) {
        openStore();
        return;
    }
    Rows found = readWithoutWriting();
    adopt(std::move(found.rows));
    if (found.problem.empty()) return;
    readable_ = false;
    reportError_("preferences: cannot read " + quoted(file_) + " (" + oneLine(found.problem) + ")");
}

Preferences::~Preferences() {
    commitNow();
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, Value{value});
}
void Preferences::setFloat(std::string_view key, float value) {
    set(key, Value{value});
}
void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, Value{std::string(value)});
}

void Preferences::set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    // Game code sets the same values every frame; those must not cost a write each.
    if (it != values_.end() && it->second.index() == value.index()) {
        const bool same = std::holds_alternative<float>(value)
                              ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                    std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                              : value == it->second;
        if (same) return;
    }
    pending_.insert_or_assign(std::string(key), value);
    values_.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool Preferences::hasPendingChanges() const {
    return clearAll_ || !pending_.empty();
}

void Preferences::discardPending() {
    pending_.clear();
    clearAll_ = false;
}

void Preferences::commit() {
    commitPending(false);
}

void Preferences::commitNow() {
    commitPending(true);
}

void Preferences::commitPending(bool now) {
    if (!hasPendingChanges()) return;
    if (file_.empty()) {
        discardPending();
        return;
    }
    if (options_.access == Access::ReadOnly) return;
    if (savingOff_) {
        discardPending();
        return;
    }
    if (commitFailing_ && !now && ++sinceRetry_ < kRetryEvery) return;
    sinceRetry_ = 0;
    std::string failure;
    if (!db_ && !reopen(failure)) {
        saveFailed(failure);
        return;
    }
    if (!hasPendingChanges()) return;  // reopening a damaged file started a fresh store and saved
    // A retry during play must not hold up a frame behind someone else's long lock.
    const auto wait = now || !commitFailing_ ? options_.busyWait : std::chrono::milliseconds(0);
    sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
    failure = writePending();
    if (!failure.empty()) {
        saveFailed(failure);
        return;
    }
    discardPending();
    ++savedCommits_;
    if (commitFailing_) reportError_("preferences: saving to " + quoted(file_) + " works again");
    commitFailing_ = false;
    saveProblem_.clear();
}

// One line per run of failures keeps the log readable while every frame retries.
void Preferences::saveFailed(const std::string& failure) {
    if (!commitFailing_) {
        reportError_("preferences: could not save changes to " + quoted(file_) + " (" + oneLine(failure) +
                     "); keeping them to try again");
    }
    commitFailing_ = true;
    saveProblem_ = playerNotice(oneLine(failure));
}

// Tries the file again after it could not be written; the values read meanwhile stay as they are.
bool Preferences::reopen(std::string& failure) {
    const Opening opening = openDatabase();
    if (opening.problem.empty()) return true;
    if (opening.damaged) {
        recover(opening);
        if (db_) return true;
    }
    failure = opening.problem;
    return false;
}

std::string Preferences::writePending() {
    if (std::string failure = run("BEGIN IMMEDIATE"); !failure.empty()) return failure;
    std::string failure;
    if (clearAll_) failure = step(deleteAll_.get());
    for (auto it = pending_.begin(); failure.empty() && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const auto& value = it->second;
        sqlite3_stmt* statement = value ? insert_.get() : delete_.get();
        sqlite3_clear_bindings(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(statement, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                if (!std::isnan(*f)) sqlite3_bind_double(statement, 4, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 5, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        failure = step(statement);
    }
    if (failure.empty()) failure = run("COMMIT");
    if (!failure.empty() && !sqlite3_get_autocommit(db_.get())) run("ROLLBACK");
    return failure;
}

std::vector<Preferences::Entry> Preferences::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry entry{key, static_cast<ValueType>(value.index()), {}};
        if (const int* i = std::get_if<int>(&value)) {
            entry.value = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // The shortest text that reads back as the same float.
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, *f).ptr;
            entry.value.assign(text, end);
        } else {
            entry.value = std::get<std::string>(value);
        }
        result.push_back(std::move(entry));
    }
    return result;
}

void Preferences::openStore() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        reportError_("preferences: cannot create the folder for " + quoted(file_) + " (" + ec.message() +
                     "); changes are kept in memory and saved when it can be written");
        commitFailing_ = true;
        saveProblem_ = playerNotice(ec.message());
        return;
    }
    const Opening opening = openDatabase();
    if (opening.problem.empty()) return;
    if (opening.damaged) {
        recover(opening);
    } else {
        keepWithoutSaving(opening);
    }
}

// The file is sound as far as anyone knows, only out of reach for writing: it stays exactly as it is, what
// it holds is read without writing, and changes wait in memory for the next try.
void Preferences::keepWithoutSaving(const Opening& failed) {
    Rows found = readWithoutWriting();
    const std::size_t before = values_.size();
    adopt(std::move(found.rows));
    std::string line = "preferences: cannot save to " + quoted(file_) + " (" + oneLine(failed.problem) +
                       "); the file is kept as it is";
    if (!found.problem.empty()) {
        readable_ = false;
        line += " but could not be read either (" + oneLine(found.problem) + ")";
    } else if (values_.size() > before) {
        line += ", " + std::to_string(values_.size() - before) + " values read from it";
    }
    reportError_(line + "; changes are kept in memory and saved when it can be written again");
    commitFailing_ = true;
    saveProblem_ = playerNotice(oneLine(failed.problem));
}

Preferences::Rows Preferences::readWithoutWriting() {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return {{}, "it is not a file", false};
    // A log beside the file holds the latest saves, and reading it goes through SQLite's shared index.
    // Without one, an immutable open reads the file as it lies and creates nothing beside it.
    const bool hasLog = present(withSuffix(file_, "-wal"));
    if (hasLog && options_.access == Access::ReadOnly) {
        // Even a read-only open rebuilds the log's index beside the file; a copy keeps the folder as it was.
        if (Rows copied = readCopy(); copied.problem.empty()) return copied;
    }
    Rows found;
    for (const bool immutable : {!hasLog, true}) {
        if (std::string failure = openForReading(immutable); !failure.empty()) {
            found = {{}, failure, isDamage(failureCode_)};
            continue;
        }
        found = readRows();
        closeDatabase();
        if (found.problem.empty() || immutable) break;
    }
    return found;
}

// Reads a private copy of the file and its log, which SQLite may then recover and index as it likes.
Preferences::Rows Preferences::readCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "busgame-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {{}, "cannot make a folder for a copy", false};
    const std::filesystem::path folder = pattern;
    const std::filesystem::path copy = folder / file_.filename();
    std::error_code ec;
    std::filesystem::copy_file(file_, copy, ec);
    if (!ec) std::filesystem::copy_file(withSuffix(file_, "-wal"), withSuffix(copy, "-wal"), ec);
    Rows found{{}, ec ? "cannot copy it: " + ec.message() : std::string(), false};
    if (!ec) {
        std::string complaint;
        Preferences reader(copy, [&complaint](std::string_view line) { complaint = line; },
                           {Access::ReadWrite, options_.busyWait});
        reader.savingOff_ = true;
        if (!complaint.empty()) {
            found.problem = "its copy: " + complaint;
        } else if (reader.db_) {
            for (auto& [key, value] : reader.values_) {
                found.rows.emplace_back(key, std::move(value));
            }
        } else {
            found.problem = "the copy did not open";
        }
    }
    std::filesystem::remove_all(folder, ec);
    return found;
}

std::string Preferences::openForReading(bool immutable) {
    closeDatabase();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(fileUri(file_, immutable).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        failureCode_ = rc;
        std::string failure = raw ? lastError() : std::string(sqlite3_errstr(rc));
        closeDatabase();
        return failure;
    }
    sqlite3_busy_timeout(raw, static_cast<int>(options_.busyWait.count()));
    return {};
}

// Values already changed or deleted in memory are newer than the file's.
void Preferences::adopt(std::vector<Row> rows) {
    if (clearAll_) return;
    for (auto& [key, value] : rows) {
        if (!pending_.contains(key)) values_.emplace(std::move(key), std::move(value));
    }
}

Preferences::Opening Preferences::unusable(std::string problem, std::vector<Row> readable) const {
    return {std::move(problem), std::move(readable), isDamage(failureCode_)};
}

Preferences::Opening Preferences::openDatabase() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.string().c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        failureCode_ = rc;
        Opening failed =
            unusable("cannot be opened: " + (raw ? lastError() : std::string(sqlite3_errstr(rc))));
        closeDatabase();
        return failed;
    }
    sqlite3_busy_timeout(raw, static_cast<int>(options_.busyWait.count()));
    // Until the file has proved sound, closing must not fold its log into it: a damaged store has to reach
    // its new name exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Opening opening = checkExisting();
    if (!opening.problem.empty()) {
        closeDatabase();
        return opening;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return opening;
}

// Reads only, so that nothing is written into a file that turns out to be damaged or someone else's.
Preferences::Opening Preferences::checkExisting() {
    const auto check = firstText("PRAGMA quick_check");
    if (!check) return unusable(lastError());
    if (*check != "ok") return {"failed its integrity check: " + *check, readRows().rows, true};

    const auto tables = firstText("SELECT count(*) FROM sqlite_master");
    if (!tables) return unusable(lastError());
    if (*tables == "0") {
        if (std::string failure = startWriting(true); !failure.empty()) return unusable(failure);
        return {};
    }

    Rows found = readRows();
    const auto application = firstText("PRAGMA application_id");
    const auto version = firstText("PRAGMA user_version");
    if (!application || !version) return unusable(lastError(), std::move(found.rows));
    if (*application != std::to_string(kApplicationId)) {
        return {"it is not a preference store", std::move(found.rows), true};
    }
    if (*version != std::to_string(kLayoutVersion)) {
        return {"unknown layout version " + *version, std::move(found.rows), true};
    }
    if (!found.problem.empty()) return {found.problem, std::move(found.rows), found.damaged};
    if (std::string failure = startWriting(false); !failure.empty())
        return unusable(failure, std::move(found.rows));
    adopt(std::move(found.rows));
    return {};
}

std::string Preferences::startWriting(bool fresh) {
    const auto mode = firstText("PRAGMA journal_mode = WAL");
    if (!mode) return lastError();
    if (*mode != "wal") {
        reportError_("preferences: " + quoted(file_) + " cannot use write-ahead logging (journal mode " +
                     *mode + "); saving more slowly");
    }
    if (std::string failure = run("PRAGMA synchronous = NORMAL"); !failure.empty()) return failure;
    if (fresh) {
        if (std::string failure = run("BEGIN"); !failure.empty()) return failure;
        if (std::string failure = run(kCreateLayout); !failure.empty()) {
            run("ROLLBACK");
            return "cannot create the table: " + failure;
        }
        if (std::string failure = run("COMMIT"); !failure.empty()) {
            run("ROLLBACK");
            return failure;
        }
    }
    insert_ = prepare(
        "INSERT OR REPLACE INTO prefs (key, type, ivalue, fvalue, tvalue) VALUES (?1, ?2, ?3, ?4, ?5)");
    delete_ = prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = prepare("DELETE FROM prefs");
    if (!insert_ || !delete_ || !deleteAll_) return "unusable layout: " + lastError();
    return {};
}

void Preferences::recover(const Opening& damaged) {
    const std::string problem = oneLine(damaged.problem);
    // Only a file can be a damaged store; anything else at the path (a folder, say) is left where it is.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        stopSaving("preferences: cannot use " + quoted(file_) + " (" + problem + ")", damaged.problem);
        return;
    }
    const auto keepInMemory = [&] {
        for (const auto& [key, value] : damaged.readable) {
            values_.emplace(key, value);
        }
    };
    std::string moveError;
    const auto aside = moveAside(moveError);
    if (!aside) {
        keepInMemory();
        stopSaving("preferences: " + quoted(file_) + " could not be used (" + problem +
                       ") and could not be moved aside (" + moveError + ")",
                   damaged.problem);
        return;
    }
    if (const Opening fresh = openDatabase(); !fresh.problem.empty()) {
        keepInMemory();
        stopSaving("preferences: " + quoted(file_) + " could not be used (" + problem + "); moved it to " +
                       quoted(*aside) + " but cannot start a fresh store (" + oneLine(fresh.problem) + ")",
                   fresh.problem);
        return;
    }
    for (const auto& [key, value] : damaged.readable) {
        if (values_.emplace(key, value).second) pending_.emplace(key, value);
    }
    const std::size_t kept = values_.size();
    std::string line = "preferences: " + quoted(file_) + " could not be used (" + problem +
                       "); moved it to " + quoted(*aside) + " and started a fresh store";
    if (kept > 0) line += ", keeping " + std::to_string(kept) + " readable values";
    reportError_(line);
    commitNow();
}

// Trying again would only move more files aside, so this session keeps its changes in memory alone.
void Preferences::stopSaving(const std::string& line, const std::string& problem) {
    reportError_(line + "; preferences will not be saved this session");
    savingOff_ = true;
    saveProblem_ = playerNotice(oneLine(problem));
}

std::optional<std::filesystem::path> Preferences::moveAside(std::string& error) const {
    const std::string stem = file_.string() + ".corrupt-" + utcStamp();
    std::filesystem::path target;
    for (int n = 0;; ++n) {
        target = n == 0 ? stem : stem + "-" + std::to_string(n);
        bool taken = present(target);
        for (const char* suffix : kCompanions) {
            taken = taken || present(withSuffix(target, suffix));
        }
        if (!taken) break;
    }
    std::error_code ec;
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanions) {
        const auto companion = withSuffix(file_, suffix);
        if (!present(companion)) continue;
        std::filesystem::rename(companion, withSuffix(target, suffix), ec);
        if (ec) {
            error =
                "moved the file to " + quoted(target) + " but not " + quoted(companion) + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

void Preferences::closeDatabase() {
    insert_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
}

Preferences::Statement Preferences::prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

std::string Preferences::run(const char* sql) const {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) return lastError();
    return {};
}

std::string Preferences::step(sqlite3_stmt* statement) const {
    const int rc = sqlite3_step(statement);
    std::string failure = rc == SQLITE_DONE || rc == SQLITE_ROW ? std::string() : lastError();
    sqlite3_reset(statement);
    return failure;
}

std::string Preferences::lastError() const {
    failureCode_ = sqlite3_errcode(db_.get());
    std::string message = sqlite3_errmsg(db_.get());
    return message.empty() ? "unknown error" : message;
}

std::optional<std::string> Preferences::firstText(const char* sql) const {
    const Statement statement = prepare(sql);
    if (!statement) return std::nullopt;
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return std::string();
    if (rc != SQLITE_ROW) return std::nullopt;
    return columnText(statement.get(), 0);
}

// Reads on past a malformed row so that the rest can be kept; stops at the first read error.
Preferences::Rows Preferences::readRows() const {
    Rows result;
    const Statement select = prepare("SELECT key, type, ivalue, fvalue, tvalue FROM prefs");
    if (!select) {
        result.problem = "unusable layout: " + lastError();
        // A table of another shape fails to prepare with a plain error; a lock or a read error does not.
        result.damaged = failureCode_ == SQLITE_ERROR || isDamage(failureCode_);
        return result;
    }
    for (;;) {
        const int rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            result.problem = lastError();
            result.damaged = isDamage(failureCode_);
            break;
        }
        if (auto row = decodeRow<Value>(select.get())) {
            result.rows.push_back(std::move(*row));
        } else if (result.problem.empty()) {
            result.problem = "a stored value is malformed";
            result.damaged = true;
        }
    }
    return result;
}

}  // namespace engine
