// The localization manager, both ad networks' components, the two reward offers and the
// simulated ads' full-screen pictures, all in the "Ads" layer (drawn on top of everything).
//
// Ad identifiers are settings (SceneOptions::setting), with placeholders that the simulated
// networks accept; a store build puts the real ones here:
//   ads.primary.fine            primary-network rewarded unit that lifts the fine
//   ads.primary.energy          primary-network rewarded unit that refills energy
//   ads.primary.interstitial    primary-network interstitial unit
//   ads.second.game.android     second-network game identifier, Android (and desktop)
//   ads.second.game.ios         second-network game identifier, iOS
//   ads.second.test_mode        "1" (default) or "0": the second network's test mode
//   ads.second.fine.android     second-network rewarded unit for the fine, Android
//   ads.second.fine.ios         ... iOS
//   ads.second.energy.android   second-network rewarded unit for energy, Android
//   ads.second.energy.ios       ... iOS
//   ads.second.interstitial.android / .ios   second-network interstitial units
//   ads.sim.seconds             how long a simulated ad plays before it may be closed (5)

#include "ads/AdInitialize.hpp"
#include "ads/AdsInitializer.hpp"
#include "ads/QuillonRewAd.hpp"
#include "ads/RewAd.hpp"
#include "ads/ads_inter_standartbanners.hpp"
#include "ads/ads_rew_luckyshards.hpp"
#include "ads/inter_ad.hpp"
#include "ads/rew_ad.hpp"
#include "localization/LocalizationManager.hpp"
#include "platform/ads.hpp"
#include "scene/ad_overlay.hpp"
#include "platform/services.hpp"
#include "progress/PanelOpen.hpp"
#include "progress/ShopPanel.hpp"
#include "scene/context.hpp"
#include "scene/reward_note.hpp"
#include "scene/ui.hpp"
#include "platform/number_text.hpp"

namespace vzlom {

namespace {

// Sizes for a thumb and the eye on the smallest landscape phone (1.92 canvas pixels a CSS
// pixel there): the buttons 86 high (44 px), the texts at least 12 px (23) and what is read
// at a glance 14 px (27) and more.
constexpr int ad_tag_size = 24;
constexpr int ad_text_size = 28;
constexpr int offer_text_size = 30;

float setting_seconds(const SceneOptions& options) {
    const std::string text = options.setting("ads.sim.seconds", "5");
    float value = 5.0f;
    const auto [end, ec] = parse_number(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !(value >= 0.0f && value <= 60.0f)) return 5.0f;
    return value;
}

// An offer: a modal box with a picture, the offer's text, a Watch button and a Close button.
SceneObject& make_offer(SceneObject& layer, const std::string& name, const Sprite& icon, const std::string& key,
                        const std::string& english, Button::Handler watch, SceneObject** watch_button) {
    SceneObject* box = nullptr;
    SceneObject& panel = ui::modal(layer, name, 680, 380, &box);
    ui::picture(*box, "Icon", icon, {0, 110}, 84, 84);
    ui::localized_label(*box, "Text", key, english, {0, 12}, 620, 96, offer_text_size, ui::color::text);
    SceneObject& w = ui::button(*box, "Watch", {-135, -120}, 240, 86, std::move(watch), "ads.watch", "Watch",
                                ui::ButtonStyle::normal, ad_text_size);
    if (watch_button) *watch_button = &w;
    SceneObject* p = &panel;
    ui::button(*box, "Close", {135, -120}, 240, 86, [p](SceneObject&) { p->set_active(false); }, "ads.close",
               "Close", ui::ButtonStyle::ghost, ad_text_size);
    return panel;
}

// A simulated ad: the advertiser's picture over the whole canvas, a corner tag, the seconds
// left (the ad unit is an id for the logs, never for the player's eyes), and the Skip / Close controls the overlay swaps when the ad has played.
SceneObject& make_overlay(SceneObject& layer, const std::string& name, const Sprite& picture,
                          SimulatedAdOverlay::Network network, float seconds) {
    SceneObject& o = ui::screen_rect(layer, name, {0, 0, 0, 255});
    o.component<Image>()->set_raycast(true);  // the game underneath takes no taps meanwhile
    // The advertiser's picture keeps its 16:9 shape, centred on black at any other.
    ui::picture(o, "Picture", picture, {0, 0}, layout_width, canvas_height);
    // The corner pieces keep to the canvas's corners (inside a notch's inset) at any width.
    const auto corner = [](SceneObject& c, HEdge h) -> SceneObject& { return ui::anchored(c, h, VEdge::top); };
    SceneObject& tag =
        corner(ui::rect(o, "Tag", {-506, 306}, 228, 48, {0, 0, 0, 200}, 6, ui::color::amber), HEdge::left);
    ui::localized_label(tag, "Label", "ads.tag", "Advertisement", {0, 0}, 216, 40, ad_tag_size, ui::color::amber);
    SceneObject& dial =
        corner(ui::rect(o, "Timer", {392, 306}, 72, 56, {0, 0, 0, 200}, 6, ui::color::green_dim), HEdge::right);
    Text& countdown = ui::label(dial, "Countdown", "", {0, 0}, 64, 48, ad_text_size, ui::color::green);
    // Everything keeps a margin from the canvas edge, which a phone's rounded corners cut off.
    // The overlay binds both handlers when it is created.
    SceneObject& skip = corner(ui::button(o, "Skip", {528, 300}, 200, 86, nullptr, "ads.skip", "Skip",
                                          ui::ButtonStyle::ghost, ad_text_size),
                               HEdge::right);
    SceneObject& close = corner(ui::button(o, "Close", {528, 300}, 200, 86, nullptr, "ads.close_ad", "Close",
                                           ui::ButtonStyle::normal, ad_text_size),
                                HEdge::right);
    close.set_active(false);

    auto& overlay = o.add<SimulatedAdOverlay>();
    overlay.network = network;
    overlay.seconds = seconds;
    overlay.countdown = &countdown;
    overlay.timer = &dial;
    overlay.skip_button = &skip;
    overlay.close_button = &close;
    o.set_active(false);
    return o;
}

// The first object named `name` below `o` that carries a button, depth first.
SceneObject* find_button(SceneObject& o, const std::string& name) {
    if (o.name() == name && o.component<Button>()) return &o;
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        if (SceneObject* b = find_button(*o.child(i), name)) return b;
    }
    return nullptr;
}

}  // namespace

