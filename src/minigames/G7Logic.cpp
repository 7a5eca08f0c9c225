#include "minigames/G7Logic.hpp"

#include <string>

#include "minigames/name_index.hpp"
#include "missions/Game7.hpp"
#include "missions/MissionTexts.hpp"
#include "platform/saturate.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

namespace {
std::int32_t language(const Game7* gg) {
    return wired(wired(gg, "G7Logic::gg").ee, "MissionController::ee").saves.Number;
}
}  // namespace

bool G7Logic::valid_cards() const {
    const auto n = static_cast<std::size_t>(card_count);
    bool ok = Cards.size() >= n && NumberText.size() >= n && Closed.size() >= n;
    for (std::size_t i = 0; ok && i < n; ++i) {
        ok = Cards[i] && Cards[i]->component<Image>() && Cards[i]->component<Button>() && NumberText[i] &&
             NumberText[i]->component<Text>() && Closed[i];
    }
    if (!ok) {
        services().log.warning("G7Logic: the game needs 6 cards (picture and button) with number labels and shutters");
    }
    return ok;
}

void G7Logic::set_cards_interactable(bool on) {
    // Only a checked deal (valid_cards) locks and unlocks the cards.
    for (std::size_t i = 0; i < static_cast<std::size_t>(card_count); ++i) {
        Cards[i]->component<Button>()->set_interactable(on);
    }
}

void G7Logic::end_attempt() {
    if (ended_) return;
    ended_ = true;
    answering_ = false;
    wired(gg, "G7Logic::gg").schetchik();
}

void G7Logic::Generation() {
    // A deal starts clean: whatever a previous deal left running (a lock, a countdown)
    // must not reach into this one.
    stop_routine(count_);
    stop_routine(closed_off_);
    stop_routine(counter_);
    stop_routine(fine_);
    index = 0;
    Number.resize(static_cast<std::size_t>(card_count));
    for (std::size_t i = 0; i < Number.size(); ++i) Number[i] = static_cast<std::int32_t>(i) + 1;
    sorted = keyed_shuffle(Number, services().random, &Keys::number_key);
    if (!valid_cards()) return;
    ended_ = false;
    Sprites.resize(static_cast<std::size_t>(card_count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(card_count); ++i) {
        // The shuffle of the last deal hid the numbers; the memorize phase needs them.
        NumberText[i]->set_active(true);
        NumberText[i]->component<Text>()->set_text(std::to_string(sorted[i]));
        Sprites[static_cast<std::size_t>(sorted[i] - 1)] = Cards[i]->component<Image>()->sprite();
        Closed[i]->set_fill(0.0f);
    }
    // A tap now would be compared with pictures that are not shuffled yet, so the cards
    // take none until the answer phase. They stay bright meanwhile (a locked button is
    // drawn dimmed, and these pictures are there to be memorized): taps are turned away
    // in Click instead.
    answering_ = false;
    set_cards_interactable(true);
    start_routine(Count(), count_);
}

Routine G7Logic::Count() {
    for (std::int32_t n = memorize_seconds; n >= 0; --n) {
        wired(CountText, "G7Logic::CountText").set_text(mission_texts::seconds_label(language(gg), n));
        co_await wait_seconds(1.0);
    }
    for (int s = 0; s < 20; ++s) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(card_count); ++i) Closed[i]->set_fill(Closed[i]->fill() + 0.05f);
        co_await wait_seconds(0.01);
    }
    start_routine(ClosedOff(), closed_off_);
}

Routine G7Logic::ClosedOff() {
    SortedSprites = keyed_shuffle(Sprites, services().random, &Keys::picture_key);
    for (std::size_t i = 0; i < static_cast<std::size_t>(card_count); ++i) {
        Cards[i]->component<Image>()->set_sprite(SortedSprites[i]);
        NumberText[i]->set_active(false);
    }
    co_await wait_seconds(0.1);
    for (int s = 0; s < 20; ++s) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(card_count); ++i) Closed[i]->set_fill(Closed[i]->fill() - 0.05f);
        co_await wait_seconds(0.01);
    }
    set_cards_interactable(true);
    answering_ = true;
    start_routine(Counter(), counter_);
}

Routine G7Logic::Counter() {
    for (std::int32_t n = answer_seconds; n >= 0; --n) {
        wired(CountText, "G7Logic::CountText").set_text(mission_texts::seconds_label(language(gg), n));
        co_await wait_seconds(1.0);
    }
    end_attempt();
}

Routine G7Logic::Fine() {
    set_cards_interactable(false);
    co_await wait_seconds(fine_seconds);
    set_cards_interactable(true);
}

void G7Logic::Click(SceneObject& gj) {
    const auto i = name_index(&gj, card_count, &services().log, "G7Logic");
    if (!i || !answering_ || ended_ || index >= card_count || !valid_cards()) return;
    SceneObject* card = Cards[static_cast<std::size_t>(*i)];
    const Image* img = card->component<Image>();
    if (static_cast<std::size_t>(index) >= Sprites.size() || img->sprite() != Sprites[static_cast<std::size_t>(index)]) {
        start_routine(Fine(), fine_);
        return;
    }
    card->set_active(false);
    index += 1;
    Game7& controller = wired(gg, "G7Logic::gg");
    controller.PointCounter = sat_add(controller.PointCounter, 50);
    if (index == card_count) {
        stop_routine(counter_);
        end_attempt();
    }
}

}  // namespace vzlom
