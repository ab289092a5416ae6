#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before it resumes.
struct WaitRequest {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
};

// A timed routine: a C++20 coroutine (`Routine Name()`) that suspends itself with `co_await wait(s)`,
// `waitReal(s)`, `nextFrame()` or `waitUntil(predicate)`. It does nothing until a component starts it.
class Routine {
  public:
    struct promise_type {
        WaitRequest request;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();  // Never started.
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// The awaitable behind every wait: it records the request for the runner and suspends.
class RoutineWait {
  public:
    explicit RoutineWait(WaitRequest request) : request_(std::move(request)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().request = std::move(request_); }
    void await_resume() const noexcept {}

  private:
    WaitRequest request_;
};

// Seconds of scaled game time: never over while the time scale is 0.
inline RoutineWait wait(double seconds) {
    return RoutineWait({WaitRequest::Kind::ScaledSeconds, seconds, {}});
}
// Seconds of real time, whatever the time scale.
inline RoutineWait waitReal(double seconds) {
    return RoutineWait({WaitRequest::Kind::RealSeconds, seconds, {}});
}
inline RoutineWait nextFrame() {
    return RoutineWait({WaitRequest::Kind::NextFrame, 0, {}});
}
// Checked once a frame in the routine pass (an asynchronous load's isDone(), say). Build a predicate
// that captures anything into a named local first: GCC 12 destroys the temporaries of a co_await
// expression twice when the routine is stopped while waiting there.
inline RoutineWait waitUntil(std::function<bool()> done) {
    return RoutineWait({WaitRequest::Kind::Until, 0, std::move(done)});
}

}  // namespace engine
