/*
 * Checks a link and then records it, starts a program with it or passes it to the host's function,
 * depending on the mode. open() runs refusal() first, so a link that fails the check reaches
 * neither spawn() nor the host. Each started program is kept in running_ until reap() finds it
 * finished. The destructor reaps too and may log, so the engine and its log must still be alive at
 * that point.
 */
#include "platform/engine/core/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/engine/core/engine.h"

extern char** environ;

namespace engine {

namespace {

// Only `text` is folded, and only A to Z, so `prefix` must be given in lower case. The size test
// comes first because std::equal would otherwise read past the end of a short text.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// A refused link may hold anything; the log takes it on one line, with what cannot be seen made visible.
std::string printable(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped as well, so a quote inside the text shows as \x22 and
        // can't be taken for the closing one. Bytes from 0x80 up pass unchanged, which keeps UTF-8
        // readable.
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

}  // namespace

LinkOpener::~LinkOpener() {
    // An opener still running is left to finish on its own; the browser it starts must not hold up an exit.
    reap(false);
}

std::string LinkOpener::refusal(std::string_view url) {
    if (url.empty()) return "it is empty";
    const bool blankOrControl = std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (blankOrControl) return "it holds a space or a control character";
    std::optional<std::string_view> afterScheme;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (startsWithNoCase(url, scheme)) afterScheme = url.substr(scheme.size());
    }
    if (!afterScheme) return "only http and https links are opened";
    if (afterScheme->empty() || afterScheme->front() == '/') return "it names no host";
    return {};
}

bool LinkOpener::open(std::string_view url) {
    if (const std::string why = refusal(url); !why.empty()) {
        engine_.log().error("link not opened, " + why + ": " + printable(url));
        return false;
    }
    std::string link(url);
    if (mode_ == Mode::Spawn && !spawn(link)) return false;
    // An unset function counts as a refusal, since calling an empty std::function would throw.
    if (mode_ == Mode::HandOff && !(handOff_ && handOff_(link))) {
        engine_.log().error("link not opened, the host refused it: " + printable(link));
        return false;
    }
    opened_.push_back(std::move(link));
    return true;
}

bool LinkOpener::spawn(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A browser starts no processes; its host hands links to the page instead.
    engine_.log().error("link not opened, no program can be started here: " + printable(url));
    return false;
#else
    std::string program = program_;
    // argv takes mutable char pointers, hence the local copies.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Fonts, the store, sockets: nothing of ours may stay open in a browser that outlives the game.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 0 to 2 stay open, so the program shares our standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The error number is the return value; errno is not used.
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        engine_.log().error("link not opened, cannot start " + printable(program) + ": " +
                            std::error_code(error, std::generic_category()).message());
        return false;
    }
    running_.push_back({pid, std::move(program)});
    return true;
#endif
}

void LinkOpener::reap(bool wait) {
    std::erase_if(running_, [&](const Opener& opener) {
        int status = 0;
        pid_t done = 0;
        do {
            // With WNOHANG, 0 means still running and the entry stays. Any other final result
            // drops it, because a collected pid may be reused by the system.
            done = waitpid(opener.pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) return false;
        if (done == opener.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            const std::string how = WIFEXITED(status)
                                        ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                        : "was ended by signal " + std::to_string(WTERMSIG(status));
            engine_.log().error("link opener " + printable(opener.program) + " " + how);
        }
        return true;
    });
}

}  // namespace engine
