#pragma once
// Runs the timed routines of one scene. The facts it honours:
//  1. starting a routine runs its first step at once, before start() returns;
//  2. a wait of s seconds ends on the first frame at which s seconds of game time passed;
//  3. a routine may be stopped from anywhere, even from inside its own step: its frame is
//     destroyed only once it is suspended, and never resumed again;
//  4. a routine started during a frame does not take a second step in that same frame;
//  5. stopping a routine that already ended, or an empty handle, does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine.hpp"

namespace vzlom {

class Component;

class Scheduler {
public:
    // Called with the text of an error that escaped a routine step.
    using ErrorSink = std::function<void(const std::string&)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void set_error_sink(ErrorSink sink) { error_sink_ = std::move(sink); }
    // Destroys every routine frame (the scene is going away).
    void clear();

    // `store`, when given, receives the handle before the first step runs, so that the
    // routine (or what it calls) can stop itself through it.
    RoutineHandle start(Routine routine, const Component* owner, RoutineHandle* store = nullptr);
    void stop(RoutineHandle handle);
    // Stops every routine an owner started (the owner is going away).
    void stop_owned_by(const Component* owner);
    bool running(RoutineHandle handle) const;

    // Game time now, and the number of the frame in progress.
    Ticks now() const { return now_; }
    std::uint64_t frame_number() const { return frame_; }
    void begin_frame(Ticks now) {
        now_ = now;
        ++frame_;
    }
    // Step 4 of a frame: resume the routines whose wait is over, in the order started.
    void run_due();

    // Earliest game time at which a timed wait ends; -1 when none waits on time.
    Ticks next_wake() const;
    // True while some routine waits for the next frame (it must get one soon).
    bool wants_next_frame() const;
    std::size_t count() const;

    // Used by the awaiters.
    void schedule_time(std::uint64_t id, Ticks wait);
    void schedule_frame(std::uint64_t id);

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        Ticks wake = 0;
        bool wait_frame = false;
        bool running = false;
        bool stopped = false;
        bool done = false;
        std::uint64_t last_step_frame = 0;
    };
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    void resume(Entry& e);
    void destroy(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t last_id_ = 0;
    Ticks now_ = 0;
    std::uint64_t frame_ = 0;
    int iterating_ = 0;
    ErrorSink error_sink_;
};

}  // namespace vzlom
