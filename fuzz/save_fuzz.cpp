// Hostile save files through the game's own load_record. The first byte chooses what lies
// beside the file (nothing, a good mirror, or the same text as the mirror, and in either
// case maybe a journal: the text itself as the journal, or a journal of ours that carries
// the text as the file's new content); the rest is the file. Whatever the load took, it must
// have left two copies that load cleanly to the same record, no journal, and kept every
// damaged byte aside.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_records.hpp"
#include "scratch.hpp"
#include "platform/save_file.hpp"

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = vzlom::fuzz::make_scratch("save");
    return dir;
}

using vzlom::fuzz::put;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vzlom::fuzz::SaveLike;
    if (size == 0) return 0;
    const auto& dir = scratch();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);

    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::size_t text_size = size - 1;
    put(dir / "Saves.json", text, text_size);
    SaveLike good;
    good.Money = 1234;
    switch (data[0] % 3) {
        case 1: {
            const std::string t = vzlom::to_json(good);
            put(dir / "Saves.json.bak", t.data(), t.size());
            break;
        }
        case 2: put(dir / "Saves.json.bak", text, text_size); break;
        default: break;
    }

    vzlom::Log log;
    log.set_echo(false);
    vzlom::Files files(dir, &log);
    files.set_sync(false);
    const int journal = (data[0] / 3) % 3;
    if (journal == 1) put(dir / vzlom::journal_name, text, text_size);
    if (journal == 2) {
        // A joint save whose file writes all failed: only the journal holds the new text.
        files.set_fault_hook([](vzlom::FileOp, const std::string& n) { return n == vzlom::journal_name ? 0 : 5; });
        vzlom::save_texts_together(files, {{"Saves.json", std::string(text, text_size)}});
        files.set_fault_hook({});
    }
    SaveLike live;
    const vzlom::LoadOutcome out = vzlom::load_record(files, log, "Saves.json", live);
    // Damaged copies keep their bytes.
    for (const auto& aside : out.kept_aside) {
        const auto kept = files.read(aside);
        if (!kept) std::abort();
        const bool from_file = aside.rfind("Saves.json.damaged-", 0) == 0;
        if (from_file && journal == 0 && *kept != std::string(text, text_size)) std::abort();
    }
    if (out.status == vzlom::LoadStatus::recovered_from_backup && data[0] % 3 == 1 && journal == 0 && !(live == good)) {
        std::abort();
    }
    if (files.exists(vzlom::journal_name)) std::abort();

    vzlom::Log again;
    again.set_echo(false);
    SaveLike second;
    const vzlom::LoadOutcome out2 = vzlom::load_record(files, again, "Saves.json", second);
    if (out2.status != vzlom::LoadStatus::loaded || !again.lines().empty() || !(second == live)) std::abort();
    return 0;
}