void build_localization_and_ads(SceneContext& ctx) {
    SceneObject& layer = *ctx.ads;
    const SceneOptions& opt = ctx.options;

    // The manager first in the layer, tagged so that every label finds it.
    SceneObject& lm = layer.add_child("LocalizationManager");
    lm.set_tag("LocalizationManager");
    auto& loc = lm.add<LocalizationManager>();
    loc.ee = ctx.ee;
    loc.bb = ctx.bb;
    ctx.localization = &loc;

    SceneObject& net = layer.add_child("AdNetworks");
    net.add_child("AdInitialize").add<AdInitialize>();
    auto& init = net.add_child("AdsInitializer").add<AdsInitializer>();
    init._androidGameId = opt.setting("ads.second.game.android", "1000001");
    init._iOSGameId = opt.setting("ads.second.game.ios", "1000002");
    init._testMode = opt.setting("ads.second.test_mode", "1") != "0";

    auto& quillon_fine = net.add_child("QuillonRewAd").add<QuillonRewAd>();
    quillon_fine._androidAdUnitId = opt.setting("ads.second.fine.android", "fine_reward_android");
    quillon_fine._iOSAdUnitId = opt.setting("ads.second.fine.ios", "fine_reward_ios");
    auto& fine = net.add_child("RewAd").add<RewAd>();
    fine.adUnitId = opt.setting("ads.primary.fine", "0000000000000000/1000000001");
    fine.QuillonAds = &quillon_fine;

    auto& quillon_energy = net.add_child("rew_ad").add<rew_ad>();
    quillon_energy._androidAdUnitId = opt.setting("ads.second.energy.android", "energy_reward_android");
    quillon_energy._iOSAdUnitId = opt.setting("ads.second.energy.ios", "energy_reward_ios");
    auto& energy = net.add_child("ads_rew_luckyshards").add<ads_rew_luckyshards>();
    energy.adUnitId = opt.setting("ads.primary.energy", "0000000000000000/1000000002");
    energy.QuillonAds = &quillon_energy;

    auto& quillon_inter = net.add_child("inter_ad").add<inter_ad>();
    quillon_inter._androidAdUnitId = opt.setting("ads.second.interstitial.android", "interstitial_android");
    quillon_inter._iOSAdUnitId = opt.setting("ads.second.interstitial.ios", "interstitial_ios");
    auto& inter = net.add_child("ads_inter_standartbanners").add<ads_inter_standartbanners>();
    inter.adUnitId = opt.setting("ads.primary.interstitial", "0000000000000000/1000000003");
    inter.QuillonAds = &quillon_inter;

    ctx.fine_ad = &fine;
    ctx.energy_ad = &energy;
    ctx.interstitial = &inter;

    // The offers: the player's way to the rewarded ads.
    RewAd* fine_ptr = &fine;
    ads_rew_luckyshards* energy_ptr = &energy;
    ctx.fine_offer = &make_offer(layer, "FineOffer", "fine", "ads.fine_offer", "Watch an ad to lift the fine",
                                 [fine_ptr](SceneObject&) { fine_ptr->showRewAd(); }, nullptr);
    ctx.energy_offer = &make_offer(layer, "EnergyOffer", "energy", "ads.energy_offer",
                                   "Watch an ad to refill energy",
                                   [energy_ptr](SceneObject&) { energy_ptr->showRewAd(); }, nullptr);

    // The simulated ads lie above the offers.
    const float seconds = setting_seconds(opt);
    SceneObject& primary = make_overlay(layer, "PrimaryAd", "ad_primary", SimulatedAdOverlay::Network::primary, seconds);
    SceneObject& second = make_overlay(layer, "SecondAd", "ad_second", SimulatedAdOverlay::Network::second, seconds);

    // What a rewarded ad gave, said once it is gone.
    RewardNote& note = layer.add<RewardNote>();
    note.ee = ctx.ee;
    note.overlays = {&primary, &second};
    SceneObject& plate = ui::rect(layer, "RewardNote", {0, 200}, 620, 70, ui::color::panel_solid, 12, ui::color::green);
    note.note = &ui::label(plate, "Text", "", {0, 0}, 590, 50, ui::legible::heading_size, ui::color::green);
    note.note->set_wrap(false);
    note.plate = &plate;
    plate.set_active(false);
}

