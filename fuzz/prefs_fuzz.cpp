// Hostile preference stores. The first byte chooses what lies beside the file (nothing, a
// good mirror, or the same hostile text as the mirror); the rest is the file. Whatever the
// load made of it, what it left on disk must load again cleanly to the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = vzlom::fuzz::make_scratch("prefs");
    return dir;
}

using vzlom::fuzz::put;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& dir = scratch();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);

    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::size_t text_size = size - 1;
    put(dir / "prefs.json", text, text_size);
    switch (data[0] % 3) {
        case 1: {
            const std::string good = "{\"Language\": \"ru_RU\", \"LanguageNum\": 0}\n";
            put(dir / "prefs.json.bak", good.data(), good.size());
            break;
        }
        case 2: put(dir / "prefs.json.bak", text, text_size); break;
        default: break;
    }

    vzlom::Log log;
    log.set_echo(false);
    vzlom::Files files(dir, &log);
    files.set_sync(false);
    vzlom::Preferences first(&files, &log);
    const std::string held = first.to_text();

    vzlom::Log again;
    again.set_echo(false);
    vzlom::Preferences second(&files, &again);
    if (second.load_outcome().status != vzlom::LoadStatus::loaded) std::abort();
    if (!again.lines().empty()) std::abort();
    if (second.to_text() != held) std::abort();
    return 0;
}
