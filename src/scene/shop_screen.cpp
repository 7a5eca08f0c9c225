// The component shop: a panel with one tab per category and a card per item (picture, name,
// price or reputation needed, power, and a buy button named by its item number), a lock over
// the parts a case has not opened yet; and the shared message panel on the layer above.
#include <algorithm>
#include <array>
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
// The box's rows, in its own coordinates: the title, hint and close button on top, the tabs
// under them, the cards below. Each row is a thumb high, and no two rows' targets meet.
constexpr float top_y = 250, tabs_y = 160, pages_y = -90;
constexpr float page_w = 1230, card_h = 196, row_step = 205;
constexpr float tab_h = 58, tab_gap = 4;

// What one card shows beside its buy button: a badge with an icon and a word for every state
// but a plain sale (so no state is told by colour alone), the price in red with a warning icon
// when the wallet falls short, and on a lock the case that opens the item.
struct CardParts {
    SceneObject* badge = nullptr;
    Image* badge_icon = nullptr;
    Text* badge_text = nullptr;
    Text* cost = nullptr;
    SceneObject* cost_warning = nullptr;
    Color cost_color{};
    Text* lock_text = nullptr;
    // The buy button's look while the wallet falls short: a dim fill, a grey frame and label
    // and a warning mark on the button, so it reads as out of reach before it is tapped.
    // Its label's words and its interactivity stay the shop's: a tap still answers why.
    Image* buy_look = nullptr;
    Text* buy_label = nullptr;
    SceneObject* buy_short = nullptr;
    Color buy_fill{}, buy_outline{}, buy_text{};
    // What is shown now, so that an unchanged card costs nothing per frame.
    CardView shown{};
    int shown_language = -1;
};

// The words of each card state, by the record's language number like the shop's own labels.
struct StateWords {
    const char* english;
    const char* russian;
    const char* icon;
    Color color;
};
StateWords words(CardState s, bool reputation) {
    switch (s) {
        case CardState::equipped: return {"Equipped", "Установлен", "check", color::green};
        case CardState::replaced: return {"Replaced", "Заменён", "older", color::muted};
        case CardState::older: return {"Outdated", "Хуже вашего", "older", color::muted};
        case CardState::cannot_afford:
            return reputation ? StateWords{"Need reputation", "Мало репутации", "fine", color::red}
                              : StateWords{"Short of coins", "Мало монет", "fine", color::red};
        case CardState::locked:
        case CardState::for_sale: break;
    }
    return {"", "", "check", color::text};
}

// Keeps every card's extra state in step with the record and the wallet while the shop is
// open. It never touches the buttons: their labels and interactivity are the shop's.
class ShopCards : public Component {
public:
    Buyaccessories* bb = nullptr;
    std::array<std::vector<CardParts>, 8> cards;

    void on_frame() override {
        if (!bb || !bb->ee) return;
        const bool english = shop_in_english(bb->ee->saves.Number);
        for (const catalogue::CategoryInfo& cat : catalogue::categories()) {
            auto& list = cards[static_cast<std::size_t>(cat.id)];
            const std::int32_t first_for_sale = Buyaccessories::category(cat.id).first_for_sale;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto item = static_cast<std::int32_t>(i);
                CardView v = bb->card_state(cat.id, item);
                // "No attribute" is not a thing one wears: its card needs no state.
                if (cat.reputation && item < first_for_sale) v.state = CardState::for_sale;
                show(list[i], v, cat.reputation, english);
            }
        }
    }

    static constexpr Color short_fill{24, 30, 27, 255};
    static constexpr Color short_frame{70, 84, 76, 255};
    static constexpr Color short_text{128, 140, 132, 255};

