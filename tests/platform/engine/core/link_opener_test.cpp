/*
 * Checks which links are let through and what happens to them in the opener's three modes:
 * recorded, handed to a host callback, or passed to a spawned program. A link meets the same check
 * in each mode before anything acts on it, and a refusal leaves one error in the log. Spawned
 * openers run alongside the engine, so their failures appear later, either when the test waits for
 * them or when frames collect them. Small shell scripts stand in for the program and write down
 * what they received.
 */
#include "platform/engine/core/link_opener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/analytics_sdk/data_dir_engine.h"

namespace engine {
namespace {

class LinkOpenerTest : public platformtest::DataDirEngine {
  protected:
    // Fetches the system from the engine on each call; repeated lookups give the same instance, so
    // mode and history carry over between calls.
    LinkOpener& opener() { return engine->system<LinkOpener>(); }
};

TEST_F(LinkOpenerTest, HttpAndHttpsLinksAreRecordedWithoutStartingAnything) {
    // The scheme is matched without regard to case. Quotes, shell characters and non-ASCII letters
    // are allowed, and links are recorded exactly as given.
    const std::vector<std::string> links = {
        "https://play.example.com/store/apps/details?id=com.example.bus",
        "http://example.com",
        "HTTPS://Example.COM/privacypolicy/privacy.html",
        "HtTp://a",
        "https://example.com/a?b=\"c\"&d='e'|f;g`h`$(i)",
        "https://bücher.example/ü",
    };
    // Recording is the mode without any setup, so a test that opens a link by default starts no
    // process.
    EXPECT_EQ(opener().mode(), LinkOpener::Mode::Record);
    for (const auto& link : links)
        EXPECT_TRUE(opener().open(link)) << link;
    EXPECT_EQ(opener().opened(), links);
    EXPECT_TRUE(logLines.lines().empty());
    EXPECT_EQ(&engine->system<LinkOpener>(), &opener());
}

TEST_F(LinkOpenerTest, EverythingElseIsRefusedWithOneErrorLine) {
    // Covers other schemes, incomplete prefixes, missing hosts, leading dashes that a program
    // could take for options, and spaces or control bytes anywhere. The string with the zero byte
    // has an explicit length of 20 + 1 + 3 = 24, since it would otherwise end at the zero and pass
    // as a plain link.
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=com.example.bus",
        "mailto:someone@example.com",
        "ftp://example.com",
        "httpx://example.com",
        "http:example.com",
        "https:/example.com",
        "https://",
        "https:///etc/passwd",
        "example.com",
        "-https://example.com",
        "--help",
        "-",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\nhttps://evil.example",
        "https://example.com/\ttab",
        "https://example.com/\r",
        std::string("https://example.com/\0nul", 24),
        "https://example.com/\x7f",
        "https://example.com/\x1b[31m",
    };
    // In this mode a link that got past the check would lead to an attempt to start the program,
    // so refusal is tested where it matters.
    opener().setMode(LinkOpener::Mode::Spawn);
    opener().setProgram("/nonexistent/must-not-run");
    for (const auto& link : refused) {
        // Printing through GoogleTest keeps the empty string and control bytes readable in a
        // failure message.
        SCOPED_TRACE(testing::PrintToString(link));
        logLines.clear();
        EXPECT_FALSE(opener().open(link));
        ASSERT_EQ(logLines.lines().size(), 1u);
        const auto& line = logLines.lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("link not opened"), std::string::npos) << line.text;
        // The refused link may hold line breaks or escape sequences. None may reach the log raw,
        // or one refusal could look like several lines.
        for (const char c : line.text)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line.text;
    }
    EXPECT_TRUE(opener().opened().empty());
}

// A host without processes (a browser page) opens links itself: it gets only what the checks let through,
// and a refusal on its side is an error, not an opened link.
TEST_F(LinkOpenerTest, HandedOffLinksPassTheSameChecksAndTheHostCanRefuse) {
    std::vector<std::string> handed;
    bool hostOpens = true;
    // Setting the callback also switches the mode. It captures by reference, so changing hostOpens
    // later alters the host's answer.
    opener().setHandOff([&](const std::string& url) {
        handed.push_back(url);
        return hostOpens;
    });
    EXPECT_EQ(opener().mode(), LinkOpener::Mode::HandOff);
    EXPECT_TRUE(opener().open("https://example.com/a"));
    EXPECT_FALSE(opener().open("javascript:alert(1)"));
    hostOpens = false;
    logLines.clear();
    EXPECT_FALSE(opener().open("http://example.com/b"));
    // The host was asked about both web links but never saw the javascript one. Only the link it
    // accepted counts as opened.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/a", "http://example.com/b"}));
    EXPECT_EQ(opener().opened(), std::vector<std::string>{"https://example.com/a"});
    ASSERT_EQ(logLines.lines().size(), 1u);
    EXPECT_NE(logLines.lines()[0].text.find("the host refused it"), std::string::npos);
}

