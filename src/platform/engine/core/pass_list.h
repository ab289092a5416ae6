#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components of one frame pass, kept sorted by execution order then scene order. Components join
// and leave while a pass runs: leavers are blanked in place and joiners wait until the next pass, so
// iteration never shifts under the caller.
class PassList {
  public:
    void add(Component* c, std::uint64_t key);
    void remove(Component* c, std::uint64_t key);
    std::size_t size() const { return entries_.size() - blanks_ + joining_.size(); }

    template <class Fn>
    void forEach(Fn&& fn) {
        settle();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Component* c = entries_[i].component) fn(*c);
        }
    }

  private:
    struct Entry {
        std::uint64_t key;
        Component* component;
    };
    void settle();

    std::vector<Entry> entries_;
    std::vector<Entry> joining_;
    std::size_t blanks_ = 0;
};

}  // namespace engine
