// The mission list, every mission's screen (start panel, play area, count panel, end panel),
// the code-typing game and the final mission's panels.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "minigames/Clicks.hpp"
#include "minigames/G1Logic.hpp"
#include "missions/Game1.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "missions/Game9.hpp"
#include "missions/Schetchik.hpp"
#include "missions/VzlomOn.hpp"
#include "platform/log.hpp"
#include "platform/services.hpp"
#include "progress/PanelOpen.hpp"
#include "progress/tuning.hpp"
#include "scene/catalogue_missions.hpp"
#include "scene/mission_panels.hpp"
#include "scene/context.hpp"
#include "scene/first_mission.hpp"
#include "scene/main_feel.hpp"
#include "scene/mission_card_layout.hpp"
#include "scene/mission_cards.hpp"
#include "scene/ui.hpp"

namespace vzlom {

namespace {

using ui::ButtonStyle;
namespace col = ui::color;

struct MissionInfo {
    const char* key;      // language keys: missions.<key>.name / .howto
    const char* name;     // English placeholders (the tables hold both languages)
    const char* howto;    // none: the text spells game values (catalogue::mission_value_texts) or
                          //   depends on the device (howto_of)
};

// Mission 1 .. 9, in list order.
const MissionInfo infos[] = {
    {"typing", "Code injection", nullptr},
    {"targets", "Target hunt", nullptr},
    {"catcher", "Packet catcher", nullptr},
    {"pairs", "Memory dump", nullptr},
    {"grid", "Port scan", nullptr},
    {"puzzle", "Hash merge",
     "Swipe to slide the tiles; equal tiles merge into their double. The game ends at 2048 or when no move is "
     "left."},
    {"cards", "Sequence", nullptr},
    {"duel", "Firewall duel", nullptr},
    {"final", "Final hack", nullptr},
};

// The built-in English of a row's texts (the language tables hold both languages); a row
// whose key has none shows its key.
const MissionInfo& info_of(const mission_table::Mission& m) {
    for (const MissionInfo& i : infos) {
        if (std::string_view(i.key) == m.key) return i;
    }
    static const MissionInfo none{"", "", ""};
    return none;
}

std::string key_of(const mission_table::Mission& m, const char* what) {
    return std::string("missions.") + m.key + "." + what;
}

const char* name_of(const mission_table::Mission& m) {
    const MissionInfo& i = info_of(m);
    return *i.key ? i.name : m.key;
}

// Typing fast is done differently on each device: fingers drum on a touch screen, hands type
// on a keyboard. The typing mission's how-to says the way of the device in use.
struct HowTo {
    std::string key, english;
};
HowTo howto_of(const SceneObject& root, const mission_table::Mission& m) {
    std::string key = key_of(m, "howto");
    if (m.play == mission_table::Play::typing) key += root.scene().services().is_mobile() ? ".touch" : ".keys";
    const char* howto = info_of(m).howto;
    return {key, howto ? std::string(howto) : catalogue::mission_value_english(key)};
}

// A full-canvas object that shows nothing but keeps taps from reaching what lies under it.
SceneObject& blocker(SceneObject& parent, std::string name, Color fill) {
    SceneObject& o = ui::screen_rect(parent, std::move(name), fill);
    o.component<Image>()->set_raycast(true);
    return o;
}

// The start panel and the end report come from the mission panels' builders.
SceneObject& start_panel(SceneContext& ctx, SceneObject& root, int n, Button::Handler on_start, Button::Handler on_back) {
    const mission_table::Mission& m = ctx.row(n);
    const HowTo howto = howto_of(root, m);
    return mission_start_panel(root, n, m, key_of(m, "name"), name_of(m), howto.key, howto.english,
                               std::move(on_start), std::move(on_back));
}

SceneObject& end_panel(SceneObject& root, std::size_t lines, std::vector<Text*>& out, Button::Handler on_close) {
    return mission_end_panel(root, lines, out, std::move(on_close));
}

// A mission screen's frame: the backdrop, the in-game monitor, the title. Returns the root.
SceneObject& mission_root(SceneContext& ctx, int n) {
    SceneObject& root = blocker(*ctx.missions, "Game" + std::to_string(n), col::background);
    root.set_active(false);
    ui::localized_label(root, "Title", key_of(ctx.row(n), "name"), name_of(ctx.row(n)), {-440, 326}, 380, 44, ui::legible::heading_size,
                        col::green, TextAlign::left)
        .set_wrap(false);
    // The monitor the player bought, shown in every mission (the shop sets its picture).
    SceneObject& monitor = ui::picture(root, "Monitor", "monitor0", {-560, -292}, 120, 96);
    ctx.monitor_in_game.push_back(&monitor);
    ctx.mission_roots[static_cast<std::size_t>(n - 1)] = &root;
    return root;
}

// The count panel at the top right, one look for every mission: a row per count (the clock
// when `with_clock`, then the points), each a caption line with its icon ("Time", "Points")
// over the value as the game writes it. The games word their values differently ("40 sec",
// "42", "Points: 0"), so the caption says what a value is. A caption is a child of its
// value and hides with it. A points label the game leaves empty gets a stand-in showing the
// score ("StandIn", filled by the mission feel). Values are centred across the panel, wide
// enough for "Points: 350" at the body size; the catcher's field leaves a `narrow` column.
namespace count_rows {
constexpr float row_h = 70;       // caption line and value, one row
constexpr float padding = 10;     // above the first caption and under the last value
constexpr float caption_h = 32;
constexpr float icon = 26;
}  // namespace count_rows

float count_panel_height(int rows) { return static_cast<float>(rows) * count_rows::row_h + 2 * count_rows::padding; }

// One row at `top` (its upper edge in the panel): the icon and caption, the value under them.
Text& count_row(SceneObject& panel, float w, float top, const std::string& name, const char* icon_name, const Sprite& sprite,
                const std::string& caption_key, const std::string& caption, int value_size, Color value_color) {
    using namespace count_rows;
    const float caption_y = top - caption_h / 2;
    const float value_h = row_h - caption_h;
    const Vec2 value_at{0, top - caption_h - value_h / 2};
    const float icon_x = -w / 2 + 8 + count_rows::icon / 2;
    ui::picture(panel, icon_name, sprite, {icon_x, caption_y}, count_rows::icon, count_rows::icon);
    Text& value = ui::label(panel, name, "", value_at, w - 12, value_h, value_size, value_color);
    // The caption starts beside the icon and runs to the panel's edge.
    const float caption_left = icon_x + count_rows::icon / 2 + 8;
    const float caption_w = w / 2 - 8 - caption_left;
    ui::localized_label(value.object(), "Caption", caption_key, caption,
                        {caption_left + caption_w / 2 - value_at.x, caption_y - value_at.y}, caption_w, caption_h,
                        ui::legible::body_size, col::muted, TextAlign::left)
        .set_wrap(false);
    return value;
}

SceneObject& count_panel(SceneObject& root, bool with_clock, bool narrow, SceneObject** clock, SceneObject** points) {
    const float w = narrow ? 170.0f : 210.0f;
    const float h = count_panel_height(with_clock ? 2 : 1);
    const float top = 311;
    SceneObject& panel = ui::frame(root, "CountPanel", {636 - w / 2, top - h / 2}, w, h);
    panel.set_active(false);
    float row_top = h / 2 - count_rows::padding;
    if (with_clock) {
        *clock = &count_row(panel, w, row_top, "Clock", "ClockIcon", "clock", "missions.count.time", "Time",
                            ui::legible::heading_size, col::green)
                      .object();
        row_top -= count_rows::row_h;
    }
    Text& p = count_row(panel, w, row_top, "Points", "ScoreIcon", "score", "missions.count.points", "Points",
                        ui::legible::body_size, col::text);
    *points = &p.object();
    const SceneObject& value = p.object();
    ui::label(panel, "StandIn", "", value.local_position(), w - 12, count_rows::row_h - count_rows::caption_h, ui::legible::body_size, col::text)
        .object()
        .set_active(false);
    return panel;
}

// Fields every controller of Game2 .. Game8 takes from the scene.
void wire_controller(SceneContext& ctx, MissionController& c, int n, SceneObject& root) {
    const auto& values = ctx.row(n);
    c.ff = ctx.ff;
    c.ee = ctx.ee;
    c.ss = ctx.mm;
    c.ClickPanel = ctx.missions;
    c.VzlomPanel = ctx.mission_menu;
    c.NMoney = values.price;
    c.NPower = values.launch_power;
    MissionController* cp = &c;
    // Card order's two countdowns go in the clock row too, like every other clock.
    ctx.controllers[static_cast<std::size_t>(n - 1)] = &c;
    c.CountPanel = &count_panel(root, values.play_seconds > 0, values.play == mission_table::Play::catcher, &c.Counter, &c.PointText);
    c.StartPanel = &start_panel(ctx, root, n, [cp](SceneObject&) { cp->StartGame(); }, [cp](SceneObject&) { cp->Back(); });
    c.EndPanel = &end_panel(root, 4, c.EndText, [cp](SceneObject&) { cp->StopGame(); });
    add_fine_line(ctx, *c.EndPanel->find_child("Box"), end_report_fine_place, end_report_fine_width);
}

template <class G>
G& timed_mission(SceneContext& ctx, int n) {
    SceneObject& root = mission_root(ctx, n);
    G& g = root.add<G>();
    // The play area comes before the panels, so the panels lie on top of the game.
    ctx.play_areas[static_cast<std::size_t>(n)] = &ui::node(root, "Play");
    wire_controller(ctx, g, n, root);
    if constexpr (std::is_base_of_v<ClockMission, G>) {
        g.CounterT = g.Counter ? g.Counter->template component<Text>() : nullptr;
    }
    return g;
}

// Mission 1: the code-typing game and its controller.
constexpr float code_x = -50.0f;       // the code window's middle
constexpr float line_speed = 560.0f;   // canvas pixels a second
void build_typing(SceneContext& ctx) {
    const auto& values = ctx.row(1);
    SceneObject& root = mission_root(ctx, 1);
    Game1& g = root.add<Game1>();
    SceneObject& play = ui::node(root, "Play");
    Clicks& c = play.add<Clicks>();
    ctx.g1 = &g;
    ctx.cc = &c;

    // Code lines fall down a code window in the middle, between the hacker on the left and
    // the typing button on the right, and go back up when they reach its bottom. They fall
    // fast enough that a line object is back at the top before the 13 of them come round
    // again at the quickest typing (a line every 0.1 s), so lines never stack.
    // As wide as the figure and the button leave, so the longest code line keeps the body size.
    ui::rect(play, "CodeWindow", {code_x, -4}, 550, 692, {6, 16, 10, 255}, 12, col::green_dim);
    SceneObject& lines = ui::node(play, "Lines", {code_x, 0});
    for (int i = 0; i < Clicks::line_count; ++i) {
        Text& t = ui::label(lines, "Line" + std::to_string(i), "", {Clicks::line_reset_x, Clicks::line_reset_y}, 540,
                            34, ui::legible::body_size, col::green_soft);
        t.set_wrap(false);
        SceneObject& line = t.object();
        line.add<Body>().set_velocity({0.0f, -line_speed});
        line.add<Collider>(420.0f, 20.0f, true);
        line.add<G1Logic>().Text = &line;
        line.set_active(false);
        c.Texts.push_back(&line);
        c.TEXTS.push_back(&t);
    }
    SceneObject& bottom = ui::node(play, "1", {code_x, -340});
    bottom.add<Collider>(480.0f, 20.0f, true);

    SceneObject& computer = ui::picture(play, "Computer", "hacker", {-470, -20}, 300, 252);
    computer.set_active(false);

    SceneObject& bar = ui::frame(play, "Bar", {405, -150}, 360, 40, col::panel_light, col::green);
    SceneObject& fill = ui::rect(bar, "Fill", {0, 0}, 348, 28, col::green, 6);
    Image& fill_image = *fill.component<Image>();
    fill_image.set_fill_method(FillMethod::horizontal);
    fill_image.set_fill(0.0f);
    bar.set_active(false);

    // The pace readout under the bar, and the taps still missing over it near the end.
    TypingPace& pace = play.add<TypingPace>();
    // The forecast may take two lines (the final's "stage failed" in Russian); the code window
    // ends left of the column.
    pace.pace = &ui::label(play, "Pace", "", {405, -200}, 420, 36, ui::legible::body_size, col::green_soft);
    pace.heading = &ui::label(play, "Heading", "", {405, -266}, 420, 76, ui::legible::body_size, col::amber);
    pace.heading->set_wrap(true);
    pace.left = &ui::label(play, "TapsLeft", "", {405, -102}, 420, 36, ui::legible::body_size, col::amber);
    for (Text* t : {pace.pace, pace.heading, pace.left}) t->object().set_active(false);

    Clicks* cp = &c;
    TypingPace* pp = &pace;
    SceneObject& type = ui::button(play, "Type", {405, -10}, 300, 130,
                                   [cp, pp](SceneObject&) {
                                       cp->Click();
                                       pp->tapped();
                                   },
                                   "missions.type", "TYPE", ButtonStyle::normal, ui::legible::title_size);
    type.set_active(false);
    pace.game = &g;
    pace.typing = &c;
    pace.ee = ctx.ee;
    pace.button = &type;
    // Fast typing on a phone is drumming with two thumbs or several fingers.
    type.component<Button>()->set_takes_every_finger(true);

    // Only the elapsed seconds: a panel of the clock row alone, the points row dropped.
    SceneObject& count = ui::frame(root, "CountPanel", {548, 311 - count_panel_height(1) / 2}, 170, count_panel_height(1));
    count.set_active(false);
    SceneObject* clock =
        &count_row(count, 170, count_panel_height(1) / 2 - count_rows::padding, "Clock", "ClockIcon", "clock",
                   "missions.count.time", "Time", ui::legible::heading_size, col::green)
             .object();
    // The game's own countdown sits where the clock's value will be, as in the other clock
    // missions; the big 3-2-1-Go plays over the screen.
    const Vec2 value_at{count.local_position().x + clock->local_position().x, count.local_position().y + clock->local_position().y};
    Text& countdown = ui::label(root, "Countdown", "", value_at, 160, 50, ui::legible::title_size, col::amber);
    countdown.object().set_active(false);

    Game1* gp = &g;
    SceneObject& start = start_panel(ctx, root, 1, [gp](SceneObject&) { gp->StartGame(); }, [gp](SceneObject&) { gp->Back(); });
    SceneObject& end = end_panel(root, 3, c.EndText, [gp](SceneObject&) { gp->StopGame(); });
    add_fine_line(ctx, *end.find_child("Box"), end_report_fine_place, end_report_fine_width);

    g.tt = ctx.tt;
    g.ff = ctx.ff;
    g.ee = ctx.ee;
    g.mm = ctx.mm;
    g.StartPanel = &start;
    g.EndPanel = &end;
    g.ClickPanel = ctx.missions;
    g.Bar = &bar;
    g.Button = &type;
    g.Computer = &computer;
    g.counter = &countdown.object();
    g.counter1 = clock;
    g.game1 = &root;
    g.VzlomPanel = ctx.mission_menu;
    g.CountPanel = &count;
    g.ss = &c;
    g.NMoney = values.price;
    g.NPower = values.launch_power;
    g.schetchiK = &countdown;
    g.schetchik1 = clock->component<Text>();

    c.ee = ctx.ee;
    c.text = {"", "", ""};
    c.PointBar = &fill_image;
    c.ButtonClick = &type;
    c.Computer = &computer;
    c.Pointbar = &bar;
    c.ClickPanel = ctx.missions;
    c.game1 = &root;
    c.StopPanel = &end;
    c.ss = &g;
    c.mm = ctx.mm;
}

// The final mission: its start panel under the mission area, its own panels in the Final layer.
void build_final(SceneContext& ctx) {
    SceneObject& root = ui::node(*ctx.missions, "Game9");
    root.set_active(false);
    ctx.mission_roots[mission_table::final_mission - 1] = &root;
    Game9& g = root.add<Game9>();
    ctx.g9 = &g;
    Game9* gp = &g;
    SceneObject& start = start_panel(ctx, root, 9, [gp](SceneObject&) { gp->StartGame(); }, [gp](SceneObject&) { gp->Back(); });
    // The final mission's root has no screen of its own (the stages play under it), so its
    // start panel brings the opaque backdrop the other missions have.
    start.component<Image>()->set_color(col::background);

    SceneObject& layer = *ctx.final_panels;
    // The stage panel: a banner over the stage's own end panel; its backdrop keeps the stage
    // screens from taking taps while it is up.
    SceneObject& panel = blocker(layer, "Panel", {0, 0, 0, 70});
    panel.set_active(false);
    SceneObject& banner = ui::frame(panel, "Box", {0, 280}, 980, 136, col::panel, col::amber);
    banner.component<Image>()->set_raycast(true);
    Text& text = ui::label(banner, "Text", "", {0, 28}, 940, 64, ui::legible::heading_size, col::amber);
    Text& count_label = ui::label(banner, "Countdown", "", {0, -36}, 200, 50, ui::legible::title_size, col::green);
    Schetchik& countdown = count_label.object().add<Schetchik>();
    countdown.schetchiK = &count_label;
    count_label.object().set_active(false);
    SceneObject& close_stage = ui::thumb_sized(ui::button(banner, "Close", {0, -36}, 220, 52, [gp](SceneObject&) { gp->CloseStage(); },
                                          "missions.close", "Close", ButtonStyle::warning, ui::legible::heading_size));
    close_stage.set_active(false);

    SceneObject* box = nullptr;
    SceneObject& end = ui::modal(layer, "EndPanel", 780, 380, &box);
    ui::picture(*box, "Icon", "mission9", {0, 100}, 120, 120);
    ui::localized_label(*box, "Title", "missions.final.done", "Final mission complete!", {0, 0}, 720, 56,
                        ui::legible::title_size, col::green);
    ui::localized_label(*box, "Reward", "missions.final.reward",
                        catalogue::mission_value_english("missions.final.reward"), {0, -60}, 720, 44,
                        ui::legible::heading_size, col::amber);
    ui::thumb_sized(ui::button(*box, "Close", {0, -140}, 240, 62, [gp](SceneObject&) { gp->StopGame(); }, "missions.close", "Close",
               ButtonStyle::normal, ui::legible::heading_size));

    SceneObject& finish = ui::modal(layer, "FinishPanel", 820, 400, &box);
    SceneObject* finish_ptr = &finish;
    ui::picture(*box, "Icon", "icon", {0, 110}, 110, 110);
    ui::localized_label(*box, "Title", "missions.finish.title", "The system is yours", {0, 20}, 760, 56,
                        ui::legible::title_size, col::green);
    ui::localized_label(*box, "Text", "missions.finish.text",
                        "Every stage passed. The underground will speak of this hack for years.", {0, -50}, 740, 80,
                        ui::legible::body_size, col::text);
    ui::thumb_sized(ui::button(*box, "Close", {0, -150}, 240, 62, [finish_ptr](SceneObject&) { finish_ptr->set_active(false); },
               "missions.close", "Close", ButtonStyle::normal, ui::legible::heading_size));

    g.bb = ctx.bb;
    g.MessagePanel = ctx.message_panel;
    g.PanelText = ctx.message_text;
    g.ss = ctx.mm;
    g.ee = ctx.ee;
    g.cc = ctx.cc;
    g.g1 = ctx.g1;
    g.g2 = ctx.g2;
    g.g3 = ctx.g3;
    g.g4 = ctx.g4;
    g.g5 = ctx.g5;
    g.g6 = ctx.g6;
    g.g7 = ctx.g7;
    g.g8 = ctx.g8;
    g.NMoney = ctx.row(9).launch_money;
    g.NPower = ctx.row(9).launch_power;
    g.Panel = &panel;
    g.text = &text.object();
    g.Button = &close_stage;
    g.StartPanel = &start;
    g.EndPanel = &end;
    g.game9 = &root;
    g.ClickPanel = ctx.missions;
    g.FinishPanel = &finish;
    g.VzlomPanel = ctx.mission_menu;
    g.StageCountdown = &countdown;
}

// One entry of the mission list: icon, name, what it needs (coins, power, energy) and,
// kept up to date while the list is shown, whether it can start and what is missing.
SceneObject& mission_card(SceneContext& ctx, SceneObject& list, int n, Vec2 at) {
    using namespace mission_card_layout;
    const auto& values = ctx.row(n);
    const bool final = values.score == mission_table::Score::chain;
    SceneObject& card = ui::rect(list, "Mission" + std::to_string(n), at, card_w, card_h, col::panel_light, 12,
                                 final ? col::amber : col::green_dim);
    card.add<Button>();
    ui::picture(card, "Icon", mission_picture(n, values), icon_at, icon_size, icon_size);
    ui::label(card, "Number", std::to_string(n), number_at, 30, 30, ui::legible::small_size, col::muted);
    Text& name = ui::localized_label(card, "Name", key_of(values, "name"), name_of(values), name_at, name_w, 40,
                                     ui::legible::heading_size, final ? col::amber : col::green, TextAlign::left);
    // One line: a long name shrinks a little rather than breaking in two.
    name.set_wrap(false);
    // What starting asks of the bar (the final mission's start button wants 800).
    const std::int32_t energy = tuning::energy_units(values.energy);
    auto row = [&card](const char* name, const char* icon, const char* sprite, float y, const std::string& value) {
        ui::picture(card, icon, sprite, {row_icon_x, y}, row_icon, row_icon);
        ui::label(card, name, value, {value_x, y}, value_w, row_h, ui::legible::body_size, col::text, TextAlign::left)
            .set_wrap(false);
    };
    row("Coins", "CoinIcon", "coin", coins_y, std::to_string(values.launch_money));
    row("Power", "PowerIcon", "power", power_y, std::to_string(values.launch_power));
    row("Energy", "EnergyIcon", "energy", energy_y, std::to_string(energy));
    add_mission_card_state(ctx, card, {values.launch_money, values.launch_power, energy});
    return card;
}

// Mission n's card at its place on its page of the list, and its launcher.
void add_card(SceneContext& ctx, int n) {
    SceneObject* parent = n <= mission_table::final_mission ? ctx.mission_menu : ctx.mission_menu->find_child("More");
    SceneObject& card = mission_card(ctx, *parent, n, mission_card_layout::card_at(n));
    VzlomOn& l = card.add<VzlomOn>();
    ctx.launchers[static_cast<std::size_t>(n - 1)] = &l;
    VzlomOn* lp = &l;
    card.component<Button>()->set_handler([lp](SceneObject&) { lp->OnVzlom(); });
}

// What mission n's launcher checks and opens, and the list's launch animation it plays.
void wire_launcher(SceneContext& ctx, int n, SceneObject* start_panel) {
    VzlomOn& l = *ctx.launchers[static_cast<std::size_t>(n - 1)];
    const auto& values = ctx.row(n);
    SceneObject& launch = *ctx.mission_menu->find_child("Launch");
    l.bb = ctx.bb;
    l.Panel = ctx.message_panel;
    l.PanelText = ctx.message_text;
    l.ee = ctx.ee;
    l.mm = ctx.mm;
    l.ClickPanel = ctx.missions;
    l.Game = ctx.mission_roots[static_cast<std::size_t>(n - 1)];
    l.VzlomPanel = ctx.mission_menu;
    l.StartPanel = start_panel;
    l.Image = launch.find_child("Animation")->component<Animation>();
    l.image = &launch;
    l.NMoney = values.launch_money;
    l.NPower = values.launch_power;
}

// The list's pages, for a table of more missions than a page holds: only the cards of the
// page shown are there to see and tap; the arrows in the title row turn the pages.
struct ListPages {
    std::vector<std::pair<int, SceneObject*>> cards;  // mission number, card
    int last = 0;                                      // the last page
    int page = 0;
    Text* label = nullptr;
    Button* prev = nullptr;
    Button* next = nullptr;

