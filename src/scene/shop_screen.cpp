// The component shop: a panel with one tab per category and a card per item (picture, name,
// price or reputation needed, power, and a buy button named by its item number), a lock over
// the parts a case has not opened yet; and the shared message panel on the layer above.
#include <algorithm>
#include <string>
#include <vector>

#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "progress/ShopPanel.hpp"
#include "scene/catalogue.hpp"
#include "scene/context.hpp"
#include "scene/ui.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

namespace {

using catalogue::Category;
using ui::ButtonStyle;
namespace color = ui::color;

constexpr float box_w = 1250, box_h = 610;
constexpr float card_w = 188, card_h = 214;

// What one category's page holds, for the shop controller's arrays.
struct Page {
    std::vector<SceneObject*> buttons;
    std::vector<SceneObject*> locks;
};

// Picture sizes that keep each category's canvas proportions.
Vec2 picture_size(Category c) {
    switch (c) {
        case Category::cases: return {72, 90};
        case Category::monitors: return {120, 90};
        default: return {92, 92};
    }
}

int columns(std::size_t count) {
    if (count <= 6) return static_cast<int>(count);
    return count == 8 ? 4 : 6;
}

Page build_page(SceneObject& page, const catalogue::CategoryInfo& cat, Buyaccessories& bb) {
    Page out;
    const std::size_t count = cat.items.size();
    const int cols = columns(count);
    const int rows = static_cast<int>((count + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    const float step_x = cols <= 4 ? 250.0f : 200.0f;
    const float step_y = 234.0f;
    void (Buyaccessories::*buy)(SceneObject&) = nullptr;
    switch (cat.id) {
        case Category::cases: buy = &Buyaccessories::BuyCorpus; break;
        case Category::monitors: buy = &Buyaccessories::BuyMonitor; break;
        case Category::videocards: buy = &Buyaccessories::BuyVideocards; break;
        case Category::processors: buy = &Buyaccessories::BuyProcessors; break;
        case Category::plats: buy = &Buyaccessories::BuyPlats; break;
        case Category::ram: buy = &Buyaccessories::BuyRAM; break;
        case Category::hdd: buy = &Buyaccessories::BuyHDD; break;
        case Category::masks: buy = &Buyaccessories::BuyMask; break;
    }
    Buyaccessories* bp = &bb;
    const auto koeff = catalogue::monitor_koeff();
    for (std::size_t i = 0; i < count; ++i) {
        const catalogue::Item& item = cat.items[i];
        const int col = static_cast<int>(i) % cols;
        const int row = static_cast<int>(i) / cols;
        const Vec2 at{(static_cast<float>(col) - static_cast<float>(cols - 1) / 2.0f) * step_x,
                      (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * step_y};
        const std::string n = std::to_string(i);
        SceneObject& card = ui::frame(page, "Card" + n, at, card_w, card_h, color::panel_light, color::green_dim);
        const Vec2 ps = picture_size(cat.id);
        ui::picture(card, "Picture", item.sprite, {0, 52}, ps.x, ps.y);
        // One line: a name a little too long is set smaller rather than broken in two.
        ui::localized_label(card, "Name", catalogue::item_key(cat.id, i), item.english, {0, -12}, card_w - 10, 24,
                            ui::small_size, color::text)
            .set_wrap(false);
        // Price (or reputation) and what the item gives: side by side when the item gives
        // something, otherwise the price alone in the middle. Each icon stands clear of its
        // number, so five-digit prices and "+240" never run into it.
        const bool starting = (cat.id == Category::monitors || cat.id == Category::masks) && i == 0;
        const bool gives = item.power > 0 || cat.id == Category::monitors;
        const float cost_x = gives ? -52.0f : -12.0f;
        if (!starting) {
            ui::picture(card, "CostIcon", cat.reputation ? "reputation" : "coin", {cost_x - 26, -40}, 22, 22);
            ui::label(card, "Cost", std::to_string(item.price), {cost_x + 18, -40}, 60, 24, ui::small_size,
                      cat.reputation ? color::cyan : color::amber, TextAlign::left);
        }
        if (gives) {
            const float give_x = starting ? -12.0f : 40.0f;
            ui::picture(card, "PowerIcon", item.power > 0 ? "power" : "hand", {give_x - 26, -40}, 22, 22);
            ui::label(card, "Power", item.power > 0 ? "+" + std::to_string(item.power) : "x" + std::to_string(koeff[i]),
                      {give_x + 18, -40}, 60, 24, ui::small_size, color::cyan, TextAlign::left);
        }
        // The buy button sits on the page, named by the item number; its only label is the
        // one the shop sets to "Buy" or "Bought".
        SceneObject& button = ui::button(
            page, n, {at.x, at.y - 78}, 150, 40, [bp, buy](SceneObject& gj) { (bp->*buy)(gj); },
            starting ? (cat.id == Category::monitors ? "shop.owned" : "shop.none") : std::string{},
            starting ? (cat.id == Category::monitors ? "Yours" : "Default") : "Buy");
        if (starting) button.component<Button>()->set_interactable(false);
        if (cat.lockable) button.component<Button>()->set_interactable(false);
        out.buttons.push_back(&button);
    }
    // Lock overlays above the cards and their buttons.
    if (cat.lockable) {
        for (std::size_t i = 0; i < count; ++i) {
            SceneObject* card = page.find_child("Card" + std::to_string(i));
            SceneObject& lock = ui::rect(page, "Lock" + std::to_string(i), card->local_position(), card_w, card_h,
                                         {0, 0, 0, 185}, 12, color::green_dim);
            lock.component<Image>()->set_raycast(true);
            ui::picture(lock, "Icon", "lock", {0, 40}, 56, 56);
            // The reason sits on a solid band over the buy button, so the button's frame does
            // not show through the words.
            SceneObject& band = ui::rect(lock, "Band", {0, -78}, card_w - 12, 46, color::panel, 8);
            ui::localized_label(band, "Text", "shop.locked", "Needs a better case", {0, 0}, card_w - 20, 44,
                                ui::small_size, color::muted);
            out.locks.push_back(&lock);
        }
    }
    return out;
}

}  // namespace

void build_shop_screen(SceneContext& ctx) {
    // The shared message panel, above the shop and the mission screens.
    SceneObject& message = ui::frame(*ctx.message, "Panel", {0, 190}, 820, 120, {30, 22, 4, 245}, color::amber);
    message.component<Image>()->set_raycast(true);
    ui::label(message, "PanelText", "", {0, 0}, 780, 100, ui::body_size, color::amber);
    message.set_active(false);
    ctx.message_panel = &message;
    ctx.message_text = message.find_child("PanelText");

    // The shop panel leaves the wallet bar above it in sight.
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(*ctx.shop, "ShopPanel", box_w, box_h, &box);
    panel.set_local_position({0, -42});
    panel.component<RectSize>()->set_size(canvas_width, canvas_height - 84);
    box->set_local_position({0, 0});
    box->component<RectSize>()->set_size(box_w, box_h - 20);

    Buyaccessories& bb = panel.add<Buyaccessories>();
    ctx.bb = &bb;
    bb.ee = ctx.ee;
    bb.mm = ctx.mm;
    bb.Panel = &message;
    bb.PanelText = ctx.message_text;
    bb.save = initial_shop_record();

    ui::localized_label(*box, "Title", "shop.title", "COMPONENT SHOP", {-420, 262}, 380, 40, ui::heading_size,
                        color::green, TextAlign::left);
    ui::localized_label(*box, "Hint", "shop.hint",
                        "Parts add power; power raises every mission's pay. A case unlocks the parts.",
                        {110, 262}, 620, 40, ui::small_size, color::muted, TextAlign::left);
    if (ShopPanel* opener = ctx.shop_opener) {
        opener->Panel = &panel;
        SceneObject& close = ui::button(*box, "Close", {555, 262}, 110, 44, {}, "shop.close", "Close",
                                        ButtonStyle::ghost);
        close.component<Button>()->set_handler([opener](SceneObject&) { opener->Close(); });
    } else {
        SceneObject* p = &panel;
        ui::button(*box, "Close", {555, 262}, 110, 44, [p](SceneObject&) { p->set_active(false); }, "shop.close",
                   "Close", ButtonStyle::ghost);
    }

    // Tabs, one per category, and the pages they show.
    SceneObject& tabs = ui::node(*box, "Tabs", {0, 206});
    SceneObject& pages = ui::node(*box, "Pages", {0, -52});
    std::vector<SceneObject*> page_list;
    std::vector<SceneObject*> tab_list;
    const auto cats = catalogue::categories();
    const float tab_w = 148;
    for (std::size_t k = 0; k < cats.size(); ++k) {
        const catalogue::CategoryInfo& cat = cats[k];
        SceneObject& page = ui::node(pages, cat.name);
        page.set_active(k == 0);
        page_list.push_back(&page);
        const Page made = build_page(page, cat, bb);
        switch (cat.id) {
            case Category::cases: bb.CompButton = made.buttons; break;
            case Category::monitors: bb.MonitorButton = made.buttons; break;
            case Category::videocards:
                bb.VideocardsButton = made.buttons;
                bb.ClosedVideocards = made.locks;
                break;
            case Category::processors:
                bb.ProcessorsButton = made.buttons;
                bb.ClosedProcessors = made.locks;
                break;
            case Category::plats:
                bb.PlatsButton = made.buttons;
                bb.ClosedPlats = made.locks;
                break;
            case Category::ram:
                bb.RamButtons = made.buttons;
                bb.ClosedRAM = made.locks;
                break;
            case Category::hdd:
                bb.RomButton = made.buttons;
                bb.ClosedHDD = made.locks;
                break;
            case Category::masks: bb.MaskButton = made.buttons; break;
        }
        const float x = (static_cast<float>(k) - static_cast<float>(cats.size() - 1) / 2.0f) * (tab_w + 6);
        SceneObject& tab = ui::button(tabs, std::string("Tab") + cat.name, {x, 0}, tab_w, 46, {}, cat.key,
                                      cat.english, k == 0 ? ButtonStyle::normal : ButtonStyle::ghost, ui::small_size);
        tab_list.push_back(&tab);
    }
    for (std::size_t k = 0; k < tab_list.size(); ++k) {
        tab_list[k]->component<Button>()->set_handler([page_list, tab_list, k](SceneObject&) {
            for (std::size_t j = 0; j < page_list.size(); ++j) {
                const bool on = j == k;
                page_list[j]->set_active(on);
                Image* look = tab_list[j]->component<Image>();
                look->set_color(on ? color::button : Color{0, 0, 0, 0});
                look->set_outline(on ? color::green : color::green_dim);
                if (Text* t = tab_list[j]->component_in_children<Text>()) t->set_color(on ? color::green : color::green_soft);
            }
        });
    }

    // Catalogue values.
    bb.koeff.assign(catalogue::monitor_koeff().begin(), catalogue::monitor_koeff().end());
    bb.Scomputer = catalogue::sprites(Category::cases);
    bb.SMonitor = catalogue::sprites(Category::monitors);
    bb.SMask = catalogue::sprites(Category::masks);
    bb.CompPrice = catalogue::prices(Category::cases);
    bb.MonitorPrice = catalogue::prices(Category::monitors);
    bb.VideocardsPrice = catalogue::prices(Category::videocards);
    bb.ProcessorsPrice = catalogue::prices(Category::processors);
    bb.PlatsPrice = catalogue::prices(Category::plats);
    bb.RamPrice = catalogue::prices(Category::ram);
    bb.RomPrice = catalogue::prices(Category::hdd);
    bb.VideocardsPower = catalogue::powers(Category::videocards);
    bb.ProcessorPower = catalogue::powers(Category::processors);
    bb.PlatsPower = catalogue::powers(Category::plats);
    bb.RAMPower = catalogue::powers(Category::ram);
    bb.HDDPower = catalogue::powers(Category::hdd);
    bb.MaskPrice = catalogue::prices(Category::masks);

    // The player's rig on the main screen.
    SceneObject& main = *ctx.main;
    bb.Corpus1 = main.find_path("Rig/Corpus1");
    bb.Corpus2 = main.find_path("Rig/Corpus2");
    bb.Monitor = main.find_path("Rig/Monitor");
    bb.Monitor2 = main.find_path("Rig/Monitor2");
    bb.Mask = main.find_path("Rig/Mask");
}

}  // namespace vzlom
