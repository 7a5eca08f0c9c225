// fuzz sources: src/app/script_parse.cpp
// The automation script parser: any text gives a script or a message naming the bad line,
// never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const vzlom::ParsedScript script = vzlom::parse_script(text, error, "fuzz");
    // A failed parse yields no commands; a good one names every command's line.
    if (!error.empty() && !script.commands.empty()) __builtin_trap();
    for (const auto& cmd : script.commands) {
        if (cmd.line < 1) __builtin_trap();
        if (cmd.op == vzlom::ScriptOp::wait && !(cmd.seconds >= 0.0 && cmd.seconds <= vzlom::max_script_wait)) {
            __builtin_trap();
        }
    }
    return 0;
}
