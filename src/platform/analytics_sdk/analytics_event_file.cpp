/*
 * Writes events as lines of text and parses them back, opening the file anew for each operation so
 * that no descriptor stays open in between. Write failures come back as messages, while a bad line
 * met in reading is noted and the lines after it are still read.
 */
#include "platform/analytics_sdk/analytics_event_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace analytics {

namespace {

std::string quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

std::string lastErrno() {
    return std::error_code(errno, std::generic_category()).message();
}

// A descriptor that closes itself.
class AppendHandle {
  public:
    explicit AppendHandle(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
    ~AppendHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    AppendHandle(const AppendHandle&) = delete;
    AppendHandle& operator=(const AppendHandle&) = delete;

    bool open() const { return fd_ >= 0; }
    bool writeAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            // A signal came before any byte was written, so the same bytes are tried again.
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            // A write may take only part: if 20 of 50 bytes went out, the next turn sends the
            // other 30.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

  private:
    int fd_;
};

std::string parseLine(const std::string& line, AnalyticsEvent& event) {
    // With exceptions turned off, broken text gives a discarded value, so one bad line cannot end
    // the whole read.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded()) return "not JSON";
    if (!json.is_object()) return "not a JSON object";
    const auto time = json.find("time");
    const auto name = json.find("name");
    if (time == json.end() || !time->is_string()) return "no text \"time\"";
    if (name == json.end() || !name->is_string()) return "no text \"name\"";
    event = {time->get<std::string>(), name->get<std::string>()};
    return {};
}

}  // namespace

std::string AnalyticsEventFile::prepare() const {
    std::error_code ec;
    // A bare file name has no folder to make; ec then stays clear.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) return "cannot create the folder for " + quoted(path_) + ": " + ec.message();
    // Opening is the test itself: it creates a missing file and leaves an existing one's content
    // alone, as nothing asks for truncation.
    const AppendHandle file(path_);
    if (!file.open()) return "cannot write " + quoted(path_) + ": " + lastErrno();
    return {};
}

std::string AnalyticsEventFile::append(const AnalyticsEvent& event) const {
    const AppendHandle file(path_);
    if (!file.open()) return "cannot write " + quoted(path_) + ": " + lastErrno();
    // One write call per line: appends from this process never interleave inside a line.
    if (!file.writeAll(toLine(event) + "\n")) return "cannot append to " + quoted(path_) + ": " + lastErrno();
    return {};
}

AnalyticsEventFile::Contents AnalyticsEventFile::read() const {
    Contents contents;
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        AnalyticsEvent event;
        if (std::string problem = parseLine(line, event); !problem.empty()) {
            contents.problems.push_back("line " + std::to_string(number) + ": " + problem);
        } else {
            contents.events.push_back(std::move(event));
        }
    }
    return contents;
}

std::string AnalyticsEventFile::toLine(const AnalyticsEvent& event) {
    // The ordered type keeps time before name; the plain one would sort the keys.
    const nlohmann::ordered_json json{{"time", event.time}, {"name", event.name}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace analytics
