/*
 * Sells the parts and redraws the shop from its saved record. A buy handler hands its category to
 * buy(), where pay() reads the item number, checks ownership and funds and raises the owned index,
 * bought() applies the category's effects, and store_purchase() writes the result. The categories
 * share this path: the shop_categories table points at the fields of each one, and a null pointer
 * marks a field it lacks. At startup on_create() loads the record and on_start() redraws from it.
 * Buying and restoring a case both go through CorpusIndex(), so the two unlock the same items.
 */
#include "shop/Buyaccessories.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/save_file.hpp"
#include "platform/services.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"

namespace vzlom {

namespace {

// The item number is the pressed button's name read as a whole decimal number below `count`.
std::optional<std::int32_t> item_number(const SceneObject& gj, std::size_t count, Log* log, const char* who) {
    const std::string& name = gj.name();
    std::int32_t n = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name has to be digits. With a count of 8, "7" gives 7; "7a" stops before its end,
    // "-1" is negative, "8" is too high, and an empty or overflowing name fails to parse.
    if (name.empty() || ec != std::errc{} || end != name.data() + name.size() || n < 0 ||
        static_cast<std::size_t>(n) >= count) {
        if (log) {
            log->warning(std::string(who) + ": button name \"" + name + "\" is not an item number below " +
                         std::to_string(count) + "; nothing bought");
        }
        return std::nullopt;
    }
    return n;
}

// Negative numbers and those past the end both count as absent, which lets the helpers below pass
// over short or empty arrays.
template <class V>
bool has(const V& v, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

void show_sprite(SceneObject* object, const std::vector<Sprite>& sprites, std::int32_t i) {
    if (!object || !has(sprites, i)) return;
    if (auto* img = object->component<Image>()) img->set_sprite(sprites[static_cast<std::size_t>(i)]);
}

// Assigning through the index also suits vector<bool>, whose elements are proxies and not real
// bool references. A number out of range is ignored; the vector never grows.
template <class T>
void set_at(std::vector<T>& v, std::int32_t i, T value) {
    if (has(v, i)) v[static_cast<std::size_t>(i)] = value;
}

SceneObject* at(const std::vector<SceneObject*>& v, std::int32_t i) {
    return has(v, i) ? v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// ---- record and file ----------------------------------------------------------------------

void Buyaccessories::on_create() {
    // Copied before loading overwrites `save`, so the scene's own values are still at hand when
    // the arrays are fitted.
    const Saves initial = save;
    Services& sv = services();
    load_record(sv.files, sv.log, path, save);
    fit_to_item_counts(save, initial, &sv.log);
    // Saved together with the player record: a purchase changes both.
    if (ee) ee->save_group().add(path, [this] { return to_json(save); });
}

void Buyaccessories::on_start() { RestoreShop(); }

void Buyaccessories::on_pause(bool pause) {
    if (pause) write_record();
}

bool Buyaccessories::write_record() {
    Files& files = services().files;
    // Once the path is registered, the write goes through the group; otherwise the shop record is
    // written alone.
    if (ee && ee->save_group().has(path)) return ee->save_group().save(files, path);
    return save_record(files, path, save);
}

void Buyaccessories::store_purchase() {
    // Coins are kept in the player record and the item in this one, so a purchase has to store
    // both.
    if (ee) {
        ee->save_progress();
    } else {
        write_record();
    }
}

Routine Buyaccessories::SaveinGame() {
    for (;;) {
        // The wait comes first, so nothing is written at the start. The result is not used: after
        // a failed write the loop just goes on.
        co_await wait_seconds(30.0);
        write_record();
    }
}

// ---- labels and buttons -------------------------------------------------------------------

bool Buyaccessories::english() const { return ee && shop_in_english(ee->saves.Number); }
// Without `ee` there is no language number, english() is false and the texts are Russian.
std::string Buyaccessories::sale_text() const { return english() ? "Buy" : "Купить"; }
std::string Buyaccessories::bought_text() const { return english() ? "Bought" : "Куплено"; }

// Null is accepted because button_of() returns it for an item that has no button.
void Buyaccessories::set_label(SceneObject* button, const std::string& text) {
    if (!button) return;
    if (Text* t = button->component_in_children<Text>()) t->set_text(text);
}

void Buyaccessories::set_interactable(SceneObject* button, bool on) {
    if (!button) return;
    if (auto* b = button->component<Button>()) b->set_interactable(on);
}

// ---- messages -----------------------------------------------------------------------------

Routine Buyaccessories::message(const char* en, const char* ru) {
    // PanelIsActive acts as a lock held across the wait. With a message shown at second 0, one at
    // second 2 ends here without touching the panel, and one at second 4 is shown.
    if (PanelIsActive == 1) co_return;
    PanelIsActive = 1;
    if (Panel) Panel->set_active(true);
    if (PanelText) {
        // Closing the mission list hides the label with its message; a new message brings it back.
        PanelText->set_active(true);
        if (Text* t = PanelText->component_in_children<Text>()) t->set_text(english() ? en : ru);
    }
    co_await wait_seconds(3.0);
    if (Panel) Panel->set_active(false);
    PanelIsActive = 0;
}

Routine Buyaccessories::NoMoney() {
    return message("It looks like you're short of coins.", "Похоже, вам не хватает монет.");
}

Routine Buyaccessories::NoIndex() {
    return message("You have already bought a more powerful component. Why do you need this junk?",
                   "Вы уже купили более мощный компонент. Зачем же вам это старье?");
}

Routine Buyaccessories::NoAutoritate() {
    return message("Your reputation is not enough to buy an attribute.",
                   "Вашей репутации недостаточно для покупки атрибута.");
}

// ---- the categories -----------------------------------------------------------------------

namespace {
// category() uses the enum value as the table index, so a row out of place would make a purchase
// change another category's fields. The build stops instead.
constexpr bool categories_in_order() {
    for (std::size_t i = 0; i < shop_categories.size(); ++i) {
        if (shop_categories[i].id != static_cast<ShopCategory>(i)) return false;
    }
    return true;
}
static_assert(categories_in_order(), "shop_categories must list the categories in ShopCategory order");

// Where each case's second range of video cards and processors ends; cases 0 and 1 have none.
constexpr std::int32_t second_range_end[item_count::cases] = {0, 0, 3, 5, 6, 8, 9, 11};
constexpr bool has_second_range(std::int32_t n) { return n >= 2; }
}  // namespace

// Case 4 opens RAM up to item 4, but video cards up to item 6, the end of its second range. The
// result is -1 for an unknown case or a category without locks. The range check has to come before
// the table is read.
std::int32_t Buyaccessories::last_opened_by_case(std::int32_t n, ShopCategory c) {
    if (n < 0 || n >= item_count::cases || !category(c).lockable()) return -1;
    if (category(c).opens_wide && has_second_range(n)) return std::max(n, second_range_end[n]);
    return n;
}

// Cases are tried from the lowest up. For video card 4, case 2 reaches only 3 and case 3 reaches
// 5, so the answer is 3; RAM 4 needs case 4.
std::int32_t Buyaccessories::first_case_opening(ShopCategory c, std::int32_t item) {
    for (std::int32_t n = 0; n < item_count::cases; ++n) {
        if (last_opened_by_case(n, c) >= item) return n;
    }
    return -1;
}

// The order of the tests decides what a card says: ownership first, then the lock, then the price.
// A locked item that is also too dear therefore reads as locked.
CardView Buyaccessories::card_state(ShopCategory c, std::int32_t item, const Saves& record, std::int32_t price,
                                    std::int32_t money, std::int32_t reputation) {
    const CategoryFields& d = category(c);
    const std::int32_t owned = record.*d.index;
    if (item == owned) return {CardState::equipped};
    if (item < owned) {
        const auto& marks = record.*d.bought;
        // Items below first_for_sale come with the game and need no bought mark. With item 5
        // owned, a marked item 2 reads as replaced and an unmarked item 3 as older.
        const bool had = item < d.first_for_sale || (has(marks, item) && marks[static_cast<std::size_t>(item)] == 1);
        return {had ? CardState::replaced : CardState::older};
    }
    if (d.lockable()) {
        const auto& locks = record.*d.locked;
        // An item with no stored lock flag counts as locked.
        if (!has(locks, item) || locks[static_cast<std::size_t>(item)]) {
            return {CardState::locked, first_case_opening(c, item)};
        }
    }
    if ((d.reputation ? reputation : money) < price) return {CardState::cannot_afford};
    return {CardState::for_sale};
}

CardView Buyaccessories::card_state(ShopCategory c, std::int32_t item) const {
    const CategoryFields& d = category(c);
    const std::vector<std::int32_t>& prices = this->*d.prices;
    // An absent price reads as 0, as do the coins and reputation of an absent wallet, so the card
    // can still be drawn.
    const std::int32_t price = has(prices, item) ? prices[static_cast<std::size_t>(item)] : 0;
    return card_state(c, item, save, price, mm ? mm->Money : 0, mm ? mm->Autoritate : 0);
}

// ---- purchases ----------------------------------------------------------------------------

SceneObject* Buyaccessories::button_of(const CategoryFields& d, std::int32_t i) const { return at(this->*d.buttons, i); }

// All refusals come before the first change to the record or the wallet, so an empty result means
// nothing was taken. After a number is returned, the caller has to run bought() and
// store_purchase() to complete the purchase.
std::optional<std::int32_t> Buyaccessories::pay(const CategoryFields& d, SceneObject& gj) {
    const auto n = item_number(gj, static_cast<std::size_t>(d.count), &services().log, d.operation);
    if (!n) return std::nullopt;
    // The index is the highest item owned. With 3 owned, pressing 2 or 3 is refused and 4 goes on.
    if (*n <= save.*d.index) {
        start_routine(NoIndex());
        return std::nullopt;
    }
    const std::vector<std::int32_t>& prices = this->*d.prices;
    // Coins are taken from the player record, so `ee` is required for coin categories; a
    // reputation check needs only `mm`.
    if (!has(prices, *n) || !mm || (!d.reputation && !ee)) {
        services().log.warning(std::string(d.operation) + ": item " + std::to_string(*n) +
                                " has no price; nothing bought");
        return std::nullopt;
    }
    const std::int32_t price = prices[static_cast<std::size_t>(*n)];
    if (d.reputation) {
        // Reputation is required, not spent.
        if (mm->Autoritate < price) {
            start_routine(NoAutoritate());
            return std::nullopt;
        }
    } else {
        if (mm->Money < price) {
            start_routine(NoMoney());
            return std::nullopt;
        }
        // The price is widened to 64 bits before its sign is turned, so the negation cannot
        // overflow. A wallet holding exactly the price is enough and ends at 0.
        mm->add_money(-static_cast<std::int64_t>(price), ee->saves);
    }
    save.*d.index = *n;
    return n;
}

// Updates the record and the button together. Attributes have no for_sale array, hence the check;
// for cases the stored false is what RestoreShop() reads to keep a bought one switched off.
void Buyaccessories::mark_bought(const CategoryFields& d, std::int32_t n) {
    SceneObject* button = button_of(d, n);
    set_at(save.*d.bought, n, 1);
    set_label(button, bought_text());
    if (d.for_sale) set_at(save.*d.for_sale, n, false);
    set_interactable(button, false);
}

void Buyaccessories::show_monitor(std::int32_t n) {
    for (SceneObject* m : MonitorinGame) show_sprite(m, SMonitor, n);
    if (n == 0 || n == 1) {
        show_sprite(Monitor, SMonitor, n);
    } else {
        // Monitors from 2 up use the second picture object. This flag records the switch, so
        // RestoreShop() picks the same object after a load.
        save.BoughtMonitor1 = 1;
        if (Monitor) Monitor->set_active(false);
        if (Monitor2) Monitor2->set_active(true);
        show_sprite(Monitor2, SMonitor, n);
    }
}

void Buyaccessories::bought(const CategoryFields& d, std::int32_t n) {
    switch (d.id) {
        // Cases are marked inside CorpusIndex(), so no mark_bought() call is needed here.
        case ShopCategory::cases: CorpusIndex(n); break;
        case ShopCategory::monitors:
            // `ee` is not null here, because pay() refuses a coin purchase without it.
            if (has(koeff, n)) ee->saves.koeff = koeff[static_cast<std::size_t>(n)];
            show_monitor(n);
            mark_bought(d, n);
            break;
        case ShopCategory::masks:
            mark_bought(d, n);
            if (Mask) {
                if (auto* img = Mask->component<Image>()) img->set_enabled(true);
            }
            show_sprite(Mask, SMask, n);
            break;
        // The five categories with a power value come here. A new category without one needs its
        // own case, since `powers` and `power` would be null member pointers. The new power is
        // stored first because recompute_power() is given this record.
        default: {
            mark_bought(d, n);
            const std::vector<std::int32_t>& powers = this->*d.powers;
            if (has(powers, n)) save.*d.power = powers[static_cast<std::size_t>(n)];
            if (mm) mm->recompute_power(save);
        }
    }
}

void Buyaccessories::buy(ShopCategory c, SceneObject& gj) {
    const CategoryFields& d = category(c);
    const auto n = pay(d, gj);
    // A refusal leaves before anything is written. Otherwise the effects are applied first, so the
    // stored record holds the marks, power and unlocks along with the new index.
    if (!n) return;
    bought(d, *n);
    store_purchase();
}

// These handlers fix the category and keep the one signature that the table's `buy` pointers need;
// the item comes from the button's name.
void Buyaccessories::BuyCorpus(SceneObject& gj) { buy(ShopCategory::cases, gj); }
void Buyaccessories::BuyMonitor(SceneObject& gj) { buy(ShopCategory::monitors, gj); }
void Buyaccessories::BuyVideocards(SceneObject& gj) { buy(ShopCategory::videocards, gj); }
void Buyaccessories::BuyProcessors(SceneObject& gj) { buy(ShopCategory::processors, gj); }
void Buyaccessories::BuyPlats(SceneObject& gj) { buy(ShopCategory::plats, gj); }
void Buyaccessories::BuyHDD(SceneObject& gj) { buy(ShopCategory::hdd, gj); }
void Buyaccessories::BuyRAM(SceneObject& gj) { buy(ShopCategory::ram, gj); }
void Buyaccessories::BuyMask(SceneObject& gj) { buy(ShopCategory::masks, gj); }

// ---- unlocking ----------------------------------------------------------------------------

void Buyaccessories::CorpusIndex(std::int32_t n) {
    // On restore the number comes from the loaded record, so it may be out of range. The check
    // also protects the read of second_range_end below.
    if (n < 0 || n >= item_count::cases) {
        services().log.warning("CorpusIndex: case " + std::to_string(n) + " is not in the catalogue");
        return;
    }
    if (Corpus1) Corpus1->set_active(false);
    // RestoreShop() calls this method again only when this flag is 1.
    save.BoughtComp1 = 1;
    if (Corpus2) Corpus2->set_active(true);
    show_sprite(Corpus2, Scomputer, n);
    mark_bought(category(ShopCategory::cases), n);
    if (has_second_range(n)) {
        // Case 3 opens items 0 to 3 in all five categories, then video cards and processors 0 to
        // 5. For cases 0 and 1 the range 1 to 0 is empty, so the second loop does not run.
        IndexCorpus(n, 0, second_range_end[n]);
    } else {
        IndexCorpus(n, 1, 0);
    }
}

// Works only for lockable categories, as the others have null pointers here. Record flags and
// scene objects change together, so card_state() and the buttons agree.
void Buyaccessories::unlock(const CategoryFields& d, std::int32_t i) {
    set_at(save.*d.for_sale, i, true);
    set_interactable(button_of(d, i), true);
    set_at(save.*d.locked, i, false);
    if (SceneObject* o = at(this->*d.overlays, i)) o->set_active(false);
}

void Buyaccessories::IndexCorpus(std::int32_t index, std::int32_t a, std::int32_t b) {
    // Video cards, processors, RAM, disks and motherboards, in this order.
    static constexpr ShopCategory all[] = {ShopCategory::videocards, ShopCategory::processors, ShopCategory::ram,
                                           ShopCategory::hdd, ShopCategory::plats};
    // The case's own number is included. The second range starts at 0 and repeats some items,
    // which only sets the same values again; numbers past a category's end are skipped by the
    // helpers.
    for (std::int32_t i = 0; i <= index; ++i) {
        for (ShopCategory c : all) unlock(category(c), i);
    }
    for (std::int32_t j = a; j <= b; ++j) {
        for (ShopCategory c : all) {
            if (category(c).opens_wide) unlock(category(c), j);
        }
    }
}

// ---- restore ------------------------------------------------------------------------------

void Buyaccessories::RestoreShop() {
    // Later steps override earlier ones: labels are first reset to "Buy", then the case switches
    // its parts on, and last the owned items are switched off and relabelled.
    const std::string sale = sale_text();
    const std::string bought_label = bought_text();
    // Every item is for sale until the record says otherwise; monitor 0 and attribute 0 keep
    // the scene's labels.
    for (const CategoryFields& d : shop_categories) {
        for (std::int32_t k = d.first_for_sale; k < d.count; ++k) set_label(button_of(d, k), sale);
    }
    // The attribute the player wears.
    if (save.MaskIndex >= 1 && Mask) {
        if (auto* img = Mask->component<Image>()) img->set_enabled(true);
        show_sprite(Mask, SMask, save.MaskIndex);
    }
    // The owned case, and the components it opens.
    if (save.BoughtComp1 == 1) CorpusIndex(save.CorpusIndex);
    // The owned monitor's picture, on the rig and on the mission screens.
    if (save.BoughtMonitor1 == 1) {
        if (Monitor) Monitor->set_active(false);
        if (Monitor2) Monitor2->set_active(true);
    }
    // The flag chooses the object: monitor 1 is drawn on Monitor, monitor 3 on Monitor2.
    show_sprite(save.BoughtMonitor1 == 1 ? Monitor2 : Monitor, SMonitor, save.MonitorIndex);
    for (SceneObject* m : MonitorinGame) show_sprite(m, SMonitor, save.MonitorIndex);
    // Owned and lower items are not for sale again, except skipped cases, which keep what the
    // record stores (only bought cases are stored off); bought ones read "Bought".
    for (const CategoryFields& d : shop_categories) {
        const auto& marks = save.*d.bought;
        // The second bound keeps a stored index above the item count from running past the
        // category.
        for (std::int32_t k = d.first_for_sale; k <= save.*d.index && k < d.count; ++k) {
            if (d.lower_stay_for_sale) {
                const auto& stored = save.*d.for_sale;
                if (has(stored, k)) set_interactable(button_of(d, k), stored[static_cast<std::size_t>(k)]);
            } else {
                set_interactable(button_of(d, k), false);
            }
            if (has(marks, k) && marks[static_cast<std::size_t>(k)] == 1) set_label(button_of(d, k), bought_label);
        }
    }
    // The shop's own 30-second autosave, started once.
    if (!autosave_running_) {
        // The flag is never cleared, so the runs after later language loads add no second loop.
        autosave_running_ = true;
        start_routine(SaveinGame());
    }
}

}  // namespace vzlom
