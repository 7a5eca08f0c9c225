// The main screen: the terminal the player taps, the wallet and energy HUD, the fine button,
// the player's rig (computer, monitor, attribute), the first-start panel, the five tutorial
// panels and the settings. The shop's objects that appear here (the rig pictures) are filled
// in by the shop builder, which runs next.
#include <cmath>
#include <string>

#include "localization/LocalizationManager.hpp"
#include "localization/LocalizationText.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/VzlomOn.hpp"
#include "platform/services.hpp"
#include "progress/FineScript.hpp"
#include "progress/ImageOff.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/MonitorText.hpp"
#include "progress/Moneys.hpp"
#include "progress/PanelOpen.hpp"
#include "progress/PowerText.hpp"
#include "progress/ShopPanel.hpp"
#include "progress/Sound.hpp"
#include "progress/TutorialScript.hpp"
#include "progress/countdown_text.hpp"
#include "progress/tuning.hpp"
#include "scene/catalogue.hpp"
#include "scene/context.hpp"
#include "scene/first_mission.hpp"
#include "scene/tutorial_locks.hpp"
#include "scene/main_feel.hpp"
#include "scene/ui.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

namespace {

using ui::ButtonStyle;
namespace color = ui::color;

// The terminal: 600 x 450 canvas pixels, so that its dark screen (x 24-296, y 18-196 of the
// 320 x 240 picture) covers the place where the floating words appear (world x 0.19 to 2.05,
// y 0.61 to 1.03, that is canvas x 19 to 205 and y 61 to 103 from the centre), and its
// longest line fits it at the reading size.
constexpr Vec2 terminal_at{90, 0};
constexpr float terminal_w = 600, terminal_h = 450;
// The screen's top edge, where the words vanish.
constexpr float screen_top = terminal_at.y + terminal_h / 2 - terminal_h * 18 / 240 - 6;
constexpr float screen_left = terminal_at.x - terminal_w / 2 + terminal_w * 24 / 320;
constexpr float screen_right = terminal_at.x - terminal_w / 2 + terminal_w * 296 / 320;
// The words float up this fast (canvas pixels a second): half a second to the edge, and a
// word shown 0.1 s after the last one is a line higher, so quick taps never pile them up.
constexpr float word_speed = 220;
constexpr int floating_words = 13;
// The HUD bar along the top edge, and the line its items sit on.
constexpr float hud_bar_h = 88;
constexpr float hud_bar_y = 360 - hud_bar_h / 2;
constexpr float hud_y = 316;

// Sizes for a thumb and the eye on the smallest landscape phone, which shows the 1280-wide
// canvas at 1.92 canvas pixels per CSS pixel: a finger's target takes at least 44 px (85
// canvas pixels) of the pointer, any text is at least 12 px (23), and what is read while
// playing at least 14 px (27). A small icon keeps its drawing and takes ui::thumb around it.
using ui::thumb;
constexpr int hud_small_size = 27;
constexpr int hud_text_size = 28;
constexpr int hud_number_size = 30;
constexpr int panel_text_size = 28;
constexpr int panel_title_size = 40;

struct Tutorial {
    const char* key;
    const char* english;  // none: the text spells game values (catalogue::mission_value_texts)
    const char* button_key;
    const char* button;
};
// The five panels, in the order a new player meets them.
constexpr Tutorial tutorial_texts[5] = {
    {"tutorial.0", "Welcome to the terminal, rookie. Every hacker starts small: here you write code, earn voxtercoins and build a reputation.",
     "tutorial.0.button", "Next"},
    {"tutorial.1", nullptr, "tutorial.1.button", "Got it"},
    {"tutorial.2", "Nice, your first coins! Coins pay for missions and for parts in the shop. Now open the missions.",
     "tutorial.2.button", "OK"},
    {"tutorial.3", nullptr, "tutorial.3.button", "Let's go"},  // its text depends on the device: see tutorial_text
    {"tutorial.4", "Well done, the code is in! Spend your coins in the shop: a case opens the way to video cards, processors and the rest, and every part adds power. A very bad result brings a fine, so be careful. Good luck!",
     "tutorial.4.button", "Start hacking"},
};

// The panel that sends the player to code typing also says how to type fast on the device
// in use: drumming with several fingers on a touch screen, both hands on a keyboard.
std::pair<std::string, std::string> tutorial_text(const SceneContext& ctx, int i) {
    const Tutorial& t = tutorial_texts[i];
    std::string key = t.key;
    if (i == 3) key += ctx.scene.services().is_mobile() ? ".touch" : ".keys";
    return {key, t.english ? std::string(t.english) : catalogue::mission_value_english(key)};
}

SceneObject& icon(SceneObject& parent, std::string name, const Sprite& sprite, Vec2 at, float size) {
    return ui::picture(parent, std::move(name), sprite, at, size, size);
}

void build_hud(SceneContext& ctx, SceneObject& main, MonitorClicks& ee) {
    SceneObject& hud = ui::node(main, "HUD");
    ui::rect(hud, "Bar", {0, hud_bar_y}, layout_width, hud_bar_h, {6, 16, 10, 235}, 0, color::green_dim)
        .add<Anchor>(Anchor::stretch(VEdge::top));
    // Three groups along the bar: the wallet and the power at the left edge, the energy in
    // the middle, the sound and the settings at the right edge; each keeps to its edge (and
    // inside a notch's inset) at any width.
    const auto left = [](SceneObject& o) -> SceneObject& { return ui::anchored(o, HEdge::left, VEdge::top); };
    const auto middle = [](SceneObject& o) -> SceneObject& { return ui::anchored(o, HEdge::centre, VEdge::top); };
    const auto right = [](SceneObject& o) -> SceneObject& { return ui::anchored(o, HEdge::right, VEdge::top); };

    // Wallet.
    Moneys& mm = hud.add<Moneys>();
    left(icon(hud, "CoinIcon", "coin", {-612, hud_y}, 40));
    mm.Mtext = &ui::label(hud, "Coins", "0", {-535, hud_y + 2}, 106, 40, hud_number_size, color::amber, TextAlign::left);
    left(mm.Mtext->object());
    left(icon(hud, "ReputationIcon", "reputation", {-456, hud_y}, 40));
    mm.Atext = &ui::label(hud, "Reputation", "0", {-388, hud_y + 2}, 88, 40, hud_number_size, color::cyan,
                          TextAlign::left);
    left(mm.Atext->object());
    // Numbers stay on one line and shrink to fit rather than breaking, even at the 32-bit limit.
    mm.Mtext->set_wrap(false);
    mm.Atext->set_wrap(false);
    ctx.mm = &mm;
    ee.mm = &mm;

    // Total power: its number always, the full readout while the icon is held (a thumb's
    // area around a small icon).
    SceneObject& power = left(icon(hud, "Power", "power", {-316, hud_y}, 44));
    power.component<Image>()->set_raycast(true);
    power.component<RectSize>()->set_hit_size(thumb, thumb);
    Text& power_value = ui::label(hud, "PowerValue", "0", {-244, hud_y + 2}, 88, 40, hud_number_size, color::cyan,
                                  TextAlign::left);
    left(power_value.object());
    power_value.set_wrap(false);
    SceneObject& readout = left(ui::frame(hud, "PowerPanel", {-180, hud_y - 84}, 380, 56, color::panel_light, color::cyan));
    ui::label(readout, "PowerText", "", {0, 0}, 360, 46, hud_text_size, color::cyan);
    readout.set_active(false);
    PowerText& pt = power.add<PowerText>();
    pt.ee = &ee;
    pt.mm = &mm;
    pt.powerText = readout.find_child("PowerText");
    pt.TextPanel = &readout;

    // Energy bar with its number, the refill countdown and the refill offer.
    middle(icon(hud, "EnergyIcon", "energy", {-172, hud_y}, 40));
    middle(ui::rect(hud, "EnergyTrack", {-68, hud_y}, 156, 28, {10, 30, 16, 255}, 6, color::green_dim));
    SceneObject& bar = middle(ui::rect(hud, "EnergyBar", {-68, hud_y}, 148, 20, color::green, 4));
    bar.component<Image>()->set_fill_method(FillMethod::horizontal);
    ee.Energy = bar.component<Image>();
    Text& energy_value = ui::label(hud, "EnergyValue", "1000/1000", {98, hud_y + 2}, 156, 40, hud_text_size,
                                   color::green_soft, TextAlign::left);
    middle(energy_value.object());
    energy_value.set_wrap(false);
    SceneObject& clock = middle(icon(hud, "ClockIcon", "clock", {208, hud_y}, 30));
    Text& full = ui::label(hud, "FullTag", "FULL", {210, hud_y}, 70, 32, hud_small_size, color::green);
    middle(full.object());
    full.set_wrap(false);
    full.set_bold(true);
    full.object().set_active(false);
    Text& timer = ui::label(hud, "EnergyTimer", countdown_text(tuning::refill_countdown), {292, hud_y + 2}, 88, 40, hud_text_size, color::green_soft,
                            TextAlign::left);
    middle(timer.object());
    timer.set_wrap(false);
    ee.text = &timer.object();
    ctx.energy_button = &middle(ui::button(hud, "EnergyButton", {386, hud_y}, 52, 52, {}, {}, "+",
                                           ButtonStyle::normal, hud_number_size));
    ctx.energy_button->component<RectSize>()->set_hit_size(thumb, thumb);

    HudReadout& readouts = hud.add<HudReadout>();
    readouts.mm = &mm;
    readouts.ee = &ee;
    readouts.power = &power_value;
    readouts.energy = &energy_value;
    readouts.timer = &timer;
    readouts.clock = &clock;
    readouts.full_tag = &full.object();
    readouts.full_text = &full;
    readouts.caption = main.find_child("TapCaption") ? main.find_child("TapCaption")->component<Text>() : nullptr;

    // Count-ups beside the wallet's numbers, on labels of their own.
    WalletCountUp& gains = hud.add<WalletCountUp>();
    gains.mm = &mm;
    auto gain_label = [&hud, &left](const char* name, float x) {
        Text& t = ui::label(hud, name, "", {x, hud_y - 62}, 96, 30, hud_small_size, color::amber, TextAlign::left);
        left(t.object());
        t.set_wrap(false);
        t.set_bold(true);
        t.object().set_active(false);
        return &t;
    };
    gains.coins_gain = gain_label("CoinsGain", -540);
    gains.reputation_gain = gain_label("ReputationGain", -392);

    // Sound switch and settings: drawn small, each taking a thumb's area that does not
    // reach the other's or the energy button's.
    SceneObject& sound = right(ui::picture_button(hud, "SoundSwitch", "sound_on", {504, hud_y}, 52, 52, {}));
    sound.component<RectSize>()->set_hit_size(thumb, thumb);
    Sound& snd = hud.add<Sound>();
    snd.OnOff = &sound;
    snd.Sprites = {"sound_on", "sound_off"};
    Sound* sp = &snd;
    sound.component<Button>()->set_handler([sp](SceneObject&) { sp->SoundOnOff(); });
    right(ui::picture_button(hud, "Settings", "settings", {594, hud_y}, 52, 52, {}))
        .component<RectSize>()
        ->set_hit_size(thumb, thumb);
}

void build_rig(SceneObject& main) {
    // Top to bottom: title, monitor, case, attribute; each picture keeps a margin to the frame,
    // so the tallest case and the attribute never touch its edge.
    SceneObject& rig =
        ui::anchored(ui::frame(main, "Rig", {516, 5}, 230, 470, color::panel, color::green_dim), HEdge::right, VEdge::centre);
    ui::localized_label(rig, "Title", "main.rig", "YOUR RIG", {0, 208}, 214, 34, hud_small_size, color::green);
    // Monitors 0 and 1 show on the first picture, 2 to 4 on the second (set by the shop).
    ui::picture(rig, "Monitor", "monitor0", {0, 122}, 184, 138);
    SceneObject& m2 = ui::picture(rig, "Monitor2", "monitor2", {0, 122}, 184, 138);
    m2.set_active(false);
    ui::picture(rig, "Corpus1", catalogue::no_case_sprite, {0, -32}, 120, 150);
    SceneObject& c2 = ui::picture(rig, "Corpus2", "case0", {0, -32}, 120, 150);
    c2.set_active(false);
    // The attribute has a slot of its own, framed and titled, so its label never reads as
    // the case's name.
    ui::rect(rig, "AttributeSlot", {0, -168}, 180, 106, {8, 14, 11, 255}, 8, color::green_dim);
    ui::localized_label(rig, "AttributeTitle", "main.attribute", "ATTRIBUTE", {0, -130}, 176, 28, hud_small_size,
                        color::green_soft)
        .set_wrap(false);
    ui::picture(rig, "MaskSlot", "mask0", {0, -182}, 68, 68).component<Image>()->set_color({255, 255, 255, 120});
    SceneObject& mask = ui::picture(rig, "Mask", "mask1", {0, -182}, 68, 68);
    mask.component<Image>()->set_enabled(false);
}

void build_terminal(SceneContext& ctx, SceneObject& main, MonitorClicks*& out) {
    // The button keeps still; its picture (the face) squashes when a tap counts.
    SceneObject& terminal = ui::anchored(ui::node(main, "Terminal", terminal_at, terminal_w, terminal_h), HEdge::centre,
                                         VEdge::centre);
    SceneObject& face = ui::picture(terminal, "Face", "terminal", {0, 0}, terminal_w, terminal_h);
    MonitorClicks& ee = terminal.add<MonitorClicks>();
    ee.saves.koeff = catalogue::starting_koeff;
    MonitorClicks* ep = &ee;
    TapFeedback& feedback = main.add<TapFeedback>();
    TapFeedback* fp = &feedback;
    Scene* scene = &ctx.scene;
    Button& tap = terminal.add<Button>([ep, fp, scene](SceneObject& t) {
        const float energy = ep->saves.energy;
        const std::int32_t money = ep->mm ? ep->mm->Money : 0;
        ep->Click();
        // Where the finger or the mouse was; Space and scripts tap the middle.
        const Vec2 p = scene->extra_finger_point().value_or(scene->services().is_mobile()
                                                                ? scene->input().first_touch().position
                                                                : scene->input().mouse_position());
        const Vec2 c = t.canvas_position();
        const Vec2 at = scene->to_centre(p);
        const float k = t.world_scale().x;
        const Vec2 from = (std::abs(at.x - c.x) <= k * terminal_w / 2 && std::abs(at.y - c.y) <= k * terminal_h / 2)
                              ? at
                              : Vec2{c.x, c.y + 40};
        // A tap that counted (it cost energy) writes and flies; one on an empty bar says why
        // nothing happened.
        if (ep->saves.energy != energy) {
            fp->answer(from, ep->saves.koeff, (ep->mm ? ep->mm->Money : 0) - money);
        } else if (ep->Energy && ep->Energy->fill() == 0.0f) {
            fp->refuse(from, texts_in_english(ep->saves.Number) ? "no energy" : "нет энергии");
        }
    });
    // Players drum on the terminal with several fingers.
    tap.set_takes_every_finger(true);
    out = &ee;
    ctx.ee = &ee;

    // A few lines already on the screen, below where the words float.
    const char* lines[] = {"> connect 10.13.37.1:22", "> bypass firewall [#####....]", "root@vzlom:~$ _"};
    for (int i = 0; i < 3; ++i) {
        ui::label(face, "Line" + std::to_string(i), lines[i], {0, -30.0f - 34.0f * static_cast<float>(i)}, 484,
                  32, hud_small_size, color::green_dim, TextAlign::left);
    }
    // The words vanish at the screen's top edge.
    SceneObject& edge =
        ui::anchored(ui::node(main, "Screen", {(screen_left + screen_right) / 2, screen_top}), HEdge::centre, VEdge::centre);
    edge.add<Collider>(screen_right - screen_left, 8.0f, true);

    SceneObject& words = ui::anchored(ui::node(main, "Words"), HEdge::centre, VEdge::centre);
    for (int i = 0; i < floating_words; ++i) {
        Text& t = ui::label(words, "Word" + std::to_string(i), "integer", {0, 0}, 160, 32, hud_small_size, color::green);
        t.set_wrap(false);
        SceneObject& w = t.object();
        w.add<Collider>(96.0f, 18.0f, true);
        w.add<Body>().set_velocity({0, word_speed});
        w.add<MonitorText>().Text = &w;
        w.set_active(false);
        ee.Texts.push_back(&w);
    }

    // The tap counter under the terminal.
    Text& taps = ui::label(main, "TapCounter", "0", {-40, -252}, 110, 38, hud_number_size, color::green,
                           TextAlign::right);
    ui::anchored(taps.object(), HEdge::centre, VEdge::centre);
    ee.ClickText1 = &taps;
    // What a tap is worth now, one line at any window size (HudReadout fills it).
    Text& caption = ui::label(main, "TapCaption", tap_rate_caption(catalogue::starting_koeff, 1), {272, -252}, 484,
                              34, hud_small_size, color::muted, TextAlign::left);
    ui::anchored(caption.object(), HEdge::centre, VEdge::centre);
    caption.set_wrap(false);
    Text& tap_hint = ui::localized_label(main, "TapHint", "main.tap_hint", "TAP THE TERMINAL TO WRITE CODE", {90, -296},
                                         680, 32, hud_small_size, color::green_soft);
    tap_hint.set_wrap(false);
    ui::anchored(tap_hint.object(), HEdge::centre, VEdge::centre);

    // The click sound, carried by the object the sound switch hides.
    SceneObject& sounds = ui::node(main, "Sounds");
    ee.click = &ui::node(sounds, "Click").add<AudioSource>("click");
    // Every other control clicks too; the sound switch silences both with their object.
    ui::node(sounds, "UiClick").add<AudioSource>("click");

    // A pointing hand over the terminal at start; it goes away by itself.
    SceneObject& hint =
        ui::anchored(ui::picture(main, "Hint", "hand", {250, -150}, 90, 90), HEdge::centre, VEdge::centre);
    ui::node(main, "HintTimer").add<ImageOff>().Image = &hint;

    feedback.face = &face;
    feedback.counter = &taps.object();
}

// Effects that must lie over every other object of the main screen: made last.
void build_effects(SceneObject& main, MonitorClicks& ee) {
    SceneObject& effects = ui::node(main, "Effects");
    TapFeedback* feedback = main.component<TapFeedback>();
    for (int i = 0; i < 8; ++i) {
        Text& t = ui::label(effects, "Flyer" + std::to_string(i), "", {0, 0}, 130, 34, hud_number_size, color::green);
        t.set_wrap(false);
        t.set_bold(true);
        t.object().set_active(false);
        if (feedback) feedback->flyers.push_back(&t);
    }
    if (feedback && ee.mm && ee.mm->Mtext) feedback->coins = &ee.mm->Mtext->object();

    // The note on energy credited for the time away, in the gap between the HUD's bar and
    // the terminal, as wide as the terminal: clear of its frame, the HUD and the rig.
    constexpr float note_h = 44;
    constexpr float gap_top = hud_bar_y - hud_bar_h / 2, gap_bottom = terminal_at.y + terminal_h / 2;
    SceneObject& note = ui::anchored(ui::frame(effects, "AwayNote", {terminal_at.x, (gap_top + gap_bottom) / 2}, terminal_w,
                                               note_h, color::panel_solid, color::green),
                                     HEdge::centre, VEdge::top);
    Text& text = ui::label(note, "Text", "", {0, 0}, terminal_w - 20, note_h - 4, hud_text_size - 2, color::green_soft);
    text.set_wrap(false);
    note.set_active(false);
    AwayNote& away = main.add<AwayNote>();
    away.ee = &ee;
    away.note = &note;
    away.text = &text;
}

void build_left_column(SceneContext& ctx, SceneObject& main, MonitorClicks& ee) {
    // Mission menu and shop openers; their panels come from the builders that follow.
    const auto column = [](SceneObject& o) -> SceneObject& { return ui::anchored(o, HEdge::left, VEdge::centre); };
    SceneObject& missions = column(ui::button(main, "Missions", {-450, 156}, 296, 122, {}, "main.missions",
                                              "MISSIONS", ButtonStyle::normal, hud_number_size));
    icon(missions, "Icon", "missions", {-112, 0}, 54);
    PanelOpen& menu = missions.add<PanelOpen>();
    menu.ee = &ee;
    PanelOpen* mp = &menu;
    missions.component<Button>()->set_handler([mp](SceneObject&) { mp->OpenVzlom(); });
    ctx.mission_menu_opener = &menu;

    SceneObject& shop = column(ui::button(main, "Shop", {-450, 40}, 296, 96, {}, "main.shop", "SHOP",
                                          ButtonStyle::normal, hud_number_size));
    icon(shop, "Icon", "shop", {-112, 0}, 54);
    ShopPanel& sp = shop.add<ShopPanel>();
    ShopPanel* spp = &sp;
    shop.component<Button>()->set_handler([spp](SceneObject&) { spp->OpenShop(); });
    ctx.shop_opener = &sp;

    // Padlocks on the two openers while the tutorial holds them back.
    LockMarks& locks = main.add<LockMarks>();
    for (SceneObject* opener : {&missions, &shop}) {
        SceneObject& lock = icon(*opener, "Lock", "lock", {120, 0}, 40);
        lock.set_active(false);
        locks.marks.push_back({opener->component<Button>(), &lock});
    }

    // The fine button: shown while a fine runs, over the missions button, so that missions
    // wait for the fine to end (or for the ad that lifts it, which pressing it offers).
    // Made after the missions button, so it lies on top and takes the taps.
    // Exactly the missions button's size, so it covers it and nothing more; its hint takes
    // two lines under the title and the minutes left.
    SceneObject& fine = column(ui::button(main, "FineButton", {-450, 156}, 296, 122, {}, {}, {}, ButtonStyle::danger));
    fine.component<Image>()->set_color({60, 10, 10, 255});
    icon(fine, "Icon", "fine", {-118, 30}, 44);
    ui::localized_label(fine, "Title", "main.fine", "FINE", {-38, 30}, 100, 38, hud_number_size, color::red,
                        TextAlign::left)
        .set_wrap(false);
    Text& fine_text = ui::label(fine, "FineText", "03:00", {88, 30}, 96, 38, hud_number_size, {255, 200, 200, 255});
    fine_text.set_wrap(false);
    ui::localized_label(fine, "Hint", "main.fine_hint", "missions wait · tap to lift", {0, -26}, 280, 60,
                        hud_small_size, {255, 170, 170, 255});
    fine.set_active(false);
    FineScript& ff = fine.add<FineScript>();
    ff.FineButton = &fine;
    ff.FineText = &fine_text;
    ff.ee = &ee;
    ee.ff = &ff;
    ee.FineButton = &fine;
    ctx.ff = &ff;
    ctx.fine_button = &fine;
}

// A panel over the screen with a text and one button named "Close" (Esc presses it too).
SceneObject& text_panel(SceneObject& layer, const std::string& name, const char* key, const char* english,
                        const char* button_key, const char* button, Vec2 at, SceneObject** close) {
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(layer, name, 880, 330, &box);
    panel.component<Image>()->set_color({0, 0, 0, 120});
    box->set_local_position(at);
    icon(*box, "Hacker", "hacker", {-350, 50}, 110);
    ui::localized_label(*box, "Text", key, english, {70, 50}, 700, 200, panel_text_size, color::text, TextAlign::left);
    *close = &ui::button(*box, "Close", {0, -112}, 300, 86, {}, button_key, button, ButtonStyle::normal,
                         panel_text_size);
    return panel;
}

void build_tutorial(SceneContext& ctx, MonitorClicks& ee) {
    SceneObject& layer = *ctx.tutorial;
    TutorialScript& tt = layer.add<TutorialScript>();
    tt.ee = &ee;
    ee.tt = &tt;
    ctx.tt = &tt;
    TutorialScript* tp = &tt;
    void (TutorialScript::*ops[5])() = {&TutorialScript::FirstPanel, &TutorialScript::Clicks,
                                       &TutorialScript::SecondPanel, &TutorialScript::ThirdPanel,
                                       &TutorialScript::LastPanel};
    // Panels 1 to 3 sit low so the terminal, the missions button and the first mission's
    // card stay in sight; centred across, so that they fit the narrowest canvas too.
    const Vec2 places[5] = {{0, 0}, {0, -150}, {0, -150}, {0, -150}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        SceneObject* close = nullptr;
        const Tutorial& t = tutorial_texts[i];
        const auto [key, english] = tutorial_text(ctx, i);
        SceneObject& panel = text_panel(layer, "Panel" + std::to_string(i), key.c_str(), english.c_str(), t.button_key,
                                        t.button, places[i], &close);
        auto op = ops[i];
        close->component<Button>()->set_handler([tp, op](SceneObject&) { (tp->*op)(); });
        tt.Panel.push_back(&panel);
    }
    // The last panel follows the first mission: its text is chosen when it comes up.
    FirstMissionNote& note = layer.add<FirstMissionNote>();
    note.panel = tt.Panel[4];
    note.text = tt.Panel[4]->find_child("Box")->find_child("Text")->component<LocalizationText>();
    note.ee = &ee;
    ctx.first_mission_note = &note;
    // Panel 1 must let the taps through to the terminal once it is closed; while shown it
    // covers the screen like the others.

    // The first-start panel, on top of the tutorial.
    SceneObject* box = nullptr;
    SceneObject& first = ui::modal(layer, "FirstPanel", 760, 420, &box, true);
    ui::localized_label(*box, "Title", "first.title", "VZLOM", {0, 155}, 660, 56, panel_title_size, color::green);
    ui::localized_label(*box, "Text", "first.text",
                        "An underground hacker simulator. Tap the terminal, take on missions, upgrade your rig and "
                        "become a legend of the net.",
                        {0, 30}, 680, 160, panel_text_size, color::text);
    SceneObject& start = ui::button(*box, "Close", {0, -145}, 300, 86, {}, "first.start", "Start", ButtonStyle::normal,
                                    panel_text_size);
    PanelOpen& opener = first.add<PanelOpen>();
    opener.ee = &ee;
    opener.Panel = &first;
    PanelOpen* op = &opener;
    start.component<Button>()->set_handler([op](SceneObject&) { op->CloseStart(); });
    ee.FirstPanel = &first;
}

// A settings row: icon at the left, what it is, and its state at the right, clear of each
// other in both languages.
SceneObject& settings_row(SceneObject& box, const char* name, const char* key, const char* english,
                          const Sprite& sprite, float y, Text** state) {
    SceneObject& row = ui::button(box, name, {0, y}, 500, 86, {});
    ui::picture(row, "Icon", sprite, {-212, 0}, 44, 44);
    ui::localized_label(row, "Label", key, english, {-50, 0}, 240, 50, panel_text_size, color::green, TextAlign::left)
        .set_wrap(false);
    Text& t = ui::label(row, "State", "", {168, 0}, 140, 50, panel_text_size, color::green, TextAlign::right);
    t.set_wrap(false);
    t.set_bold(true);
    *state = &t;
    return row;
}

void build_settings(SceneContext& ctx, Sound& sound) {
    SceneObject* box = nullptr;
    // The row at -95 is the progress export and import's (transfer_panels.cpp).
    SceneObject& panel = ui::modal(*ctx.settings, "SettingsPanel", 580, 640, &box);
    ui::localized_label(*box, "Title", "settings.title", "SETTINGS", {0, 272}, 460, 50, panel_title_size, color::green);
    SettingsState& state = panel.add<SettingsState>();
    state.sound = &sound;
    state.ee = ctx.ee;
    state.keys = ctx.keys;
    Sound* sp = &sound;
    SceneObject& sound_button =
        settings_row(*box, "Sound", "settings.sound", "Sound", "sound_on", 190, &state.sound_state);
    // The speaker shows whether the sound is on now; the switch in the HUD changes it too.
    state.speaker = sound_button.find_child("Icon")->component<Image>();
    sound_button.component<Button>()->set_handler([sp](SceneObject&) { sp->SoundOnOff(); });
    // The language switch and the window mode are wired by the screens that own them.
    settings_row(*box, "Language", "settings.language", "Language", "language", 95, &state.language_state);
    settings_row(*box, "Fullscreen", "settings.fullscreen", "Full screen", "fullscreen", 0, &state.window_state);
    SceneObject& close = ui::button(*box, "Close", {0, -225}, 240, 86, {}, "settings.close", "Close",
                                    ButtonStyle::ghost, panel_text_size);
    PanelOpen& opener = panel.add<PanelOpen>();
    opener.Panel = &panel;
    PanelOpen* op = &opener;
    close.component<Button>()->set_handler([op](SceneObject&) { op->Close(); });
    if (SceneObject* open = ctx.main->find_path("HUD/Settings")) {
        open->component<Button>()->set_handler([op](SceneObject&) { op->Open(); });
    }
}

void relabel_numbers(SceneObject& o, std::int32_t number) {
    if (Text* t = o.component<Text>(); t && !o.component<LocalizationText>()) {
        t->set_text(mission_texts::relabel(t->text(), number));
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) relabel_numbers(*o.child(i), number);
}

}  // namespace

