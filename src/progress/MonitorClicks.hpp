#pragma once
// The main screen's controller: owns the player record, runs the start-up sequence, the
// terminal tap, the floating code words, the energy refill and the 30-second autosave.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/components.hpp"
#include "platform/save_file.hpp"
#include "progress/Save.hpp"

namespace vzlom {

class TutorialScript;
class Moneys;
class FineScript;

class MonitorClicks : public Component {
public:
    AudioSource* click = nullptr;        // the click sound
    TutorialScript* tt = nullptr;
    Text* ClickText1 = nullptr;          // shows the tap counter
    Moneys* mm = nullptr;
    std::vector<SceneObject*> Texts;     // the floating code words, at least 13, each with a Text
    std::int32_t index = 0;              // next floating word (0 to 12)
    std::int32_t log = 0;                // 1 while a word has just been shown
    std::int32_t clicks = 0;             // the tap counter, mirrored in saves.clicks
    Image* Energy = nullptr;             // the energy bar; its fill shows saves.energy
    // The player record. The scene configures the initial record a new player starts with
    // (koeff 1, so taps pay from the first one); loading the file replaces it whole.
    Save saves;
    SceneObject* text = nullptr;         // the energy countdown label's object
    // Intermediate values of the offline credit: the stamp in minutes and in seconds since
    // midnight, and the seconds elapsed since the stamp.
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::int32_t ks = 0;
    SceneObject* FirstPanel = nullptr;   // the first-start panel
    SceneObject* FineButton = nullptr;   // the same object as FineScript::FineButton
    FineScript* ff = nullptr;            // runs the fine countdown resumed at start-up
    std::string path = "Saves.json";     // the record's file in the data folder
    // Energy the last start credited for the time away (a fraction of the bar, what the bar
    // really gained), and how many starts credited some: the screen's note watches them.
    float away_energy = 0.0f;
    std::int32_t away_credits = 0;

    // The start-up sequence: load or create the file, hide the first-start panel, end a
    // finished tutorial, credit the time away, fill the wallet, resume a fine, start the
    // refill and the autosave.
    void on_start() override;
    // A pause writes the file (with the time stamp every write carries).
    void on_pause(bool pause) override;

    // The terminal's tap: costs 0.001 energy, counts koeff toward the next coin (20 pay one,
    // 40 or more pay two; the rest is dropped), floats a word. Does nothing on an empty bar.
    void Click();
    // The tutorial was finished before: hide its first panel, hand over every control.
    void TutorialIsEnd();

    // Shows one floating word at a random place over the screen, at most one per 0.1 s.
    Routine texts();
    // The energy refill: polls a full bar every frame; otherwise counts the period down a
    // second at a time and adds 0.1 when it ends (or as soon as something filled the bar).
    Routine fiveminutes();
    // Writes the record every 30 seconds. A failed write is logged and tried again next time,
    // so a full disk for a while does not end saving for the rest of the run.
    Routine SaveinGame();

    // At start-up: credit the time since the stamp of the last write. Arithmetic runs in
    // 64 bits and is saturated into the 32-bit fields, so a hand-edited stamp cannot overflow.
    // A stamp whose fields are no time of the calendar (hour 25, minute 60, month 13) counts
    // as no stamp at all, as on a first start (a full bar), and the log says so once.
    void credit_time_away();
    // Writes the live record to the file now, stamped with the current time; false when the
    // write failed. Every write carries the time, the autosave's too: a start after a kill
    // then credits only the time since the last write, never seconds the running refill has
    // already counted. When the shop's record changed as well, both are written as one step.
    bool write_record();
    // Writes the player record and the shop record together, as one step: after a purchase,
    // at a mission's start and at its end, so that a kill never loses coins earned or leaves
    // a price paid for nothing.
    bool save_progress();
    // The records saved together with this one; the shop joins when it is created.
    SaveGroup& save_group();
    // Sets the record's time stamp to the local time now.
    void stamp_time();

private:
    void show_countdown(std::int32_t seconds);
    SaveGroup group_;
};

}  // namespace vzlom
