#pragma once

#include <functional>

namespace engine::ads {

// Where an ad network hands what it has for the app: the game's callbacks, and the app going behind a
// full-screen ad and coming back. The network calls it from its own thread.
class AdDelivery {
  public:
    virtual ~AdDelivery() = default;

    virtual void deliver(std::function<void()> callback) = 0;
    virtual void coverApp(bool covered) = 0;
};

}  // namespace engine::ads
