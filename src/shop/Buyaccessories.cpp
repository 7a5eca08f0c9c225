#include "shop/Buyaccessories.hpp"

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

template <class V>
bool has(const V& v, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

void show_sprite(SceneObject* object, const std::vector<Sprite>& sprites, std::int32_t i) {
    if (!object || !has(sprites, i)) return;
    if (auto* img = object->component<Image>()) img->set_sprite(sprites[static_cast<std::size_t>(i)]);
}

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
    const Saves initial = save;
    Services& sv = services();
    if (sv.files && sv.log) load_record(*sv.files, *sv.log, path, save);
    fit_to_item_counts(save, initial, sv.log);
    // Saved together with the player record: a purchase changes both.
    if (ee) ee->save_group().add(path, [this] { return to_json(save); });
}

void Buyaccessories::on_start() { RestoreShop(); }

void Buyaccessories::on_pause(bool pause) {
    if (pause) write_record();
}

bool Buyaccessories::write_record() {
    Files* files = services().files;
    if (!files) return false;
    if (ee && ee->save_group().has(path)) return ee->save_group().save(*files, path);
    return save_record(*files, path, save);
}

void Buyaccessories::store_purchase() {
    if (ee) {
        ee->save_progress();
    } else {
        write_record();
    }
}

Routine Buyaccessories::SaveinGame() {
    for (;;) {
        co_await wait_seconds(30.0);
        write_record();
    }
}

// ---- labels and buttons -------------------------------------------------------------------

bool Buyaccessories::english() const { return ee && ee->saves.Number == 1; }
std::string Buyaccessories::sale_text() const { return english() ? "Buy" : "Купить"; }
std::string Buyaccessories::bought_text() const { return english() ? "Bought" : "Куплено"; }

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

// ---- purchases ----------------------------------------------------------------------------

std::optional<std::int32_t> Buyaccessories::pay(SceneObject& gj, const char* who, std::size_t count,
                                                const std::vector<std::int32_t>& prices, std::int32_t& index) {
    const auto n = item_number(gj, count, services().log, who);
    if (!n) return std::nullopt;
    if (*n <= index) {
        start_routine(NoIndex());
        return std::nullopt;
    }
    if (!has(prices, *n) || !mm || !ee) {
        services().log->warning(std::string(who) + ": item " + std::to_string(*n) + " has no price; nothing bought");
        return std::nullopt;
    }
    const std::int32_t price = prices[static_cast<std::size_t>(*n)];
    if (mm->Money < price) {
        start_routine(NoMoney());
        return std::nullopt;
    }
    mm->add_money(-static_cast<std::int64_t>(price), ee->saves);
    index = *n;
    return n;
}

void Buyaccessories::mark_bought(std::vector<std::int32_t>& marks, std::vector<bool>& flags, SceneObject* button,
                                 std::int32_t n) {
    set_at(marks, n, 1);
    set_label(button, bought_text());
    set_at(flags, n, false);
    set_interactable(button, false);
}

void Buyaccessories::BuyCorpus(SceneObject& gj) {
    const auto n = pay(gj, "BuyCorpus", item_count::cases, CompPrice, save.CorpusIndex);
    if (!n) return;
    CorpusIndex(*n);
    store_purchase();
}

void Buyaccessories::BuyMonitor(SceneObject& gj) {
    const auto paid = pay(gj, "BuyMonitor", item_count::monitors, MonitorPrice, save.MonitorIndex);
    if (!paid) return;
    const std::int32_t n = *paid;
    if (has(koeff, n)) ee->saves.koeff = koeff[static_cast<std::size_t>(n)];
    for (SceneObject* m : MonitorinGame) show_sprite(m, SMonitor, n);
    if (n == 0 || n == 1) {
        show_sprite(Monitor, SMonitor, n);
    } else {
        save.BoughtMonitor1 = 1;
        if (Monitor) Monitor->set_active(false);
        if (Monitor2) Monitor2->set_active(true);
        show_sprite(Monitor2, SMonitor, n);
    }
    mark_bought(save.ButtonMonitor, save.MonitorButton, at(MonitorButton, n), n);
    store_purchase();
}

void Buyaccessories::BuyVideocards(SceneObject& gj) {
    const auto paid = pay(gj, "BuyVideocards", item_count::videocards, VideocardsPrice, save.VideocardsIndex);
    if (!paid) return;
    const std::int32_t n = *paid;
    mark_bought(save.ButtonVideocards, save.VideocardsButton, at(VideocardsButton, n), n);
    if (has(VideocardsPower, n)) save.VideocardsPower = VideocardsPower[static_cast<std::size_t>(n)];
    if (mm) mm->recompute_power(save);
    store_purchase();
}