private:
    static void show_buy(CardParts& c, bool short_of) {
        if (c.buy_short) c.buy_short->set_active(short_of);
        if (c.buy_look) {
            c.buy_look->set_color(short_of ? short_fill : c.buy_fill);
            c.buy_look->set_outline(short_of ? short_frame : c.buy_outline);
        }
        if (c.buy_label) c.buy_label->set_color(short_of ? short_text : c.buy_text);
    }
    static void show(CardParts& c, CardView v, bool reputation, bool english) {
        if (c.shown_language == static_cast<int>(english) && c.shown.state == v.state &&
            c.shown.unlock_case == v.unlock_case) {
            return;
        }
        c.shown = v;
        c.shown_language = static_cast<int>(english);
        const bool badge = v.state != CardState::for_sale && v.state != CardState::locked;
        if (c.badge) c.badge->set_active(badge);
        if (badge) {
            const StateWords w = words(v.state, reputation);
            c.badge_text->set_text(english ? w.english : w.russian);
            c.badge_text->set_color(w.color);
            c.badge_icon->set_sprite(w.icon);
        }
        const bool short_of = v.state == CardState::cannot_afford;
        if (c.cost) c.cost->set_color(short_of ? color::red : c.cost_color);
        if (c.cost_warning) c.cost_warning->set_active(short_of);
        show_buy(c, short_of);
        if (c.lock_text && v.state == CardState::locked) {
            const std::string n = std::to_string(v.unlock_case + 1);
            c.lock_text->set_text(english ? "Unlocks with case " + n : "Откроется с корпусом " + n);
        }
    }
};

// Where the shared message stands: under the top bar while the HUD is in sight, so the
// wallet, the energy bar and its clock stay readable beside a refusal that is about them;
// over the middle of the top edge while the mission list or a mission covers the HUD, where
// it leaves the list's title and close button in sight and the cards' rows free.
class MessagePlace : public Component {
public:
    static constexpr float under_bar = 220, on_top = 308;
    std::vector<SceneObject*> covers;

    void on_frame() override {
        const bool covered = std::any_of(covers.begin(), covers.end(), [](const SceneObject* c) { return c && c->active_in_hierarchy(); });
        const Vec2 at = object().local_position();
        const float y = covered ? on_top : under_bar;
        if (at.y != y) object().set_local_position({at.x, y});
    }
};

// Characters of a UTF-8 text: the font is monospaced, so this is its width in advances.
std::size_t glyph_count(const char* s) {
    std::size_t n = 0;
    for (; *s; ++s) n += (static_cast<unsigned char>(*s) & 0xC0) != 0x80;
    return n;
}

