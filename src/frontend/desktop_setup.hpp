#pragma once
// What the desktop hands the game at start-up: the folder its files live in, the player's
// language and a seed for the random draws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vzlom {

class Log;

// The data folder: `asked` (--data-dir), or the platform's per-user one when empty; made
// if missing. Empty, with the reason printed, when there is none or it cannot be used.
std::optional<std::filesystem::path> open_data_folder(const std::filesystem::path& asked, Log& log);

// The desktop's preferred language as two lower-case letters ("en" when it names none).
// Needs SDL initialised.
std::string preferred_language();

// A seed that differs from run to run.
std::uint64_t clock_seed();

}  // namespace vzlom