void Buyaccessories::BuyProcessors(SceneObject& gj) {
    const auto paid = pay(gj, "BuyProcessors", item_count::processors, ProcessorsPrice, save.ProcessorsIndex);
    if (!paid) return;
    const std::int32_t n = *paid;
    mark_bought(save.ButtonProcessors, save.ProcessorsButton, at(ProcessorsButton, n), n);
    if (has(ProcessorPower, n)) save.ProcessorPower = ProcessorPower[static_cast<std::size_t>(n)];
    if (mm) mm->recompute_power(save);
    store_purchase();
}

void Buyaccessories::BuyPlats(SceneObject& gj) {
    const auto paid = pay(gj, "BuyPlats", item_count::plats, PlatsPrice, save.PlatsIndex);
    if (!paid) return;
    const std::int32_t n = *paid;
    mark_bought(save.ButtonPlats, save.PlatsButton, at(PlatsButton, n), n);
    if (has(PlatsPower, n)) save.PlatsPower = PlatsPower[static_cast<std::size_t>(n)];
    if (mm) mm->recompute_power(save);
    store_purchase();
}

void Buyaccessories::BuyHDD(SceneObject& gj) {
    const auto paid = pay(gj, "BuyHDD", item_count::hdd, RomPrice, save.HDDindex);
    if (!paid) return;
    const std::int32_t n = *paid;
    mark_bought(save.ButtonHDD, save.RomButton, at(RomButton, n), n);
    if (has(HDDPower, n)) save.HDDPower = HDDPower[static_cast<std::size_t>(n)];
    if (mm) mm->recompute_power(save);
    store_purchase();
}

void Buyaccessories::BuyRAM(SceneObject& gj) {
    const auto paid = pay(gj, "BuyRAM", item_count::ram, RamPrice, save.RAMindex);
    if (!paid) return;
    const std::int32_t n = *paid;
    mark_bought(save.ButtonRAM, save.RamButtons, at(RamButtons, n), n);
    if (has(RAMPower, n)) save.RAMPower = RAMPower[static_cast<std::size_t>(n)];
    if (mm) mm->recompute_power(save);
    store_purchase();
}

void Buyaccessories::BuyMask(SceneObject& gj) {
    const auto paid = item_number(gj, item_count::masks, services().log, "BuyMask");
    if (!paid) return;
    const std::int32_t n = *paid;
    if (n <= save.MaskIndex) {
        start_routine(NoIndex());
        return;
    }
    if (!has(MaskPrice, n) || !mm) {
        services().log->warning("BuyMask: attribute " + std::to_string(n) + " has no price; nothing granted");
        return;
    }
    if (mm->Autoritate < MaskPrice[static_cast<std::size_t>(n)]) {
        start_routine(NoAutoritate());
        return;
    }
    save.MaskIndex = n;
    set_at(save.ButtonMask, n, 1);
    set_interactable(at(MaskButton, n), false);
    set_label(at(MaskButton, n), bought_text());
    if (Mask) {
        if (auto* img = Mask->component<Image>()) img->set_enabled(true);
    }
    show_sprite(Mask, SMask, n);
    store_purchase();
}

// ---- unlocking ----------------------------------------------------------------------------

void Buyaccessories::CorpusIndex(std::int32_t n) {
    if (n < 0 || n >= item_count::cases) {
        services().log->warning("CorpusIndex: case " + std::to_string(n) + " is not in the catalogue");
        return;
    }
    if (Corpus1) Corpus1->set_active(false);
    save.BoughtComp1 = 1;
    if (Corpus2) Corpus2->set_active(true);
    show_sprite(Corpus2, Scomputer, n);
    mark_bought(save.ButtonCorpus, save.CompButton, at(CompButton, n), n);
    // The ranges each case opens: RAM, disks and motherboards 0 to n, video cards and
    // processors up to b.
    static constexpr std::int32_t second_range_end[item_count::cases] = {0, 0, 3, 5, 6, 8, 9, 11};
    if (n >= 2) {
        IndexCorpus(n, 0, second_range_end[n]);
    } else {
        IndexCorpus(n, 1, 0);
    }
}

void Buyaccessories::unlock(std::vector<bool>& flags, std::vector<SceneObject*>& buttons, std::vector<bool>& locks,
                            std::vector<SceneObject*>& overlays, std::int32_t i) {
    set_at(flags, i, true);
    set_interactable(at(buttons, i), true);
    set_at(locks, i, false);
    if (SceneObject* o = at(overlays, i)) o->set_active(false);
}

