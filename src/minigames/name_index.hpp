#pragma once
// Tapped items tell the mini-games which one they are only through their object's name, a
// decimal index. A name that is not one, or is out of range, is a scene mistake: it is
// logged and the tap does nothing.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/log.hpp"
#include "platform/scene.hpp"

namespace vzlom {

// The whole name read as a decimal number from 0 to count - 1, or nothing (and a warning
// naming `who`).
inline std::optional<std::int32_t> name_index(const SceneObject* object, std::int32_t count, Log* log,
                                              const char* who) {
    if (!object) {
        if (log) log->warning(std::string(who) + ": tapped object is missing");
        return std::nullopt;
    }
    const std::string& name = object->name();
    std::int32_t value = -1;
    const char* first = name.data();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (name.empty() || ec != std::errc{} || end != last || value < 0 || value >= count) {
        if (log) log->warning(std::string(who) + ": object name \"" + name + "\" is not an index below " +
                              std::to_string(count));
        return std::nullopt;
    }
    return value;
}

}  // namespace vzlom
