/*
 * Notices when an ad overlay appears and when the last one goes, and compares the record at those
 * two moments. The difference becomes a timed note.
 */
#include "scene/reward_note.hpp"

#include "missions/MissionTexts.hpp"
#include "progress/MonitorClicks.hpp"
#include "scene/main_feel.hpp"

namespace vzlom {

// Both gifts can show at once, joined by a dot. Energy going from 0.5 to 0.6 is not reported; from
// 0.5 to 1.0 it is.
std::string RewardNote::gift(std::int32_t number, bool fine_before, bool fine_after, float energy_before,
                             float energy_after) {
    namespace tx = mission_texts;
    std::string out;
    if (fine_before && !fine_after) out = tx::pick(number, {"Fine lifted", "Штраф снят"});
    // A refill is a jump of the bar; the regular refill adds a tenth at a time.
    if (energy_after > energy_before + 0.15f) {
        if (!out.empty()) out += " · ";
        out += tx::pick(number, {"Energy refilled: ", "Энергия восполнена: "}) + energy_readout(energy_after);
    }
    return out;
}

void RewardNote::on_frame() {
    if (!ee) return;
    bool ad_up = false;
    for (SceneObject* o : overlays) ad_up = ad_up || (o && o->active_in_hierarchy());
    const double now = scene().now_seconds();
    // The snapshot is taken just on the first frame with an overlay up; later frames must not
    // overwrite it, or the gift would be compared with itself.
    if (ad_up && !watching_) {
        watching_ = true;
        fine_before_ = ee->saves.FineIsActive == 1;
        energy_before_ = ee->saves.energy;
    } else if (!ad_up && watching_) {
        watching_ = false;
        const std::string what = gift(ee->saves.Number, fine_before_, ee->saves.FineIsActive == 1, energy_before_,
                                      ee->saves.energy);
        if (!what.empty() && note && plate) {
            note->set_text(what);
            plate->set_active(true);
            until_ = now + shown_seconds;
        }
    }
    // A negative until_ means no note is timed. One shown at 10.0 is hidden on the first frame at
    // or after 12.5.
    if (until_ >= 0.0 && now >= until_) {
        until_ = -1.0;
        if (plate) plate->set_active(false);
    }
}

}  // namespace vzlom
