#pragma once

#include <map>
#include <ostream>
#include <string>

namespace engine {
class Preferences;
}

namespace app {

// What an autoplay run achieved, one line per completed level as it happens and a summary at the end.
class RunReport {
  public:
    static constexpr int kCareerLevels = 10;

    explicit RunReport(std::ostream& out) : out_(out) {}

    void levelStarted(int level, double hostSeconds);
    void revived() { ++revives_; }
    void levelCompleted(int level, const std::string& timeNeeded, int medals, double hostSeconds);
    void note(const std::string& line) { out_ << "autoplay: " << line << '\n'; }
    void summary(const engine::Preferences& prefs, double hostSeconds, double freeDriveSeconds);

    // As the store holds it: the last level reached and a medal on every level.
    static bool careerComplete(const engine::Preferences& prefs);

  private:
    struct Done {
        std::string timeNeeded;
        int medals = 0;
        int revives = 0;
        double hostSeconds = 0;
    };

    std::ostream& out_;
    std::map<int, Done> done_;
    int revives_ = 0;
    double startedAt_ = 0;
};

}  // namespace app
