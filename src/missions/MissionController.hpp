#pragma once
// What the seven timed missions (Game2 .. Game8) share: the price and energy taken at the
// start, the end of an attempt (chain check, verdict, payment or fine, end panel), the close
// and the way back. Each member adds its own play objects, start steps and verdict table.
#include <cstdint>
#include <string>
#include <vector>

#include "missions/MissionTable.hpp"
#include "platform/components.hpp"

namespace vzlom {

class FineScript;
class Game9;
class MonitorClicks;
class Moneys;

// What the last end of an attempt decided, kept for the end report's screen: the score (the
// elapsed seconds for code typing), the coins credited (power bonus included) and the
// reputation. Nothing of the game reads it.
struct AttemptReport {
    bool valid = false;
    VerdictBand band = VerdictBand::very_bad;
    std::int32_t score = 0;
    std::int32_t coins = 0;
    std::int32_t reputation = 0;
    bool timed_out = false;  // code typing only: the time-out ending
};

// The scene wires every reference below; a missing one stops the game with its name. The
// final mission, a stage's mini-game logic and a single play object may be absent (a rig plays
// a mission alone; the scene warns when a screen lacks its game), and are skipped then.
class MissionController : public Component {
public:
    FineScript* ff = nullptr;          // the fine period
    Game9* g9 = nullptr;               // the final mission: chain flag `counter` and its panels
    MonitorClicks* ee = nullptr;       // the player record `saves` and the energy bar
    Moneys* ss = nullptr;              // the wallet and its labels
    SceneObject* Counter = nullptr;    // the clock label's object (clock members only)
    SceneObject* StartPanel = nullptr;
    SceneObject* EndPanel = nullptr;
    SceneObject* ClickPanel = nullptr; // the mission area that hosts the mission screens
    SceneObject* PointText = nullptr;  // the running points label's object
    SceneObject* VzlomPanel = nullptr; // the mission list
    SceneObject* CountPanel = nullptr; // holds the clock and the points during play
    std::int32_t counter = 0;          // seconds shown on the clock (clock members only)
    std::int32_t PointCounter = 0;     // the attempt's score; the mini-game logic adds to it
    std::int32_t k = 0;                // declared for the scene; nothing reads it
    std::int32_t NMoney = 0;           // the mission's price in coins, taken by StartGame
    std::int32_t NPower = 0;           // the power requirement as the scene sets it; the launcher checks its own copy
    std::vector<Text*> EndText;        // end panel lines: 0 verdict, 1 coins, 2 reputation, 3 points
    AttemptReport report;              // the last end of an attempt, for the end report
    // The mission's row of the mission table, which grades it and gates the chain; the scene
    // sets it (unset: the shipped row of its stage).
    const mission_table::Mission* row = nullptr;

    // The start button (and the final mission's stage transitions): takes the price with no
    // balance check and 0.1 energy with no lower bound, then the member's own start steps.
    void StartGame();
    // The start panel's back button: back to the list, nothing spent.
    void Back();
    // The end panel's close button: starts a pending fine and hides the mission. When the
    // final mission's chain stopped at this stage, it closes the final mission too, so the
    // chain flag never outlives its screens.
    void StopGame();

    // The mission's root object (`game2` .. `game8`).
    virtual SceneObject* root() const = 0;
    // The stage this mission plays in the final mission (2 .. 8).
    virtual std::int32_t stage() const = 0;
    // The final mission moves on from this stage to the next: hides and stops exactly what
    // this stage's row of the transition table names, and no more (the last stage has none).
    virtual void leave_stage() {}
    // The verdict of a score, by the mission's row.
    Verdict grade(std::int32_t p) const { return mission().grade(p); }
    // Whether a score lets the final mission's chain go on.
    bool gate_passed(std::int32_t p) const { return mission().gate_passed(p); }
    // The row that grades this mission.
    const mission_table::Mission& mission() const { return row ? *row : mission_table::mission(stage()); }

    // The final mission closes: hides whatever of this mission a chain left on screen (play
    // objects, panels, the root) and stops its routines, so the next opening starts clean.
    virtual void clear_screen();

protected:
    // The member's own steps of StartGame, after the common ones.
    virtual void own_start() = 0;
    // Hides the play objects (and stops their routines) at the end of an attempt.
    virtual void hide_play_objects() = 0;
    // Hides the count panel at the end (the clock members also hide the clock).
    virtual void hide_count();
    // Last step of the end: the clock members stop their clock.
    virtual void stop_own_routines() {}
    // A passed stage that skips its own end panel and payment (Game6, Game7).
    virtual bool pass_skips_end() const { return false; }
    // The last stage: a win is the final success instead of a transition (Game8).
    virtual bool final_stage() const { return false; }

    // The end-of-attempt procedure: chain check, verdict, payment or fine, end lines.
    void end_attempt();
    // Whether this attempt already ended (a logic-ended member is ended once per attempt).
    bool attempt_ended() const { return ended_; }

private:
    // The final mission's last stage was won: its end panel, the finish mark and 20000 coins.
    void final_success();
    bool ended_ = false;
};

// The price of an attempt, taken by every start button with no balance check: the coins
// (saturating) and 0.1 energy with no lower bound, shown and on disk before play begins.
void pay_for_attempt(Moneys& wallet, MonitorClicks& player, std::int32_t price);

// What every end of an attempt pays for its verdict, typing and the timed missions alike: the
// fine a very bad verdict sets, the verdict's coins with the power bonus (saturating) and its
// reputation, into the wallet and the record. Returns the coins credited.
std::int32_t pay_verdict(Moneys& wallet, MonitorClicks& player, const Verdict& v);

// The coins of p / divisor, truncated toward zero (scores of Game2 and Game3 can be negative).
constexpr std::int32_t share(std::int32_t p, std::int32_t divisor) { return p / divisor; }
// p times a factor, held at the 32-bit limits (Game7's score carries over between attempts).
std::int32_t times(std::int32_t p, std::int32_t factor);

}  // namespace vzlom
