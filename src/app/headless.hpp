#pragma once
// The game with no window: an automation script played through the harness.
#include "app/command_line.hpp"

namespace vzlom {

// Runs `options.script`. Returns the exit code: 0 when the script ran to its end or `quit`,
// 1 when a line failed (the message names it) or the script cannot be read. Whatever
// happens, the game then gets the pause notification, as a closing window gives it, so
// the data folder holds what the script played.
int run_headless(const CommandLine& options);

}  // namespace vzlom
