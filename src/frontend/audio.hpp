#pragma once
// Plays the sounds the game asks for. The "click" of the terminal is made here in code (a
// 20 ms blip), so the game clicks even with no sound files; other clips come from
// assets/sounds/NAME.wav when present. With no sound card the game goes on silently.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace vzlom {

class Log;

class AudioPlayer {
public:
    // Opens the audio device (SDL's audio subsystem must be initialised, or it fails here
    // and the player stays silent, saying so once in the log).
    AudioPlayer(std::filesystem::path assets_dir, Log* log);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool available() const { return open_; }
    // Plays each named clip once and empties the list (Services::sounds_to_play).
    void play_all(std::vector<std::string>& clips);
    void play(const std::string& clip);

    // The synthesised click as a WAV file image (16-bit mono), for the mixer and for tests.
    static std::string click_wav();

private:
    Mix_Chunk* chunk(const std::string& clip);

    std::filesystem::path assets_dir_;
    Log* log_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip has no usable file
};

}  // namespace vzlom
