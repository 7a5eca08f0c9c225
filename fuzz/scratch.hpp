#pragma once
// A scratch data folder per fuzzing process (in memory where /dev/shm exists), and a way to
// put bytes into a file there: the file-based targets share them.
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace vzlom::fuzz {

inline std::filesystem::path make_scratch(const std::string& target) {
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    auto d = base / ("vzlom-" + target + "-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

inline void put(const std::filesystem::path& p, const char* data, std::size_t size) {
    std::ofstream(p, std::ios::binary).write(data, static_cast<std::streamsize>(size));
}

}  // namespace vzlom::fuzz
