/*
 * Splits a line in a single pass over its characters. Splitter keeps a position, the word being
 * built and the result, and run() chooses by the current character how the next piece is read.
 * Quoted, escaped and plain pieces add to the same word until a blank ends it, so a'b c'd is the
 * one word "ab cd". The first error stops the pass and empties the word list.
 */
#include "app/script/shell_words.h"

#include <optional>

namespace app {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Inside double quotes a backslash escapes only the characters that are special there.
bool escapableInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

class Splitter {
  public:
    explicit Splitter(std::string_view line) : line_(line) {}

    // To be called once, as the result is moved out at the end.
    ShellWords::Result run() {
        while (pos_ < line_.size() && result_.ok()) {
            char c = line_[pos_];
            if (isBlank(c)) {
                endWord();
                ++pos_;
            } else if (c == '#' && !word_) {
                // Reached when no word has begun; in a#b the # is appended like a plain character.
                break;
            } else if (c == '\'') {
                singleQuoted();
            } else if (c == '"') {
                doubleQuoted();
            } else if (c == '\\') {
                escaped();
            } else {
                append(c);
                ++pos_;
            }
        }
        endWord();
        // A word cut short by an error has just been pushed too, so the list is cleared rather
        // than returned half done.
        if (!result_.ok()) result_.words.clear();
        return std::move(result_);
    }

  private:
    void append(char c) {
        if (!word_) word_.emplace();
        word_->push_back(c);
    }
    void startWord() {
        if (!word_) word_.emplace();
    }
    void endWord() {
        if (word_) result_.words.push_back(std::move(*word_));
        word_.reset();
    }

    void singleQuoted() {
        auto close = line_.find('\'', pos_ + 1);
        if (close == std::string_view::npos) {
            result_.error = "unterminated single quote";
            return;
        }
        // Makes '' an empty argument instead of no argument.
        startWord();
        word_->append(line_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
    }

    void doubleQuoted() {
        startWord();
        for (++pos_; pos_ < line_.size(); ++pos_) {
            char c = line_[pos_];
            if (c == '"') {
                ++pos_;
                return;
            }
            // In "a\"b" the backslash is dropped and the quote kept; in "a\nb" both characters
            // stay, as n is not escapable. A backslash right before the last quote escapes it and
            // so leaves the string unterminated.
            if (c == '\\' && pos_ + 1 < line_.size() && escapableInDoubleQuotes(line_[pos_ + 1]))
                c = line_[++pos_];
            word_->push_back(c);
        }
        result_.error = "unterminated double quote";
    }

    void escaped() {
        if (pos_ + 1 >= line_.size()) {
            result_.error = "backslash at the end of the line";
            return;
        }
        append(line_[pos_ + 1]);
        pos_ += 2;
    }

    std::string_view line_;
    std::size_t pos_ = 0;
    std::optional<std::string> word_;  // Engaged once a word has begun, even an empty quoted one.
    ShellWords::Result result_;
};

}  // namespace

ShellWords::Result ShellWords::split(std::string_view line) {
    return Splitter(line).run();
}

}  // namespace app
