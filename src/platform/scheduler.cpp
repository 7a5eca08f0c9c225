#include "platform/scheduler.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace vzlom {

Ticks seconds_to_ticks(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double t = std::ceil(seconds * static_cast<double>(ticks_per_second) - 1e-3);
    return t > 9.0e18 ? Ticks{9'000'000'000'000'000'000} : static_cast<Ticks>(t);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    assert(p.scheduler && "a routine must be started through Component::start_routine");
    p.scheduler->schedule_time(p.id, seconds_to_ticks(seconds));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    assert(p.scheduler && "a routine must be started through Component::start_routine");
    p.scheduler->schedule_frame(p.id);
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    auto entries = std::exchange(entries_, {});
    for (auto& e : entries) {
        if (e->handle && !e->running) e->handle.destroy();
    }
}

RoutineHandle Scheduler::start(Routine routine, const Component* owner, RoutineHandle* store) {
    auto handle = routine.release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++last_id_;
    entry->handle = handle;
    entry->owner = owner;
    handle.promise().scheduler = this;
    handle.promise().id = entry->id;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle result{e.id};
    if (store) *store = result;
    // The entry stays where it is while it runs: entries_ holds pointers, and removal is
    // deferred to compact(), so `e` survives any start or stop made inside this step.
    resume(e);
    if (iterating_ == 0) compact();
    return result;
}

void Scheduler::resume(Entry& e) {
    e.running = true;
    e.last_step_frame = frame_;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        p.error = nullptr;
        if (error_sink_) error_sink_(what);
        e.done = true;
    }
    if (e.handle.done()) e.done = true;
    if (e.done || e.stopped) destroy(e);
}

void Scheduler::destroy(Entry& e) {
    if (e.handle) {
        auto h = e.handle;
        e.handle = {};
        h.destroy();
    }
    e.done = true;
}

void Scheduler::stop(RoutineHandle handle) {
    Entry* e = find(handle.id);
    if (!e || e->done) return;
    e->stopped = true;
    // A routine that is running (this stop comes from inside its own step, maybe through a
    // chain of calls) is destroyed by resume() once it has suspended.
    if (!e->running) destroy(*e);
    if (iterating_ == 0) compact();
}

void Scheduler::stop_owned_by(const Component* owner) {
    // stop() compacts the list when nothing walks it: hold that off until the walk is over.
    // Indexing, not iterators: a frame's destruction may start another routine.
    ++iterating_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = *entries_[i];
        if (e.owner == owner && !e.done) stop(RoutineHandle{e.id});
    }
    --iterating_;
    if (iterating_ == 0) compact();
}

bool Scheduler::running(RoutineHandle handle) const {
    const Entry* e = find(handle.id);
    return e && !e->done && !e->stopped;
}

void Scheduler::run_due() {
    ++iterating_;
    // Routines started during this loop are appended and skipped (fact 4) by their step frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.stopped || e.running || e.last_step_frame == frame_) continue;
        const bool due = e.wait_frame || e.wake <= now_;
        if (due) resume(e);
    }
    --iterating_;
    compact();
}

Ticks Scheduler::next_wake() const {
    Ticks best = -1;
    for (const auto& e : entries_) {
        if (e->done || e->stopped || e->wait_frame) continue;
        if (best < 0 || e->wake < best) best = e->wake;
    }
    return best;
}

bool Scheduler::wants_next_frame() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& e) { return !e->done && !e->stopped && e->wait_frame; });
}

std::size_t Scheduler::count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return !e->done && !e->stopped; }));
}

void Scheduler::schedule_time(std::uint64_t id, Ticks wait) {
    if (Entry* e = find(id)) {
        e->wait_frame = false;
        e->wake = now_ + wait;
    }
}

void Scheduler::schedule_frame(std::uint64_t id) {
    if (Entry* e = find(id)) e->wait_frame = true;
}

Scheduler::Entry* Scheduler::find(std::uint64_t id) {
    if (id == 0) return nullptr;
    // Entries are kept in id order, so a binary search finds one quickly.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& e, std::uint64_t v) { return e->id < v; });
    return (it != entries_.end() && (*it)->id == id) ? it->get() : nullptr;
}

const Scheduler::Entry* Scheduler::find(std::uint64_t id) const {
    return const_cast<Scheduler*>(this)->find(id);
}

void Scheduler::compact() {
    std::erase_if(entries_, [](const auto& e) { return e->done && !e->running; });
}

}  // namespace vzlom