    void show(int p) {
        page = std::clamp(p, 0, last);
        for (const auto& [n, card] : cards) card->set_active(mission_card_layout::page_of(n) == page);
        label->set_text(std::to_string(page + 1) + "/" + std::to_string(last + 1));
        prev->set_interactable(page > 0);
        next->set_interactable(page < last);
    }
};

// The arrows and the page count in the title row, in `more` (under the launch animation).
void add_pages(SceneContext& ctx, SceneObject& more) {
    using namespace mission_card_layout;
    auto pages = std::make_shared<ListPages>();
    for (std::size_t i = 0; i < ctx.launchers.size(); ++i) {
        if (VzlomOn* l = ctx.launchers[i]) pages->cards.emplace_back(static_cast<int>(i) + 1, &l->object());
        pages->last = std::max(pages->last, page_of(static_cast<int>(i) + 1));
    }
    ListPages* p = pages.get();
    SceneObject& prev = ui::thumb_sized(ui::button(more, "PagePrev", page_prev_at, page_button_w, page_button_h,
                                                   [pages](SceneObject&) { pages->show(pages->page - 1); }, {}, "<",
                                                   ButtonStyle::ghost, ui::legible::heading_size));
    SceneObject& next = ui::thumb_sized(ui::button(more, "PageNext", page_next_at, page_button_w, page_button_h,
                                                   [pages](SceneObject&) { pages->show(pages->page + 1); }, {}, ">",
                                                   ButtonStyle::ghost, ui::legible::heading_size));
    p->label = &ui::label(more, "Page", "", page_label_at, page_label_w, page_button_h, ui::legible::body_size, col::muted);
    p->prev = prev.component<Button>();
    p->next = next.component<Button>();
    p->show(0);
}

void build_mission_list(SceneContext& ctx, const std::array<SceneObject*, mission_table::final_mission>& start_panels) {
    SceneObject& list = *ctx.mission_menu;
    list.set_active(false);
    blocker(list, "Backdrop", {6, 10, 8, 255});
    ui::picture(list, "TitleIcon", "missions", {-560, 310}, 48, 48);
    ui::localized_label(list, "Title", "missions.title", "Missions", {-330, 310}, 400, 54, ui::legible::title_size, col::green,
                        TextAlign::left);
    // The hint runs along the bottom, under the cards, where the message panel never lies.
    ui::localized_label(list, "Hint", "missions.hint", catalogue::mission_value_english("missions.hint"),
                        {0, -338}, 1200, 36, ui::legible::small_size, col::muted)
        .set_wrap(false);
    // The handler is set in link_missions, once the main screen's menu opener is known.
    ui::thumb_sized(ui::button(list, "Close", {550, 310}, 150, 60, {}, "missions.close", "Close", ButtonStyle::ghost,
               ui::legible::body_size));

    for (int n = 1; n <= mission_table::final_mission; ++n) add_card(ctx, n);
    // What a table of more missions adds to the list comes in here, under the launch
    // animation; it is built after everything of the nine (build_added_missions).
    if (ctx.table.size() > mission_table::shipped) list.add_child("More");

    // The launch animation over the list; while it plays no other mission can be tapped.
    SceneObject& launch = blocker(list, "Launch", {0, 0, 0, 120});
    launch.set_active(false);
    SceneObject& anim_object = ui::picture(launch, "Animation", "launch0", {0, 0}, 320, 320);
    std::vector<Sprite> frames;
    for (int f = 0; f <= 5; ++f) frames.push_back("launch" + std::to_string(f));
    anim_object.add<Animation>(frames, 0.1f);

    for (int n = 1; n <= mission_table::final_mission; ++n) {
        wire_launcher(ctx, n, start_panels[static_cast<std::size_t>(n - 1)]);
    }
}

}  // namespace

void build_missions(SceneContext& ctx) {
    ctx.missions->set_active(false);

    build_typing(ctx);
    Game2& g2 = timed_mission<Game2>(ctx, 2);
    g2.game2 = &g2.object();
    Game3& g3 = timed_mission<Game3>(ctx, 3);
    g3.game3 = &g3.object();
    Game4& g4 = timed_mission<Game4>(ctx, 4);
    g4.game4 = &g4.object();
    Game5& g5 = timed_mission<Game5>(ctx, 5);
    g5.game5 = &g5.object();
    Game6& g6 = timed_mission<Game6>(ctx, 6);
    g6.game6 = &g6.object();
    Game7& g7 = timed_mission<Game7>(ctx, 7);
    g7.game7 = &g7.object();
    Game8& g8 = timed_mission<Game8>(ctx, 8);
    g8.game8 = &g8.object();
    ctx.g2 = &g2;
    ctx.g3 = &g3;
    ctx.g4 = &g4;
    ctx.g5 = &g5;
    ctx.g6 = &g6;
    ctx.g7 = &g7;
    ctx.g8 = &g8;
    build_final(ctx);
    for (MissionController* c : {static_cast<MissionController*>(&g2), static_cast<MissionController*>(&g3),
                                 static_cast<MissionController*>(&g4), static_cast<MissionController*>(&g5),
                                 static_cast<MissionController*>(&g6), static_cast<MissionController*>(&g7),
                                 static_cast<MissionController*>(&g8)}) {
        c->g9 = ctx.g9;
    }
    ctx.g1->g9 = ctx.g9;
    ctx.g1->game9 = ctx.mission_roots[mission_table::final_mission - 1];
    ctx.cc->g9 = ctx.g9;
    ctx.cc->game9 = ctx.mission_roots[mission_table::final_mission - 1];

    build_mission_list(ctx, {ctx.g1->StartPanel, g2.StartPanel, g3.StartPanel, g4.StartPanel, g5.StartPanel,
                             g6.StartPanel, g7.StartPanel, g8.StartPanel, ctx.g9->StartPanel});
}

void build_added_missions(SceneContext& ctx) {
    using mission_table::Controller;
    using mission_table::Play;
    for (int n = mission_table::final_mission + 1; n <= static_cast<int>(ctx.table.size()); ++n) {
        const mission_table::Mission& m = ctx.row(n);
        MissionController* c = nullptr;
        if (m.controller == Controller::Game4 && m.play == Play::pairs) {
            Game4& g = timed_mission<Game4>(ctx, n);
            g.game4 = &g.object();
            build_pairs(ctx, g, n);
            c = &g;
        }
        if (!c) {
            ctx.scene.services().log.warning("Mission scene: mission " + std::to_string(n) + " (" + m.key +
                                             ") has no builder for its controller and game; it is left out");
            continue;
        }
        // It grades by its own row, and plays outside the final mission's chain.
        c->row = &m;
        c->g9 = nullptr;
        add_card(ctx, n);
        wire_launcher(ctx, n, c->StartPanel);
    }
    SceneObject* more = ctx.mission_menu->find_child("More");
    if (more && mission_card_layout::page_of(static_cast<int>(ctx.table.size())) > 0) add_pages(ctx, *more);
}

void link_missions(SceneContext& ctx) {
    Services& services = ctx.scene.services();
    if (ctx.first_mission_note) ctx.first_mission_note->typing = ctx.cc;
    // The list's close button goes through the main screen's menu opener, which also frees the
    // message panel; without one the list simply hides.
    if (SceneObject* close = ctx.mission_menu->find_child("Close")) {
        PanelOpen* opener = ctx.mission_menu_opener;
        SceneObject* list = ctx.mission_menu;
        close->component<Button>()->set_handler([opener, list](SceneObject&) {
            if (opener) {
                opener->CloseVzlom();
            } else {
                list->set_active(false);
            }
        });
    }
    // The mini-game screens fill these; a missing one leaves its mission unplayable, so say so.
    auto check = [&services](bool ok, const char* what) {
        if (!ok) services.log.warning(std::string("Mission scene: ") + what + " is missing");
    };
    check(ctx.g2 && !ctx.g2->Obj.empty() && ctx.g2->G2.size() >= ctx.g2->Obj.size(), "mission 2's targets");
    check(ctx.g3 && !ctx.g3->Obj.empty() && ctx.g3->G3.size() >= ctx.g3->Obj.size(), "mission 3's falling items");
    check(ctx.g4 && ctx.g4->G4, "mission 4's pair logic");
    check(ctx.g5 && ctx.g5->G5 && ctx.g5->Obj, "mission 5's grid");
    check(ctx.g6 && ctx.g6->Obj, "mission 6's puzzle board");
    check(ctx.g7 && ctx.g7->gg && ctx.g7->Obj.size() >= 6, "mission 7's cards");
    check(ctx.g8 && ctx.g8->gg && ctx.g8->Obj, "mission 8's board");
    check(ctx.ee && ctx.mm && ctx.ff && ctx.bb, "the main screen's wallet, record, fine or shop");
}

}  // namespace vzlom