TEST_F(LinkOpenerTest, SpawnedOpenerGetsExactlyItsPathAndTheLink) {
    // A stand-in for the browser opener that writes down the argument vector it was given, one per line.
    const auto program = scratch / "fake-opener";
    const auto argvFile = scratch / "argv.txt";
    // The script writes its own path first and then its arguments, so an argument that had been
    // split would show up as extra lines.
    platformtest::writeFile(program, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                         argvFile.string() + "'\n");
    // The file must be executable before it can be started as a program.
    platformtest::fs::permissions(program, platformtest::fs::perms::owner_all);
    // The link is full of characters a shell would act on. Run through one, the touch command
    // would be executed; as a plain argument it stays text.
    const std::string link = "https://example.com/a?b=1&c=$(touch${IFS}pwned);d|e>f`g`'h'\"i\"*";

    opener().setMode(LinkOpener::Mode::Spawn);
    opener().setProgram(program.string());
    EXPECT_TRUE(opener().open(link));
    // Opening returns without waiting for the program, so the file it writes is complete only
    // after this.
    opener().waitForOpeners();

    EXPECT_EQ(platformtest::readLines(argvFile), (std::vector<std::string>{program.string(), link}));
    EXPECT_FALSE(platformtest::fs::exists(scratch / "pwned"));
    EXPECT_TRUE(logLines.lines().empty());
}

TEST_F(LinkOpenerTest, TheOpenerGetsOnlyStandardInputOutputAndError) {
    // Files of ours left open without close-on-exec, as a font or a store might be.
    std::vector<int> ours;
    for (int i = 0; i < 5; ++i) {
        // Without O_CLOEXEC these descriptors survive an exec, so the child would inherit them
        // unless the opener closes them.
        ours.push_back(::open("/dev/null", O_RDONLY));
    }
    const auto program = scratch / "fd-opener";
    const auto fdsFile = scratch / "fds.txt";
    // ls opens the listing itself, as the one descriptor past the standard three.
    platformtest::writeFile(program, "#!/bin/sh\nexec ls /proc/self/fd > '" + fdsFile.string() + "'\n");
    platformtest::fs::permissions(program, platformtest::fs::perms::owner_all);

    opener().setMode(LinkOpener::Mode::Spawn);
    opener().setProgram(program.string());
    EXPECT_TRUE(opener().open("https://example.com/"));
    opener().waitForOpeners();
    // They stay open until the opener has finished, so that they could have been inherited during
    // its whole run.
    for (int fd : ours) {
        ::close(fd);
    }
    // 0, 1 and 2 are the standard streams and 3 is the listing's own descriptor. An inherited one
    // would add a line or push that number up.
    EXPECT_EQ(platformtest::readLines(fdsFile), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(LinkOpenerTest, OpenerThatFailsOrCannotStartLogsOneError) {
    // started is what open returns. A program that starts and then fails still counts as started,
    // and its exit status is logged later.
    const struct {
        const char* program;
        bool started;
        const char* reason;
    } cases[] = {
        {"/bin/true", true, nullptr},
        {"true", true, nullptr},  // found on PATH
        {"/bin/false", true, "exited with status 1"},
        {"/nonexistent/xdg-open", false, "cannot start"},
        {"no-such-opener-on-path", false, "cannot start"},
    };
    opener().setMode(LinkOpener::Mode::Spawn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        logLines.clear();
        opener().setProgram(c.program);
        EXPECT_EQ(opener().open("https://example.com"), c.started);
        // For /bin/false the error appears during this wait. Programs that cannot start have
        // already logged theirs in open, and waiting must not add a second.
        opener().waitForOpeners();
        ASSERT_EQ(logLines.lines().size(), c.reason ? 1u : 0u);
        if (c.reason) {
            EXPECT_NE(logLines.lines()[0].text.find(c.reason), std::string::npos);
        }
    }
}

TEST_F(LinkOpenerTest, FinishedOpenersAreCollectedAtTheEndOfAFrame) {
    opener().setMode(LinkOpener::Mode::Spawn);
    // Fails on purpose: a successful opener logs nothing, so the test could not tell when it had
    // been collected.
    opener().setProgram("/bin/false");
    ASSERT_TRUE(opener().open("https://example.com"));
    // The opener exits at its own pace; frames keep coming until it has been collected.
    for (int i = 0; i < 100000 && logLines.lines().empty(); ++i)
        frame();
    // The loop also ends when its frames run out, so this tells a collected opener from one that
    // never was.
    ASSERT_EQ(logLines.lines().size(), 1u);
    EXPECT_NE(logLines.lines()[0].text.find("exited with status 1"), std::string::npos);
}

}  // namespace
}  // namespace engine
