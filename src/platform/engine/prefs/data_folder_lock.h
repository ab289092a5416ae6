#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per data folder: an advisory lock on the folder itself, held for the life of this object. Two
// copies writing one store would each overwrite the other's progress. Locking the folder, not a file in
// it, leaves the folder's contents as they are and works on a read-only folder too. The lock goes with
// the process, so a copy that crashed never keeps the folder.
class DataFolderLock {
  public:
    enum class State {
        Held,       // this process has the folder
        InUse,      // another process has it
        Unlockable  // the folder cannot be opened or locked here; the game plays on without the guard
    };

    // Creates the folder when it is missing. An empty path locks nothing and counts as held.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the folder could not be locked, for the Unlockable state.
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    State state_ = State::Held;
    std::string problem_;
};

}  // namespace engine
