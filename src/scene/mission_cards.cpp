/*
 * Works out what the player still lacks for a mission and keeps it visible on that mission's card.
 * add_mission_card_state builds the labels, pills and marks on an existing card and hands them to
 * a MissionCard component. From then on, on_frame recomputes the state from the wallet and energy
 * objects and calls show when the state or the language differs from what is displayed. show
 * passes the missing amounts to set_missing, which hides a line or fills it and fits its pill to
 * the words.
 */
#include "scene/mission_cards.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "missions/energy.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "scene/context.hpp"
#include "progress/tuning.hpp"
#include "scene/mission_card_layout.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace col = ui::color;

MissionCardState mission_card_state(const MissionNeeds& needs, std::int32_t money, std::int32_t power, float energy) {
    MissionCardState s;
    if (money < needs.coins) s.missing_coins = static_cast<std::int32_t>(std::int64_t{needs.coins} - money);
    if (power < needs.power) s.missing_power = static_cast<std::int32_t>(std::int64_t{needs.power} - power);
    // Needs count 1000 to a full bar while the stored energy is a fraction of it, so 100 becomes
    // 0.1 and 800 becomes 0.8.
    const float needed = static_cast<float>(needs.energy) / 1000.0f;
    if (!enough_energy(energy, needed)) {
        const std::int32_t short_by = needs.energy - tuning::bar_units(energy);
        // enough_energy has the last word. If the bar in whole units already equals the need, the
        // difference is 0, and reporting 1 keeps can_start false.
        s.missing_energy = short_by > 0 ? short_by : 1;
    }
    s.can_start = s.missing_coins == 0 && s.missing_power == 0 && s.missing_energy == 0;
    return s;
}

namespace {

std::string need_more(std::int32_t amount, bool english) {
    return english ? "need " + std::to_string(amount) + " more" : "нужно ещё " + std::to_string(amount);
}

// Characters of a UTF-8 text: the font is monospaced, so this is its width in advances.
float glyphs(const std::string& s) {
    float n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "нужно ещё 5" counts as
    // 11 although it takes 19 bytes.
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return n;
}

void set_missing(Text* t, SceneObject* pill, std::int32_t amount, bool english) {
    if (!t) return;
    t->object().set_active(amount > 0);
    if (pill) pill->set_active(amount > 0);
    // A hidden line keeps its old words; they are rewritten before it matters, as a positive
    // amount sets the text again.
    if (amount <= 0) return;
    const std::string words = need_more(amount, english);
    t->set_text(words);
    if (auto* size = pill ? pill->component<RectSize>() : nullptr) {
        // The pill hugs its words, with a margin each side, and keeps off the card's frame.
        using namespace mission_card_layout;
        // A narrow margin on the left, where the row's amount may run up to the words.
        const float w = std::min(pill_room, glyphs(words) * 0.602f * static_cast<float>(ui::legible::small_size) +
                                                pill_lead + pill_margin);
        size->set_size(w, row_h);
        const Vec2 at = pill->local_position();
        // Positions are centres, so the centre moves with the width to hold the left edge at x 4,
        // just before the words at x 6. At the widest, 198, the pill ends at 202, inside the
        // card's edge at 205.
        pill->set_local_position({missing_x - missing_w / 2 - pill_lead + w / 2, at.y});
    }
}

}  // namespace

void MissionCard::on_frame() {
    if (!object().active_in_hierarchy() || !mm || !ee) return;
    const MissionCardState s = mission_card_state(needs, mm->Money, mm->Power, ee->saves.energy);
    const std::int32_t language = ee->saves.Number;
    // first_ forces one drawing even if the state equals the default shown_.
    if (!first_ && s == shown_ && language == shown_language_) return;
    first_ = false;
    // Must be stored before show, which reads the language from this field.
    shown_language_ = language;
    show(s);
}

void MissionCard::show(const MissionCardState& s) {
    shown_ = s;
    const bool english = shown_language_ != 0;
    set_missing(missing_coins, coins_pill, s.missing_coins, english);
    set_missing(missing_power, power_pill, s.missing_power, english);
    set_missing(missing_energy, energy_pill, s.missing_energy, english);
    if (state) {
        state->set_text(s.can_start ? (english ? "READY" : "ГОТОВО") : (english ? "LOCKED" : "ЗАКРЫТО"));
        state->set_color(s.can_start ? col::green : col::amber);
    }
    if (state_icon) state_icon->set_sprite(s.can_start ? "ready" : "lock");
    if (frame) frame->set_outline(s.can_start ? col::green : Color{60, 76, 66, 255});
}

MissionCard& add_mission_card_state(SceneContext& ctx, SceneObject& card, const MissionNeeds& needs) {
    using namespace mission_card_layout;
    MissionCard& mc = card.add<MissionCard>();
    mc.needs = needs;
    mc.mm = ctx.mm;
    mc.ee = ctx.ee;
    // What is missing reads at a glance: bold pale words on a red pill at the row's end, and
    // a warning mark on the row's own icon, so the row is told by more than its colour.
    auto missing = [&card](const std::string& name, float y, SceneObject*& pill_out) {
        // The pill is made before its label so that the words are drawn over it.
        SceneObject& pill = ui::rect(card, name + "Pill", {missing_x, y}, missing_w, row_h, missing_fill, 6, col::red);
        ui::picture(pill, "Mark", "fine", {row_icon_x - missing_x + row_icon / 2, row_icon / 2 - 2}, missing_mark,
                    missing_mark);
        pill.set_active(false);
        pill_out = &pill;
        Text& t = ui::label(card, name, "", {missing_x, y}, missing_w, row_h, ui::legible::small_size, missing_words,
                            TextAlign::left);
        t.set_wrap(false);
        t.set_bold(true);
        // Label and pill start hidden; set_missing turns them on together.
        t.object().set_active(false);
        return &t;
    };
    mc.missing_coins = missing("CoinsMissing", coins_y, mc.coins_pill);
    mc.missing_power = missing("PowerMissing", power_y, mc.power_pill);
    mc.missing_energy = missing("EnergyMissing", energy_y, mc.energy_pill);
    Text& state = ui::label(card, "State", "", state_at, state_w, row_h, ui::legible::small_size, col::amber);
    state.set_wrap(false);
    state.set_bold(true);
    mc.state = &state;
    mc.state_icon = ui::picture(card, "StateIcon", "lock", state_icon_at, state_icon_size, state_icon_size)
                        .component<Image>();
    mc.frame = card.component<Image>();
    return mc;
}

}  // namespace vzlom
