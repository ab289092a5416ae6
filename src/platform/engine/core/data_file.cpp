/*
 * Reads whole files under a size cap and measures JSON nesting ahead of parsing. read() opens
 * first and then examines the open descriptor, not the path, so its checks and its reading concern
 * the same file even if the name is replaced meanwhile. On failure it writes the reason through
 * error, which must not be null; on success error is left untouched.
 */
#include "platform/engine/core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string sizeText(std::size_t bytes) {
    // Whole units, rounded down: 1048576 bytes gives "1 MiB" and 1536 bytes gives "1 KiB".
    if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes >> 10) + " KiB";
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        // Runs on every return path of read(); a failed open leaves a negative number, which must
        // not be closed.
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> DataFile::read(const std::filesystem::path& file, std::size_t maxBytes,
                                          std::string* error) {
    // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting for one.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        *error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        *error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
        return std::nullopt;
    }
    // Refuses an oversized file before reading any of it; a size of exactly maxBytes passes.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        *error = "is larger than " + sizeText(maxBytes);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the call before any data arrived, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            *error = "is larger than " + sizeText(maxBytes);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

bool DataFile::nestingWithin(std::string_view json, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[" passes and the third bracket of "[[[" returns false at once.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace engine