void Buyaccessories::IndexCorpus(std::int32_t index, std::int32_t a, std::int32_t b) {
    for (std::int32_t i = 0; i <= index; ++i) {
        unlock(save.VideocardsButton, VideocardsButton, save.ClosedVideocards, ClosedVideocards, i);
        unlock(save.ProcessorsButton, ProcessorsButton, save.ClosedProcessors, ClosedProcessors, i);
        unlock(save.RamButtons, RamButtons, save.ClosedRAM, ClosedRAM, i);
        unlock(save.RomButton, RomButton, save.ClosedHDD, ClosedHDD, i);
        unlock(save.PlatsButton, PlatsButton, save.ClosedPlats, ClosedPlats, i);
    }
    for (std::int32_t j = a; j <= b; ++j) {
        unlock(save.VideocardsButton, VideocardsButton, save.ClosedVideocards, ClosedVideocards, j);
        unlock(save.ProcessorsButton, ProcessorsButton, save.ClosedProcessors, ClosedProcessors, j);
    }
}

// ---- restore ------------------------------------------------------------------------------

void Buyaccessories::RestoreShop() {
    const std::string sale = sale_text();
    const std::string bought = bought_text();
    // 1. Sale labels; monitor 0 and attribute 0 keep the scene's labels.
    for (std::int32_t k = 1; k <= 4; ++k) set_label(at(MonitorButton, k), sale);
    for (std::int32_t k = 0; k <= 7; ++k) {
        set_label(at(CompButton, k), sale);
        set_label(at(PlatsButton, k), sale);
        set_label(at(RamButtons, k), sale);
        set_label(at(RomButton, k), sale);
    }
    for (std::int32_t k = 1; k <= 3; ++k) set_label(at(MaskButton, k), sale);
    for (std::int32_t k = 0; k <= 11; ++k) {
        set_label(at(VideocardsButton, k), sale);
        set_label(at(ProcessorsButton, k), sale);
    }
    // 2. Attribute picture.
    if (save.MaskIndex >= 1 && Mask) {
        if (auto* img = Mask->component<Image>()) img->set_enabled(true);
        show_sprite(Mask, SMask, save.MaskIndex);
    }
    // 3. Attribute buttons.
    for (std::int32_t k = 1; k <= save.MaskIndex && k < item_count::masks; ++k) {
        set_interactable(at(MaskButton, k), false);
        if (has(save.ButtonMask, k) && save.ButtonMask[static_cast<std::size_t>(k)] == 1) {
            set_label(at(MaskButton, k), bought);
        }
    }
    // 4. The owned case, and what it opens.
    if (save.BoughtComp1 == 1) CorpusIndex(save.CorpusIndex);
    // 5. Monitor picture.
    if (save.BoughtMonitor1 == 1) {
        if (Monitor) Monitor->set_active(false);
        if (Monitor2) Monitor2->set_active(true);
    }
    show_sprite(save.BoughtMonitor1 == 1 ? Monitor2 : Monitor, SMonitor, save.MonitorIndex);
    // 6. Case buttons: only bought cases are stored off.
    for (std::int32_t k = 0; k <= save.CorpusIndex && k < item_count::cases; ++k) {
        if (has(save.CompButton, k)) set_interactable(at(CompButton, k), save.CompButton[static_cast<std::size_t>(k)]);
        if (has(save.ButtonCorpus, k) && save.ButtonCorpus[static_cast<std::size_t>(k)] == 1) {
            set_label(at(CompButton, k), bought);
        }
    }
    // 7. Monitor buttons.
    for (std::int32_t k = 1; k <= save.MonitorIndex && k < item_count::monitors; ++k) {
        set_interactable(at(MonitorButton, k), false);
        if (has(save.ButtonMonitor, k) && save.ButtonMonitor[static_cast<std::size_t>(k)] == 1) {
            set_label(at(MonitorButton, k), bought);
        }
    }
    // 8. The mission screens' monitors.
    for (SceneObject* m : MonitorinGame) show_sprite(m, SMonitor, save.MonitorIndex);
    // 9. Owned and lower parts are not for sale again.
    auto parts = [&](std::int32_t index, const std::vector<SceneObject*>& buttons,
                     const std::vector<std::int32_t>& marks) {
        for (std::int32_t k = 0; k <= index && has(buttons, k); ++k) {
            set_interactable(at(buttons, k), false);
            if (has(marks, k) && marks[static_cast<std::size_t>(k)] == 1) set_label(at(buttons, k), bought);
        }
    };
    parts(save.VideocardsIndex, VideocardsButton, save.ButtonVideocards);
    parts(save.ProcessorsIndex, ProcessorsButton, save.ButtonProcessors);
    parts(save.PlatsIndex, PlatsButton, save.ButtonPlats);
    parts(save.RAMindex, RamButtons, save.ButtonRAM);
    parts(save.HDDindex, RomButton, save.ButtonHDD);
    // 10.
    if (!autosave_running_) {
        autosave_running_ = true;
        start_routine(SaveinGame());
    }
}

}  // namespace vzlom