// How a tab's cards stand: every item of the tab in sight at once, so each buy button is on
// screen whenever its tab is open. Up to five in a row; eight in two rows of four; twelve in
// two rows of six, the narrowest card that still holds its name, price and badge in thumb-
// and eye-sized type.
struct Grid {
    int cols, rows;
    float card_w;
};
Grid grid(std::size_t count) {
    const int cols = count <= 5 ? static_cast<int>(count) : count == 8 ? 4 : 6;
    const int rows = static_cast<int>((count + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    const float cell = std::min(page_w / static_cast<float>(cols), 300.0f);
    return {cols, rows, cell - 6};
}

// Where the pieces of a card sit (origin at its centre, its top at card_h / 2).
constexpr float name_y = 71, name_h = 54;
constexpr float badge_y = 30, badge_h = 28;
constexpr float cost_y = 0, power_y = -30, row_h = 28, row_icon = 22;
constexpr float picture_y = -14, picture_box = 56, wide_picture_box = 64;
constexpr float buy_y = -73, buy_h = 48;

// One category's page: a card per item and its buy button, named by the item number; the
// buttons and lock overlays go to the shop controller's arrays for the category.
void build_page(SceneObject& page, const catalogue::CategoryInfo& cat, Buyaccessories& bb,
                std::vector<CardParts>& parts) {
    const Buyaccessories::CategoryFields& fields = Buyaccessories::category(cat.id);
    std::vector<SceneObject*>& buttons = bb.*fields.buttons;
    buttons.clear();
    const std::size_t count = cat.items.size();
    const Grid g = grid(count);
    const float card_w = g.card_w;
    const float step_x = card_w + 6;
    Buyaccessories* bp = &bb;
    void (Buyaccessories::*buy)(SceneObject&) = fields.buy;
    const auto koeff = catalogue::monitor_koeff();
    const float left = -card_w / 2;
    // A wide card (a tab of up to eight) has room for a larger picture beside its rows.
    const float box = card_w >= 240 ? wide_picture_box : picture_box;
    // Cases are what unlocks take their number from, so their cards show it, before the picture.
    const float number_w = cat.id == Category::cases ? 26 : 0;
    const float picture_x = left + 8 + number_w + box / 2;
    const float icon_x = left + number_w + box + 20, value_x = icon_x + row_icon / 2 + 6;
    const float value_w = card_w / 2 - value_x - 4;
    const float picture_k = std::min(box / cat.picture_w, box / cat.picture_h);
    for (std::size_t i = 0; i < count; ++i) {
        const catalogue::Item& item = cat.items[i];
        CardParts card_parts;
        const int col = static_cast<int>(i) % g.cols;
        const int row = static_cast<int>(i) / g.cols;
        const Vec2 at{(static_cast<float>(col) - static_cast<float>(g.cols - 1) / 2.0f) * step_x,
                      (static_cast<float>(g.rows - 1) / 2.0f - static_cast<float>(row)) * row_step};
        const std::string n = std::to_string(i);
        SceneObject& card = ui::frame(page, "Card" + n, at, card_w, card_h, color::panel_light, color::green_dim);
        // A name too long for one line takes a second rather than shrinking out of reach.
        ui::localized_label(card, "Name", catalogue::item_key(cat.id, i), item.english, {0, name_y}, card_w - 14,
                            name_h, ui::legible::small_size, color::text);
        ui::picture(card, "Picture", item.sprite, {picture_x, picture_y}, cat.picture_w * picture_k,
                    cat.picture_h * picture_k);
        if (number_w > 0) {
            ui::label(card, "Number", std::to_string(i + 1), {left + 6 + number_w / 2, picture_y}, number_w, 30,
                      ui::legible::small_size, color::muted);
        }
        // Price (or reputation) above what the item gives, each after its icon. The warning
        // sits where the price's own icon is, so the row keeps its width.
        const bool starting = static_cast<std::int32_t>(i) < fields.first_for_sale;
        const bool gives = item.power > 0 || cat.id == Category::monitors;
        if (!starting) {
            ui::picture(card, "CostIcon", cat.reputation ? "reputation" : "coin", {icon_x, cost_y}, row_icon, row_icon);
            card_parts.cost_color = cat.reputation ? color::cyan : color::amber;
            card_parts.cost = &ui::label(card, "Cost", std::to_string(item.price), {value_x + value_w / 2, cost_y},
                                         value_w, row_h, ui::legible::small_size, card_parts.cost_color, TextAlign::left);
            SceneObject& warning = ui::picture(card, "CostWarning", "fine", {icon_x, cost_y}, row_icon, row_icon);
            warning.set_active(false);
            card_parts.cost_warning = &warning;
        }
        if (gives) {
            const float y = starting ? picture_y : power_y;
            ui::picture(card, "PowerIcon", item.power > 0 ? "power" : "hand", {icon_x, y}, row_icon, row_icon);
            ui::label(card, "Power", item.power > 0 ? "+" + std::to_string(item.power) : "x" + std::to_string(koeff[i]),
                      {value_x + value_w / 2, y}, value_w, row_h, ui::legible::small_size, color::cyan, TextAlign::left);
        }
        // The state badge under the name.
        SceneObject& badge = ui::rect(card, "State", {0, badge_y}, card_w - 8, badge_h, color::panel, 6);
        SceneObject& badge_icon = ui::picture(badge, "Icon", "check", {-(card_w - 8) / 2 + 14, 0}, 20, 20);
        Text& badge_text = ui::label(badge, "Text", "", {13, 0}, card_w - 36, badge_h, ui::legible::small_size, color::text);
        badge_text.set_wrap(false);
        badge.set_active(false);
        card_parts.badge = &badge;
        card_parts.badge_icon = badge_icon.component<Image>();
        card_parts.badge_text = &badge_text;
        // The buy button sits on the page, named by the item number; its only label is the
        // one the shop sets to "Buy" or "Bought". The starting items are not for sale; their
        // badge says whether they are still in use.
        SceneObject& button = ui::thumb_sized(ui::button(
            page, n, {at.x, at.y + buy_y}, card_w - 16, buy_h, [bp, buy](SceneObject& gj) { (bp->*buy)(gj); },
            starting ? (cat.id == Category::monitors ? "shop.owned" : "shop.none") : std::string{},
            starting ? (cat.id == Category::monitors ? "Starter" : "Default") : "Buy", ButtonStyle::normal,
            ui::legible::body_size));
        if (starting || cat.lockable) button.component<Button>()->set_interactable(false);
        if (!starting) {
            card_parts.buy_look = button.component<Image>();
            card_parts.buy_fill = card_parts.buy_look->color();
            card_parts.buy_outline = card_parts.buy_look->outline();
            if (SceneObject* l = button.find_child("Label")) card_parts.buy_label = l->component<Text>();
            if (card_parts.buy_label) card_parts.buy_text = card_parts.buy_label->color();
            SceneObject& mark = ui::picture(button, "Short", "fine", {-(card_w - 16) / 2 + 22, 0}, 26, 26);
            mark.set_active(false);
            card_parts.buy_short = &mark;
        }
        buttons.push_back(&button);
        parts.push_back(card_parts);
    }
    // Lock overlays above the cards and their buttons. The card stays readable through them.
    if (cat.lockable) {
        std::vector<SceneObject*>& overlays = bb.*fields.overlays;
        overlays.clear();
        for (std::size_t i = 0; i < count; ++i) {
            SceneObject* card = page.find_child("Card" + std::to_string(i));
            SceneObject& lock = ui::rect(page, "Lock" + std::to_string(i), card->local_position(), card_w, card_h,
                                         {0, 0, 0, 110}, 12, color::green_dim);
            lock.component<Image>()->set_raycast(true);
            ui::picture(lock, "Icon", "lock", {card_w / 2 - 24, badge_y}, 32, 32);
            // The reason sits on a solid band over the buy button, so the button's frame does
            // not show through the words.
            SceneObject& band = ui::rect(lock, "Band", {0, buy_y}, card_w - 8, buy_h + 12, color::panel_solid, 8,
                                         color::amber);
            Text& reason = ui::label(band, "Text", "", {0, 0}, card_w - 14, buy_h + 10, ui::legible::small_size, color::amber);
            parts[i].lock_text = &reason;
            overlays.push_back(&lock);
        }
    }
}

}  // namespace

void build_shop_screen(SceneContext& ctx) {
    // The shared message panel, above the shop and the mission screens; see MessagePlace for
    // where it stands. Over the shop it covers only the hint line for a moment; on the main
    // screen it stays between the missions and shop buttons' column and the rig.
    SceneObject& message =
        ui::frame(*ctx.message, "Panel", {0, MessagePlace::under_bar}, 600, 104, {30, 22, 4, 255}, color::amber);
    message.add<MessagePlace>().covers = {ctx.mission_menu, ctx.missions};
    message.component<Image>()->set_raycast(true);
    ui::label(message, "PanelText", "", {0, 0}, 580, 100, ui::legible::body_size, color::amber);
    message.set_active(false);
    ctx.message_panel = &message;
    ctx.message_text = message.find_child("PanelText");

    // The shop panel leaves the wallet bar above it in sight.
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(*ctx.shop, "ShopPanel", box_w, box_h, &box);
    panel.set_local_position({0, -42});
    panel.component<RectSize>()->set_size(panel.component<RectSize>()->width(), canvas_height - 84);
    box->set_local_position({0, 0});
    box->component<RectSize>()->set_size(box_w, box_h - 20);

    Buyaccessories& bb = panel.add<Buyaccessories>();
    ctx.bb = &bb;
    ShopCards& cards = panel.add<ShopCards>();
    cards.bb = &bb;
    bb.ee = ctx.ee;
    bb.mm = ctx.mm;
    bb.Panel = &message;
    bb.PanelText = ctx.message_text;
    bb.save = initial_shop_record();

    ui::localized_label(*box, "Title", "shop.title", "COMPONENT SHOP", {-430, top_y}, 370, 60, ui::legible::heading_size,
                        color::green, TextAlign::left)
        .set_wrap(false);
    ui::localized_label(*box, "Hint", "shop.hint",
                        "Parts add power; power raises every mission's pay. A case unlocks the parts.",
                        {100, top_y}, 680, 84, ui::legible::small_size, color::muted, TextAlign::left);
    const Vec2 close_at{530, top_y};
    if (ShopPanel* opener = ctx.shop_opener) {
        opener->Panel = &panel;
        SceneObject& close = ui::thumb_sized(ui::button(*box, "Close", close_at, 150, 64, {}, "shop.close", "Close",
                                                        ButtonStyle::ghost, ui::legible::body_size));
        close.component<Button>()->set_handler([opener](SceneObject&) { opener->Close(); });
    } else {
        SceneObject* p = &panel;
        ui::thumb_sized(ui::button(*box, "Close", close_at, 150, 64, [p](SceneObject&) { p->set_active(false); },
                                   "shop.close", "Close", ButtonStyle::ghost, ui::legible::body_size));
    }

    // Tabs, one per category, and the pages they show. Each tab is as wide as its longer
    // title needs at the small size, so no title is set smaller to fit; all eight fill one row.
    SceneObject& tabs = ui::node(*box, "Tabs", {0, tabs_y});
    SceneObject& pages = ui::node(*box, "Pages", {0, pages_y});
    std::vector<SceneObject*> page_list;
    std::vector<SceneObject*> tab_list;
    const auto cats = catalogue::categories();
    std::vector<float> widths;
    float row_w = 0;
    for (const catalogue::CategoryInfo& cat : cats) {
        const float glyphs = static_cast<float>(std::max(glyph_count(cat.english), glyph_count(cat.russian)));
        widths.push_back(std::max(ui::thumb + 5, glyphs * 0.602f * static_cast<float>(ui::legible::small_size) + 26));
        row_w += widths.back();
    }
    row_w += tab_gap * static_cast<float>(cats.size() - 1);
    float x = -row_w / 2;
    for (std::size_t k = 0; k < cats.size(); ++k) {
        const catalogue::CategoryInfo& cat = cats[k];
        SceneObject& page = ui::node(pages, cat.name);
        page.set_active(k == 0);
        page_list.push_back(&page);
        build_page(page, cat, bb, cards.cards[static_cast<std::size_t>(cat.id)]);
        const float tab_w = widths[k];
        SceneObject& tab = ui::thumb_sized(ui::button(tabs, std::string("Tab") + cat.name, {x + tab_w / 2, 0}, tab_w,
                                                      tab_h, {}, cat.key, cat.english,
                                                      k == 0 ? ButtonStyle::normal : ButtonStyle::ghost,
                                                      ui::legible::small_size));
        x += tab_w + tab_gap;
        if (Text* t = tab.component_in_children<Text>()) t->set_wrap(false);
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
    for (const catalogue::CategoryInfo& cat : catalogue::categories()) {
        const Buyaccessories::CategoryFields& fields = Buyaccessories::category(cat.id);
        bb.*fields.prices = catalogue::prices(cat.id);
        if (fields.powers) bb.*fields.powers = catalogue::powers(cat.id);
        if (fields.pictures) bb.*fields.pictures = catalogue::sprites(cat.id);
    }

    // The player's rig on the main screen.
    SceneObject& main = *ctx.main;
    bb.Corpus1 = main.find_path("Rig/Corpus1");
    bb.Corpus2 = main.find_path("Rig/Corpus2");
    bb.Monitor = main.find_path("Rig/Monitor");
    bb.Monitor2 = main.find_path("Rig/Monitor2");
    bb.Mask = main.find_path("Rig/Mask");
}

}  // namespace vzlom
