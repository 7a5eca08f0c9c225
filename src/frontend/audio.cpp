/*
 * Plays short clips as 16-bit mono through SDL's audio queue. play() takes the clip's decoded
 * samples from a cache filled on first use, opens the device if it is closed, and queues the clip
 * mixed with whatever is still sounding. queued_ mirrors the block last handed to SDL, so the
 * unplayed part can be rebuilt from it. close_if_quiet() has to be called with the same clock as
 * play() for the device to be released after a silence.
 */
#include "frontend/audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frontend/asset_name.hpp"
#include "platform/log.hpp"

namespace vzlom {

// SDL's audio subsystem has to be initialised before this runs: the check is made here once, and
// without it play() does nothing.
AudioPlayer::AudioPlayer(std::filesystem::path assets_dir, Log* log) : assets_dir_(std::move(assets_dir)), log_(log) {
    usable_ = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!usable_ && log_) log_->info("no audio device; playing silently");
}

AudioPlayer::~AudioPlayer() { close_device(); }

bool AudioPlayer::open_device() {
    SDL_AudioSpec want{};
    want.freq = sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // a small buffer keeps the click close to the tap
    // No changes allowed: SDL converts our format to the device's own.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        // One failed opening silences the player: play() returns early from then on instead of
        // trying the device at every sound.
        usable_ = false;
        if (log_) log_->info(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    queued_.clear();
    // SDL opens a device paused; without this call queued samples would never be heard.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioPlayer::close_device() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    queued_.clear();
}

const std::vector<std::int16_t>& AudioPlayer::samples(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    // The entry is made before loading, so a clip that fails stays cached as empty: it is logged
    // once and not read again.
    std::vector<std::int16_t>& out = clips_[clip];
    if (!plain_asset_name(clip)) {
        if (log_) log_->warning("the sound name '" + clip + "' is not a plain name");
        return out;
    }
    const auto file = assets_dir_ / "sounds" / (clip + ".wav");
    std::error_code ec;
    SDL_RWops* rw = nullptr;
    std::string built_in;
    // A file of the clip's name wins, so an artist can replace the built-in click.
    if (std::filesystem::is_regular_file(file, ec)) {
        rw = SDL_RWFromFile(file.string().c_str(), "rb");
    } else if (clip == "click" || clip == "reward") {
        built_in = clip == "click" ? click_wav() : reward_wav();
        rw = SDL_RWFromConstMem(built_in.data(), static_cast<int>(built_in.size()));
    } else {
        if (log_) log_->info("no sound '" + clip + "' at " + file.string());
        return out;
    }
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 makes SDL close rw, even when loading fails. built_in is declared outside the branch
    // because rw reads its bytes without copying them.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &data, &bytes)) {
        if (log_) log_->warning("cannot play " + file.string() + ": " + SDL_GetError());
        return out;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, sample_rate) < 0) {
        if (log_) log_->warning("cannot play " + file.string() + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return out;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input.
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
    if (bytes > 0) std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        if (log_) log_->warning("cannot play " + file.string() + ": " + SDL_GetError());
        return out;
    }
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    out.resize(converted / 2);
    if (!out.empty()) std::memcpy(out.data(), buffer.data(), out.size() * 2);
    return out;
}

void AudioPlayer::play(const std::string& clip, Ticks now) {
    if (!usable_ || clip.empty()) return;
    const std::vector<std::int16_t>& pcm = samples(clip);
    if (pcm.empty()) return;
    if (device_ == 0 && !open_device()) return;
    // A sound that starts while another still plays is mixed into the other's queued tail:
    // the audio thread is held off while the tail is taken back, so no sample is lost.
    SDL_LockAudioDevice(device_);
    // SDL counts bytes, two per sample. With 1000 samples in queued_ and 600 bytes unplayed, left
    // is 300 and mix starts as the last 300; a 500-sample clip then extends it to 500 with silence
    // before adding.
    const std::size_t left = std::min<std::size_t>(SDL_GetQueuedAudioSize(device_) / 2, queued_.size());
    std::vector<std::int16_t> mix(queued_.end() - static_cast<std::ptrdiff_t>(left), queued_.end());
    SDL_ClearQueuedAudio(device_);
    if (mix.size() < pcm.size()) mix.resize(pcm.size(), 0);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Summed as int and clamped, so 30000 + 10000 gives 32767 rather than wrapping to a
        // negative sample.
        mix[i] = static_cast<std::int16_t>(std::clamp(static_cast<int>(mix[i]) + pcm[i], -32768, 32767));
    }
    const int failed = SDL_QueueAudio(device_, mix.data(), static_cast<Uint32>(mix.size() * 2));
    SDL_UnlockAudioDevice(device_);
    if (failed != 0) return;
    queued_ = std::move(mix);
    // Set afresh, not added to, because the mix already contains the old tail.
    sounding_until_ = now + static_cast<Ticks>(queued_.size()) * ticks_per_second / sample_rate;
}

void AudioPlayer::play_all(std::vector<std::string>& clips, Ticks now) {
    for (const auto& c : clips) play(c, now);
    clips.clear();
}

// Returns the time at which to ask again, or -1 when no device is open. A sound played meanwhile
// moves that time later.
Ticks AudioPlayer::close_if_quiet(Ticks now) {
    if (device_ == 0) return -1;
    const Ticks due = sounding_until_ + quiet_time;
    if (now < due) return due;
    close_device();
    return -1;
}

}  // namespace vzlom