void build_main_screen(SceneContext& ctx) {
    SceneObject& main = *ctx.main;
    ui::screen_rect(main, "Background", color::background);
    MonitorClicks* ee = nullptr;
    build_terminal(ctx, main, ee);
    build_hud(ctx, main, *ee);
    build_left_column(ctx, main, *ee);
    build_rig(main);
    build_effects(main, *ee);
    build_tutorial(ctx, *ee);
    Sound& sound = *main.find_child("HUD")->component<Sound>();
    sound.SoundGJ = main.find_child("Sounds");
    build_settings(ctx, sound);
}

void link_progress(SceneContext& ctx) {
    MonitorClicks* ee = ctx.ee;
    Buyaccessories* bb = ctx.bb;
    if (ctx.mm) ctx.mm->bb = bb;
    if (bb) bb->MonitorinGame = ctx.monitor_in_game;

    if (PanelOpen* menu = ctx.mission_menu_opener) {
        menu->bb = bb;
        menu->tt = ctx.tt;
        menu->Panel = ctx.mission_menu;
        menu->PanelText = ctx.message_text;
    }
    if (ShopPanel* shop = ctx.shop_opener) shop->bb = bb;
    if (auto* gains = ctx.main->find_child("HUD")->component<WalletCountUp>()) gains->covers = {ctx.missions, ctx.mission_menu};
    if (SceneObject* toast = ctx.message_panel) {
        ToastLook& look = toast->add<ToastLook>();
        look.text = ctx.message_text;
    }

    // The controls the tutorial hands over, in its order; all start not interactive.
    if (TutorialScript* tt = ctx.tt) {
        SceneObject& main = *ctx.main;
        tt->Button = {main.find_child("Terminal"), main.find_child("Missions"), main.find_child("Shop")};
        for (VzlomOn* launcher : ctx.launchers) {
            if (launcher && launcher->object().component<Button>()) tt->Button.push_back(&launcher->object());
        }
        for (SceneObject* control : tt->Button) {
            if (control) control->component<Button>()->set_interactable(false);
        }
        // A press on one of them while it is held back is answered.
        LockedTaps& locked = ctx.tutorial->add<LockedTaps>();
        locked.ee = ee;
        Text& word = ui::label(*ctx.tutorial, "LockWord", "", {}, 560, 40, ui::legible::body_size, color::amber);
        word.set_wrap(false);
        word.object().set_active(false);
        locked.word = &word;
        locked.terminal = main.find_child("Terminal")->component<Button>();
        locked.tap_hint = main.find_child("TapHint");
        for (SceneObject* control : tt->Button) {
            if (control) control->add<LockedTap>(&locked);
        }
    }

    // A language switch in the middle of an attempt: the mission labels built from numbers
    // and units ("12 sec", "7 Points", "Points: 30") follow it at once, as the table's
    // labels do; the next value the game writes is in the new language anyway.
    if (ctx.localization && ctx.missions && ee) {
        SceneObject* layer = ctx.missions;
        ctx.localization->OnLanguageChanged.subscribe([layer, ee] { relabel_numbers(*layer, ee->saves.Number); });
    }
}

void add_click_sounds(SceneContext& ctx) {
    SceneObject* sound = ctx.main ? ctx.main->find_path("Sounds/UiClick") : nullptr;
    AudioSource* click = sound ? sound->component<AudioSource>() : nullptr;
    if (!click) return;
    SceneObject* terminal = ctx.main->find_child("Terminal");  // plays its own click
    ctx.scene.for_each_object([click, terminal](SceneObject& o) {
        auto* b = o.component<Button>();
        if (!b || &o == terminal) return;
        Button::Handler inner = b->handler();
        b->set_handler([click, inner](SceneObject& pressed) {
            click->play();
            if (inner) inner(pressed);
        });
    });
}

}  // namespace vzlom
