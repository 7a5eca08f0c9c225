/*
 * Plays a picture-matching board of twelve covered cards. Random deals the pictures, Click records
 * the tapped cover and its direction, and MoveUp slides that cover aside. After the second cover
 * MoveUp compares the two faces, scores a match and starts MoveDown, which brings both covers home
 * and deals again once six pairs are found. The routines share the indices, steps and count held
 * in fields, so the covers stay locked while a slide runs.
 */
#include "minigames/G4Logic.hpp"

#include <string>

#include "minigames/name_index.hpp"
#include "missions/Game4.hpp"
#include "missions/MissionTexts.hpp"
#include "platform/random.hpp"
#include "platform/saturate.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "progress/MonitorClicks.hpp"

namespace vzlom {

// The offset of one slide step: covers 0 to 4 move along positive y, 5 along negative x, 6 along
// positive x, and the rest along negative y.
Vec2 G4Logic::slide_step(std::int32_t i) {
    if (i >= 0 && i <= 4) return {0.0f, 0.04071325f};
    if (i == 5) return {-0.02844f, 0.0f};
    if (i == 6) return {0.02844f, 0.0f};
    return {0.0f, -0.04071325f};
}

// Random and Click call this first, because the code after them uses the objects and their
// components without checking for null.
bool G4Logic::valid_cards() const {
    const auto n = static_cast<std::size_t>(card_count);
    if (Objects.size() < n || ParObjects.size() < n || Sprites.size() < 6) {
        services().log.warning("G4Logic: the board needs 12 covers, 12 faces and 6 pictures");
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!Objects[i] || !Objects[i]->component<Button>() || !ParObjects[i] || !ParObjects[i]->component<Image>()) {
            services().log.warning("G4Logic: a cover (with its button) or a face (with its picture) is missing");
            return false;
        }
    }
    return true;
}

void G4Logic::set_covers_interactable(bool on, std::int32_t except) {
    // Only the slides of a checked board (valid_cards) lock and unlock the covers.
    for (std::int32_t i = 0; i < card_count; ++i) {
        // The excepted cover gets the opposite state: with on true and except 4, cover 4 is locked
        // and the others open.
        Objects[static_cast<std::size_t>(i)]->component<Button>()->set_interactable(i == except ? !on : on);
    }
}

void G4Logic::Random() {
    counter = 0;
    if (!valid_cards()) return;
    pairs.assign(static_cast<std::size_t>(card_count), 0);
    auto& rng = services().random;
    for (std::size_t i = 0; i < 6; ++i) {
        for (int placed = 0; placed < 2;) {
            random = rng.range(0, card_count - 1);
            auto& mark = pairs[static_cast<std::size_t>(random)];
            // A taken card is drawn again. For picture 0, draws of 4, 4 and 9 put it on cards 4
            // and 9. Six pictures placed twice need twelve free cards; with fewer this loop would
            // never end.
            if (mark == 1) continue;
            mark = 1;
            ParObjects[static_cast<std::size_t>(random)]->component<Image>()->set_sprite(Sprites[i]);
            ++placed;
        }
    }
}

void G4Logic::Click(SceneObject& gj) {
    const auto i = name_index(&gj, card_count, &services().log, "G4Logic");
    if (!i || !valid_cards()) return;
    const Vec2 step = slide_step(*i);
    x = step.x;
    y = step.y;
    // Only the first cover of a pair sets beforeindex, so it still names that cover when the
    // second tap overwrites corindex.
    if (count == 0) beforeindex = *i;
    corindex = *i;
    start_routine(MoveUp());
}

Routine G4Logic::MoveUp() {
    // The cover and its step are fixed when the slide begins.
    SceneObject* cover = Objects[static_cast<std::size_t>(corindex)];
    // Local copies keep this slide's direction steady across the waits, whatever happens to the
    // fields.
    const Vec2 step{x, y};
    set_covers_interactable(false);
    for (std::int32_t s = 0; s < slide_steps; ++s) {
        const Vec2 p = cover->world_position();
        cover->set_world_position({p.x + step.x, p.y + step.y});
        co_await wait_seconds(slide_wait);
    }
    if (count == 0) {
        count = 1;
        // The second tap overwrites x and y, so the first cover's step is kept here for its way
        // back.
        beforex = x;
        beforey = y;
        // The open cover stays locked, otherwise a second tap on it would match the card with
        // itself.
        set_covers_interactable(true, corindex);
        co_return;
    }
    count += 1;
    const Image* first = ParObjects[static_cast<std::size_t>(beforeindex)]->component<Image>();
    const Image* second = ParObjects[static_cast<std::size_t>(corindex)]->component<Image>();
    // Random gives both cards of a pair the same sprite, so equal sprites mean a match.
    if (first->sprite() == second->sprite()) {
        ParObjects[static_cast<std::size_t>(beforeindex)]->set_active(false);
        ParObjects[static_cast<std::size_t>(corindex)]->set_active(false);
        Objects[static_cast<std::size_t>(beforeindex)]->set_active(false);
        Objects[static_cast<std::size_t>(corindex)]->set_active(false);
        counter += 1;
        Game4& controller = wired(gg, "G4Logic::gg");
        // The score saturates instead of overflowing, and a new deal leaves it alone because
        // Random resets only counter.
        controller.PointCounter = sat_add(controller.PointCounter, pair_points);
        wired(pointCounter, "G4Logic::pointCounter")
            .set_text(mission_texts::points_prefix_label(wired(controller.ee, "MissionController::ee").saves.Number,
                                                         controller.PointCounter));
    }
    start_routine(MoveDown());
    count = 0;
    // The slide back has the last word: it unlocks all twelve covers when it ends. Unlocking
    // them on a timer (0.6 s) while it usually still runs would let a tap grab a cover that
    // is still sliding home.
}

Routine G4Logic::MoveDown() {
    SceneObject* first = Objects[static_cast<std::size_t>(beforeindex)];
    SceneObject* second = Objects[static_cast<std::size_t>(corindex)];
    const Vec2 first_step{beforex, beforey};
    const Vec2 second_step{x, y};
    set_covers_interactable(false);
    for (std::int32_t s = 0; s < slide_steps; ++s) {
        Vec2 p = first->world_position();
        // Subtracting the same step as often as MoveUp added it returns each cover to its place.
        // Matched covers, though inactive, are moved too, so they are home when the next deal
        // shows them.
        first->set_world_position({p.x - first_step.x, p.y - first_step.y});
        p = second->world_position();
        second->set_world_position({p.x - second_step.x, p.y - second_step.y});
        co_await wait_seconds(slide_wait);
    }
    set_covers_interactable(true);
    // The sixth match raised counter from 5 to 6 before this slide began; the hidden cards return,
    // and Random sets counter back to 0 for the new deal.
    if (counter >= 6) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(card_count); ++i) {
            Objects[i]->set_active(true);
            ParObjects[i]->set_active(true);
        }
        Random();
    }
}

}  // namespace vzlom