namespace {
// The reward pairs' references into the main screen, which was built first.
void link_rewards(SceneContext& ctx);
}  // namespace

void link_ads(SceneContext& ctx) {
    if (ctx.fine_ad && ctx.energy_ad) link_rewards(ctx);

    // The fine button and the energy button open their offers.
    auto opens = [](SceneObject* button, SceneObject* offer) {
        if (!button || !offer) return;
        if (auto* b = button->component<Button>()) b->set_handler([offer](SceneObject&) { offer->set_active(true); });
    };
    opens(ctx.fine_button, ctx.fine_offer);
    opens(ctx.energy_button, ctx.energy_offer);

    if (ctx.mission_menu_opener) ctx.mission_menu_opener->aa = ctx.interstitial;
    if (ctx.shop_opener) ctx.shop_opener->aa = ctx.interstitial;

    // The settings' language switch.
    if (ctx.settings && ctx.localization) {
        if (SceneObject* language = find_button(*ctx.settings, "Language")) {
            LocalizationManager* loc = ctx.localization;
            language->component<Button>()->set_handler([loc](SceneObject&) { loc->ToggleLanguage(); });
        } else {
            ctx.scene.services().log.warning("the settings have no \"Language\" button to switch the language with");
        }
    }
}

namespace {
void link_rewards(SceneContext& ctx) {
    RewAd& fine = *ctx.fine_ad;
    fine.ee = ctx.ee;
    fine.ff = ctx.ff;
    fine.Panel = ctx.fine_offer;
    fine.Button = ctx.fine_button;
    if (fine.QuillonAds) {
        fine.QuillonAds->ee = ctx.ee;
        fine.QuillonAds->ff = ctx.ff;
        fine.QuillonAds->Panel = ctx.fine_offer;
        fine.QuillonAds->Button = ctx.fine_button;
    }
    ads_rew_luckyshards& energy = *ctx.energy_ad;
    energy.ee = ctx.ee;
    energy.Panel = ctx.energy_offer;
    if (energy.QuillonAds) {
        energy.QuillonAds->ee = ctx.ee;
        energy.QuillonAds->Panel = ctx.energy_offer;
    }
}
}  // namespace

}  // namespace vzlom
