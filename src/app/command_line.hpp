#pragma once
// The program's command line:
//   vzlom [--data-dir DIR] [--assets-dir DIR] [--font FILE] [--seed N]
//         [--now YYYY-MM-DDTHH:MM:SS] [--system-language xx] [--platform android|ios|other]
//         [--ads primary=fill|empty|fail-show,second=fill|fail-load|fail-show|fail-init]
//         [--fullscreen] [--screen WxH] [--headless --script FILE] [--export FILE | --import FILE [--yes]]
//         [--help] [--version]
// Options take their value as the next word or after '=' (--seed=7).
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/window.hpp"

namespace vzlom {

struct CommandLine {
    AppOptions app;              // the window's options; the headless run reads the same ones
    bool platform_given = false; // the window defaults to `other`, the headless run to android
    bool headless = false;
    std::filesystem::path script;
    std::filesystem::path export_file;  // write the progress to this file and stop
    std::filesystem::path import_file;  // replace the progress with this file's and stop
    bool yes = false;                   // the import asks no question
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name. False, with a message naming the option and
// what was wrong, on an unknown option or a bad value (the program then exits with 2).
bool parse_command_line(const std::vector<std::string>& args, CommandLine& out, std::string& error);

std::string usage_text();
std::string version_text();

}  // namespace vzlom
