/*
 * Feeds the data file reader paths that are not ordinary files or are too large, and checks that
 * it refuses them with a reason instead of blocking or reading on. The file tests share a scratch
 * folder that is emptied before and removed after each test. Two further groups need no files: one
 * checks the limit on JSON nesting, the other the escaping of control bytes in text.
 */
#include "platform/engine/core/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running at the same time out of each
// other's files.
class DataFileTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bus_data_file_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// One path the reader must refuse: make puts it in place, and says is a part of the expected error
// text.
struct Hostile {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// by name.
void PrintTo(const Hostile& h, std::ostream* out) {
    *out << h.name;
}

const Hostile kHostile[] = {
    // Opening a pipe with no writer would wait for one forever; reading one would wait for data.
    {"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
    {"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
    {"Folder", [](const fs::path& p) { fs::create_directories(p); }, "folder"},
    {"BeyondTheLimit",
     [](const fs::path& p) {
         std::ofstream(p) << "x";
         // Extends the one-byte file to one byte past the limit without writing a mebibyte of
         // data.
         fs::resize_file(p, DataFile::kSettingsLimit + 1);
     },
     "larger than 1 MiB"},
    {"Missing", [](const fs::path&) {}, "No such file"},
};

class HostileFile : public DataFileTest, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileFile, IsRefusedAtOnceWithAReason) {
    const fs::path file = dir_ / "data.json";
    // The maker decides what exists at the path: a pipe, a link, a folder, a file or nothing.
    GetParam().make(file);
    std::string error;
    EXPECT_FALSE(DataFile::read(file, DataFile::kSettingsLimit, &error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, testing::ValuesIn(kHostile),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DataFileTest, ARegularFileAtTheLimitReadsWhole) {
    const fs::path file = dir_ / "data.json";
    // The limit is inclusive: exactly this many bytes are read, and one more is refused.
    const std::string bytes(DataFile::kSettingsLimit, 'a');
    std::ofstream(file, std::ios::binary) << bytes;
    std::string error;
    const auto text = DataFile::read(file, DataFile::kSettingsLimit, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, bytes);
}

TEST(JsonNesting, CountsArraysAndObjectsOutsideStrings) {
    // The default limit is 256 levels, so 256 brackets pass and 257 do not. Only depth is judged,
    // not syntax: the case with 40 open braces and one closing brace passes although it is not
    // valid JSON.
    const struct {
        std::string json;
        bool within;
    } cases[] = {
        {std::string(256, '[') + std::string(256, ']'), true},
        {std::string(257, '[') + std::string(257, ']'), false},
        {std::string(100000, '['), false},
        {"{\"a\": " + std::string(40, '{') + "}", true},
        {"[\"" + std::string(500, '[') + "\"]", true},                 // brackets inside a string
        {"[\"\\\"" + std::string(500, '[') + "\"]", true},             // after an escaped quote
        {"[]" + std::string(256, '[') + std::string(256, ']'), true},  // depth, not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFile::nestingWithin(c.json), c.within) << c.json.substr(0, 80);
    }
}

TEST(EscapeControls, EveryControlByteBecomesVisible) {
    EXPECT_EQ(escapeControls("plain text, 100%"), "plain text, 100%");
    EXPECT_EQ(escapeControls("a\x1b[2Jb\rc\nd\te"), "a\\x1b[2Jb\\x0dc\\x0ad\\x09e");
    // The length is given because a plain literal would end at the zero byte: three letters, the
    // zero and three more make 7.
    EXPECT_EQ(escapeControls(std::string("nul\0end", 7)), "nul\\x00end");
    EXPECT_EQ(escapeControls("del\x7f"), "del\\x7f");
    // The bytes of these letters are above 0x7f, so escaping must not treat high bytes as control
    // bytes.
    EXPECT_EQ(escapeControls("grüße"), "grüße") << "UTF-8 passes as it is";
}

}  // namespace
}  // namespace engine
