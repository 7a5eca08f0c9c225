#pragma once
// Plays the sounds the game asks for through SDL's own audio queue. The "click" of the
// terminal is made here in code (a 20 ms blip), so the game clicks even with no sound
// files; other clips come from assets/sounds/NAME.wav when present. With no sound card the
// game goes on silently.
//
// The device is opened when a sound plays and closed once nothing has sounded for
// `quiet_time`: an open device keeps SDL's audio thread waking dozens of times a second
// even in silence, and a clicker spends most of its life in silence.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/routine.hpp"

namespace vzlom {

class Log;

class AudioPlayer {
public:
    static constexpr int sample_rate = 44100;
    // Silence after the last sound ended before the device is closed.
    static constexpr Ticks quiet_time = 3 * ticks_per_second;

    // SDL's audio subsystem must be initialised for any sound; without it the player stays
    // silent, saying so once in the log. No device is opened here.
    AudioPlayer(std::filesystem::path assets_dir, Log* log);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Sound can be played (the subsystem is up and no device refused to open).
    bool available() const { return usable_; }
    bool device_open() const { return device_ != 0; }

    // Plays each named clip once and empties the list (Services::sounds_to_play). `now`:
    // the steady clock, in nanoseconds.
    void play_all(std::vector<std::string>& clips, Ticks now);
    void play(const std::string& clip, Ticks now);
    // Closes the device once it has been quiet long enough. Returns the steady-clock time
    // at which to call again, or -1 while no device is open.
    Ticks close_if_quiet(Ticks now);

    // The synthesised click as a WAV file image (16-bit mono), for the player and for tests.
    static std::string click_wav();
    // The synthesised reward chime ("reward"), likewise.
    static std::string reward_wav();

private:
    // A clip as the device takes it: signed 16-bit mono samples at sample_rate; empty when
    // the clip has no usable file.
    const std::vector<std::int16_t>& samples(const std::string& clip);
    bool open_device();
    void close_device();

    std::filesystem::path assets_dir_;
    Log* log_;
    bool usable_ = false;
    std::uint32_t device_ = 0;
    // What was queued since the queue last ran dry: the tail still queued is its end, into
    // which a new sound is mixed rather than queued after it.
    std::vector<std::int16_t> queued_;
    Ticks sounding_until_ = 0;  // steady time at which the last queued sample has played
    std::map<std::string, std::vector<std::int16_t>> clips_;
};

}  // namespace vzlom
