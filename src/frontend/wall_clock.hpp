#pragma once
// The desktop's clocks: the steady one the loop paces frames by, and the local wall clock
// the game reads its day and hour from.
#include <cstdint>
#include <optional>

#include "platform/basic_types.hpp"
#include "platform/routine.hpp"  // Ticks
#include "platform/services.hpp"

namespace vzlom {

// Nanoseconds on a clock that never jumps (for pacing and timing the start-up).
Ticks steady_now();

// The real local clock; with --now it starts at that time and runs at the real pace.
class WallClock : public LocalClock {
public:
    explicit WallClock(std::optional<LocalTime> start);
    LocalTime now() const override;
    // The clock runs this many seconds ahead of the system's.
    void set_offset(std::int64_t seconds) { offset_ = seconds; }

private:
    std::int64_t offset_ = 0;
};

}  // namespace vzlom
