#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// waits with `co_await wait_seconds(s)` or `co_await next_frame()`. It is started on a
// component (Component::start_routine) and runs its first step at once.
//
// Never write a routine as a capturing lambda called as a temporary: the captures dangle.
// Pass what it needs as parameters.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace vzlom {

class Scheduler;

// Game time in integer nanoseconds, so that long chains of waits never drift.
using Ticks = std::int64_t;
constexpr Ticks ticks_per_second = 1'000'000'000;
// Seconds to ticks, rounded up: sixty frames of 1/60 s make at least one second.
Ticks seconds_to_ticks(double seconds);

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // The scheduler takes the frame over when the routine is started.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Waits until at least `seconds` of game time have passed; ends on the first frame past that.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait_seconds(double seconds) { return WaitSeconds{seconds}; }
inline NextFrame next_frame() { return NextFrame{}; }

// Names a started routine so that it can be stopped. Stopping an empty handle, or one whose
// routine already ended, does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace vzlom
