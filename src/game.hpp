#pragma once
// The whole game in one include, for test suites outside this repository: every game class,
// the engine they are built on, the scene that assembles them and the harness that drives it.
// Link vzlom_game. tests/game_header_test.cpp checks that no game class is missing here.

// The engine.
#include "platform/basic_types.hpp"
#include "platform/components.hpp"
#include "platform/event.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/keyboard.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/prefs.hpp"
#include "platform/random.hpp"
#include "platform/record.hpp"
#include "platform/routine.hpp"
#include "platform/saturate.hpp"
#include "platform/save_file.hpp"
#include "platform/scene.hpp"
#include "platform/scene_options.hpp"
#include "platform/scheduler.hpp"
#include "platform/services.hpp"
#include "platform/ads.hpp"

// Progress: the player record, taps, coins, fines, the tutorial, panels.
#include "progress/FineScript.hpp"
#include "progress/ImageOff.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/MonitorText.hpp"
#include "progress/PanelOpen.hpp"
#include "progress/PowerText.hpp"
#include "progress/Save.hpp"
#include "progress/ShopPanel.hpp"
#include "progress/Sound.hpp"
#include "progress/TutorialScript.hpp"
#include "progress/countdown_text.hpp"
#include "progress/tuning.hpp"

// Shop: the components record and the purchases.
#include "shop/Buyaccessories.hpp"
#include "shop/Saves.hpp"

// Missions: the launcher, each mission, the counter.
#include "missions/ClockMission.hpp"
#include "missions/Game1.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionController.hpp"
#include "missions/MissionTable.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/MissionUi.hpp"
#include "missions/Schetchik.hpp"
#include "missions/VzlomOn.hpp"
#include "missions/energy.hpp"

// Mini-games: one unit per game.
#include "minigames/Clicks.hpp"
#include "minigames/G1Logic.hpp"
#include "minigames/G2Logic.hpp"
#include "minigames/G4Logic.hpp"
#include "minigames/G5Logic.hpp"
#include "minigames/G7Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "minigames/HoldToRun.hpp"
#include "minigames/Ontriggerenter.hpp"
#include "minigames/name_index.hpp"
#include "minigames/player_control.hpp"
#include "minigames/points_label.hpp"
#include "minigames/run.hpp"

// The tile-merge puzzle.
#include "puzzle/Cell.hpp"
#include "puzzle/ColorManager.hpp"
#include "puzzle/Field.hpp"
#include "puzzle/GameController.hpp"
#include "puzzle/Swipes.hpp"

// Languages.
#include "localization/LocalizationManager.hpp"
#include "localization/LocalizationText.hpp"

// Ad components.
#include "ads/AdInitialize.hpp"
#include "ads/AdsInitializer.hpp"
#include "ads/PrimaryRewarded.hpp"
#include "ads/QuillonRewAd.hpp"
#include "ads/RewAd.hpp"
#include "ads/SecondRewarded.hpp"
#include "ads/ads_inter_standartbanners.hpp"
#include "ads/ads_rew_luckyshards.hpp"
#include "ads/inter_ad.hpp"
#include "ads/rew_ad.hpp"

// The scene: what is wired to what, the catalogue values, the ad overlay.
#include "scene/ad_overlay.hpp"
#include "scene/catalogue.hpp"
#include "scene/scene.hpp"

// The harness, the automation script and the simulated networks they drive.
#include "app/ads_setting.hpp"
#include "app/harness.hpp"
#include "app/script.hpp"
#include "frontend/simulated_ads.hpp"
