// Hostile progress imports: documents and text codes as a player might bring them. Whatever
// is taken must be whole: its records fit their loading rules as they will be written, and
// the document it makes again (as a file and as a code) is taken again to the same records.
// fuzz sources: src/platform/progress_envelope.cpp src/scene/progress_transfer.cpp src/shop/Saves.cpp
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/progress_envelope.hpp"
#include "progress/Save.hpp"
#include "scene/progress_transfer.hpp"
#include "shop/Saves.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    vzlom::EnvelopeRefusal kind = vzlom::EnvelopeRefusal::none;
    const auto taken = vzlom::read_import(text, why, &kind);
    if (!taken) {
        // A refusal always says why, in a kind a screen can word.
        if (why.empty() || kind == vzlom::EnvelopeRefusal::none) std::abort();
        return 0;
    }
    vzlom::Save player;
    vzlom::Saves shop = vzlom::initial_shop_record();
    if (!vzlom::from_json(taken->player_text, player).ok || !vzlom::from_json(taken->shop_text, shop).ok) std::abort();
    for (const std::string& again : {vzlom::envelope_text(taken->doc), vzlom::envelope_code(taken->doc)}) {
        const auto second = vzlom::read_import(again, why);
        if (!second || second->player_text != taken->player_text || second->shop_text != taken->shop_text) std::abort();
    }
    return 0;
}
