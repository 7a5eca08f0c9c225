#pragma once
// The card-order game of the Game7 mission: six cards show numbered pictures for 11
// seconds, close, get their pictures shuffled, open, and the player takes them in the order
// of the numbers within 31 seconds. A wrong card locks all six for 5 seconds.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/components.hpp"
#include "platform/random.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class Game7;

class G7Logic : public Component {
public:
    // The two random keys of the keyed shuffle. The ranges are small on purpose: ties keep
    // the previous order, so the deal often leaves runs of numbers in place.
    class Keys {
    public:
        static std::int32_t number_key(Random& r) { return r.range(1, 5); }   // the deal
        static std::int32_t picture_key(Random& r) { return r.range(0, 4); }  // the answer phase
    };

    // Orders `list` by `keys` (one per element, same length), ascending; equal keys keep the
    // elements' previous relative order.
    template <class T>
    static std::vector<T> keyed_order(const std::vector<T>& list, const std::vector<std::int32_t>& keys) {
        std::vector<std::size_t> order(list.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return key_at(keys, a) < key_at(keys, b);
        });
        std::vector<T> out;
        out.reserve(list.size());
        for (std::size_t i : order) out.push_back(list[i]);
        return out;
    }
    // Draws one key per element, in list order, then orders by them.
    template <class T, class KeyFn>
    static std::vector<T> keyed_shuffle(const std::vector<T>& list, Random& r, KeyFn key) {
        std::vector<std::int32_t> keys;
        keys.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) keys.push_back(key(r));
        return keyed_order(list, keys);
    }

    Game7* gg = nullptr;                  // the controller: PointCounter and schetchik()
    std::int32_t index = 0;               // cards taken in the right order so far
    std::vector<Image*> Closed;           // the shutter over each card: fill 0 open, 1 closed
    Text* CountText = nullptr;            // the countdown label of both phases
    std::vector<Sprite> Sprites;          // after the deal: entry n - 1 showed number n
    std::vector<Sprite> SortedSprites;    // the pictures in their answer-phase order
    std::vector<SceneObject*> Cards;      // the six cards "0".."5" (image and button)
    std::vector<SceneObject*> NumberText; // the number label of each card
    std::vector<std::int32_t> Number;     // the numbers 1 to 6
    std::vector<std::int32_t> sorted;     // sorted[i] is the number dealt to card i

    static constexpr std::int32_t card_count = 6;
    static constexpr std::int32_t memorize_seconds = 10;  // the label runs 10 .. 0
    static constexpr std::int32_t answer_seconds = 30;    // the label runs 30 .. 0
    static constexpr double fine_seconds = 5.0;

    // Deals the numbers, shows them, and starts the memorize countdown. Cards take taps
    // only in the answer phase.
    void Generation();
    // A card's button; the card is told by its name.
    void Click(SceneObject& gj);
    Routine Count();      // memorize countdown, then the shutters close
    Routine ClosedOff();  // shuffle, then the shutters open
    Routine Counter();    // answer countdown; its end ends the attempt
    Routine Fine();       // the 5-second lock after a wrong card

    // Whether a tap on a card counts now (the answer phase of a running deal). The screen
    // reads it to show that the cards are locked meanwhile.
    bool answering() const { return answering_ && !ended_; }

private:
    template <class V>
    static std::int32_t key_at(const V& keys, std::size_t i) {
        return i < keys.size() ? keys[i] : 0;
    }
    void set_cards_interactable(bool on);
    void end_attempt();
    bool valid_cards() const;

    RoutineHandle count_, closed_off_, counter_, fine_;
    bool ended_ = true;       // schetchik() was called for this deal (or nothing was dealt)
    bool answering_ = false;  // the answer phase runs: taps count
};

}  // namespace vzlom
