#include "frontend/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/asset_name.hpp"
#include "platform/log.hpp"

namespace vzlom {

namespace {
constexpr int sample_rate = 44100;
}  // namespace

AudioPlayer::AudioPlayer(std::filesystem::path assets_dir, Log* log) : assets_dir_(std::move(assets_dir)), log_(log) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (log_) log_->info("no audio device; playing silently");
        return;
    }
    // A small buffer keeps the click close to the tap.
    if (Mix_OpenAudio(sample_rate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (log_) log_->info(std::string("no audio device (") + Mix_GetError() + "); playing silently");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(16);
}

AudioPlayer::~AudioPlayer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
}

Mix_Chunk* AudioPlayer::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!plain_asset_name(clip)) {
        if (log_) log_->warning("the sound name '" + clip + "' is not a plain name");
        chunks_[clip] = nullptr;
        return nullptr;
    }
    const auto file = assets_dir_ / "sounds" / (clip + ".wav");
    std::error_code ec;
    // A file of the clip's name wins, so an artist can replace the built-in click.
    if (std::filesystem::is_regular_file(file, ec)) {
        c = Mix_LoadWAV(file.string().c_str());
        if (!c && log_) log_->warning("cannot play " + file.string() + ": " + Mix_GetError());
    } else if (clip == "click") {
        const std::string wav = click_wav();
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else if (log_) {
        log_->info("no sound '" + clip + "' at " + file.string());
    }
    chunks_[clip] = c;
    return c;
}

void AudioPlayer::play(const std::string& clip) {
    if (!open_ || clip.empty()) return;
    if (Mix_Chunk* c = chunk(clip)) Mix_PlayChannel(-1, c, 0);  // all channels busy: skipped
}

void AudioPlayer::play_all(std::vector<std::string>& clips) {
    for (const auto& c : clips) play(c);
    clips.clear();
}

}  // namespace vzlom
