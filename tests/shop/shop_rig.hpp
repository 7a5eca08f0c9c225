#pragma once
// The shop as the game builds it, with helpers to press its buttons the way a player does.
#include <memory>
#include <string>

#include "progress/screen_rig.hpp"
#include "scene/catalogue.hpp"

namespace vzlom::test {

struct ShopRig {
    std::unique_ptr<ScreenRig> rig = std::make_unique<ScreenRig>();
    ScreenRig& r = *rig;
    Buyaccessories& bb() { return r.bb(); }

    // A returning player (tutorial done, language number `number`) with `coins`.
    explicit ShopRig(std::int32_t coins = 0, std::int32_t number = 1, std::int32_t reputation = 0) {
        r.returning_player();
        r.saves().Number = number;
        r.saves().Money = coins;
        r.saves().Autoritate = reputation;
        r.start();
    }
    // The next start with the files this run wrote at a pause.
    static std::unique_ptr<ShopRig> restart(ShopRig& old, std::int32_t number = -1) {
        old.r.w.scene.set_paused(true);
        auto next = std::unique_ptr<ShopRig>(new ShopRig(Later{}));
        for (const char* name : {"Saves.json", "AccessoriesSave.json"}) {
            next->r.w.files.write(name, *old.r.w.files.read(name));
        }
        if (number >= 0) {
            Save s;
            from_json(*next->r.w.files.read("Saves.json"), s);
            s.Number = number;
            next->r.w.files.write("Saves.json", to_json(s));
        }
        next->r.start();
        return next;
    }

    SceneObject& page(const char* name) { return r.find(std::string("Shop/ShopPanel/Box/Pages/") + name); }
    SceneObject& button(const char* page_name, int n) { return *page(page_name).find_child(std::to_string(n)); }
    SceneObject& lock(const char* page_name, int n) {
        return *page(page_name).find_child("Lock" + std::to_string(n));
    }
    std::string label(const char* page_name, int n) {
        return button(page_name, n).component_in_children<Text>()->text();
    }
    bool interactive(const char* page_name, int n) {
        return button(page_name, n).component<Button>()->interactable();
    }
    // Opens the shop at the page and presses the item's button; false when it could not be
    // pressed (not interactive).
    bool press(const char* page_name, int n) {
        if (!r.ctx.shop_opener->Panel->active()) r.w.tap(r.find("Main/Shop"));
        r.w.tap(r.find(std::string("Shop/ShopPanel/Box/Tabs/Tab") + page_name));
        return r.w.tap(button(page_name, n));
    }
    bool message_shown() { return r.ctx.message_panel->active(); }
    std::string message() { return r.ctx.message_text->component<Text>()->text(); }
    // Lets a message run out.
    void settle() { r.w.advance(3.2); }

private:
    struct Later {};
    explicit ShopRig(Later) {}
};

}  // namespace vzlom::test
