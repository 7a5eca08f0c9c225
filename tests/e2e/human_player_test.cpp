// Whether a person can pass the final mission: a player with a person's limits (late eyes,
// fingers off their aim, a thumb's pace, an imperfect memory; tests/e2e/human_player.hpp)
// plays each of its eight stages on its own against the final mission's gate, then the whole
// chain, over seeds 1 to N. Skipped by default: VZLOM_HUMAN_RUNS=N plays N seeds and prints
// one line per stage and one for the chain; docs/bot.md keeps the figures of 30.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "human_player.hpp"
#include "minigames/Clicks.hpp"
#include "missions/Game2.hpp"
#include "missions/Game3.hpp"
#include "missions/Game4.hpp"
#include "missions/Game5.hpp"
#include "missions/Game6.hpp"
#include "missions/Game7.hpp"
#include "missions/Game8.hpp"
#include "missions/Game9.hpp"
#include "progress/Moneys.hpp"
#include "progress/MonitorClicks.hpp"
#include "support/fixture.hpp"

namespace vzlom::test {
namespace {

const char* const stage_names[9] = {"",           "code typing",  "pop-up targets", "falling-item catcher",
                                    "pair matching", "hidden-target grid", "tile-merge puzzle", "card order",
                                    "three in a row"};

// A returning player with the coins, the power and the full bar the final mission asks for,
// the set-up of the final-chain tests.
std::unique_ptr<Harness> ready_player(const TempDir& dir, std::uint64_t seed) {
    HarnessOptions o;
    o.data_dir = dir.path();
    o.seed = seed;
    auto h = std::make_unique<Harness>(o);
    h->start();
    MonitorClicks& ee = h->get<MonitorClicks>();
    ee.saves.FirstPanel = 1;
    h->find("Tutorial/FirstPanel")->set_active(false);
    ee.saves.TurorialEnd = 1;
    ee.TutorialIsEnd();
    h->get<Moneys>().Money = 100000;
    h->get<Moneys>().Power = 5000;
    ee.saves.energy = 1.0f;
    ee.Energy->set_fill(1.0f);
    h->advance(0.5);
    return h;
}

// Opens mission m from the list and presses its start button, as a player does.
bool start_mission(Harness& h, HumanPlayer& p, int m) {
    const std::string root = "Missions/Game" + std::to_string(m);
    if (!p.press("Main/Missions")) return false;
    h.advance(0.3);
    if (!p.press("MissionMenu/Mission" + std::to_string(m))) return false;
    h.advance(1.05);
    if (!p.press(root + "/StartPanel/Box/Start")) return false;
    return true;
}

// Whether mission m's last attempt would have passed its stage of the final mission.
bool passed_gate(Harness& h, int m) {
    auto gate = [](const AttemptReport& r, bool (*passes)(std::int32_t)) { return r.valid && passes(r.score); };
    switch (m) {
        case 1: {
            const AttemptReport& r = h.get<Clicks>().report;
            return r.valid && !r.timed_out && Clicks::passes(r.score);
        }
        case 2: return gate(h.get<Game2>().report, Game2::passes);
        case 3: return gate(h.get<Game3>().report, Game3::passes);
        case 4: return gate(h.get<Game4>().report, Game4::passes);
        case 5: return gate(h.get<Game5>().report, Game5::passes);
        case 6: return gate(h.get<Game6>().report, Game6::passes);
        case 7: return gate(h.get<Game7>().report, Game7::passes);
        default: return gate(h.get<Game8>().report, Game8::passes);
    }
}

std::int32_t score_of(Harness& h, int m) {
    switch (m) {
        case 1: return h.get<Clicks>().report.score;
        case 2: return h.get<Game2>().report.score;
        case 3: return h.get<Game3>().report.score;
        case 4: return h.get<Game4>().report.score;
        case 5: return h.get<Game5>().report.score;
        case 6: return h.get<Game6>().report.score;
        case 7: return h.get<Game7>().report.score;
        default: return h.get<Game8>().report.score;
    }
}

// One stage on its own, from its start panel; true when it passed the final mission's gate.
bool play_stage(std::uint64_t seed, int m, std::int32_t* score) {
    TempDir dir;
    auto h = ready_player(dir, seed);
    HumanPlayer p(*h, static_cast<std::uint32_t>(seed * 7919 + static_cast<std::uint64_t>(m)));
    if (!start_mission(*h, p, m)) {
        ADD_FAILURE() << "seed " << seed << ": mission " << m << " did not start";
        return false;
    }
    p.play(m, true);
    *score = score_of(*h, m);
    return p.visible("Missions/Game" + std::to_string(m) + "/EndPanel") && passed_gate(*h, m);
}

// The whole chain from the final mission's start panel; the stage it ended at (9: won).
int play_chain(std::uint64_t seed) {
    TempDir dir;
    auto h = ready_player(dir, seed);
    HumanPlayer p(*h, static_cast<std::uint32_t>(seed * 104729));
    if (!start_mission(*h, p, 9)) {
        ADD_FAILURE() << "seed " << seed << ": the final mission did not start";
        return 0;
    }
    for (int stage = 1; stage <= 8; ++stage) {
        const std::string root = "Missions/Game" + std::to_string(stage);
        if (stage > 1) {
            SceneObject* panel = h->find("Final/Panel");
            for (int i = 0; i < 10 * 60 && (panel->active() || !p.visible(root)); ++i) h->frame();
        }
        p.play(stage, true);
        if (p.visible("Final/EndPanel")) return 9;
        if (p.visible("Final/Panel/Box/Close") || !h->find("Final/Panel")->active()) return stage;
    }
    return 8;
}

TEST(HumanLikePlayer, FinalStagesAndChainOverSeeds) {
    const char* runs_text = std::getenv("VZLOM_HUMAN_RUNS");
    if (!runs_text) GTEST_SKIP() << "set VZLOM_HUMAN_RUNS to play that many seeds";
    const int runs = std::atoi(runs_text);
    ASSERT_GT(runs, 0);
    const char* only = std::getenv("VZLOM_HUMAN_STAGE");  // one stage, or 9 for the chain alone
    const int only_stage = only ? std::atoi(only) : 0;
    const bool trace = std::getenv("VZLOM_HUMAN_TRACE") != nullptr;
    for (int m = 1; m <= 8; ++m) {
        if (only_stage != 0 && only_stage != m) continue;
        int passed = 0;
        std::string scores;
        for (int s = 1; s <= runs; ++s) {
            std::int32_t score = 0;
            passed += play_stage(static_cast<std::uint64_t>(s), m, &score);
            scores += " " + std::to_string(score);
        }
        std::printf("stage %d %s: %d of %d passed\n", m, stage_names[m], passed, runs);
        if (trace) std::printf("  scores:%s\n", scores.c_str());
        std::fflush(stdout);
    }
    if (only_stage != 0 && only_stage != 9) return;
    int won = 0;
    std::string ends;
    for (int s = 1; s <= runs; ++s) {
        const int end = play_chain(static_cast<std::uint64_t>(s));
        won += end == 9;
        ends += " " + std::to_string(end);
    }
    std::printf("chain: %d of %d won\n", won, runs);
    if (trace) std::printf("  ended at stage:%s\n", ends.c_str());
    std::fflush(stdout);
}

}  // namespace
}  // namespace vzlom::test
