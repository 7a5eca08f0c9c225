// The browser build's sound back end for AudioPlayer: SDL's own audio device with each clip
// converted once to the device's format and queued when played (the web build has no
// mixer). Browsers start audio only after a user gesture; SDL resumes its audio context on
// the first key, mouse or touch press, which is also the first moment a click can sound.
#include <SDL.h>

#include <map>
#include <vector>

#include "frontend/asset_name.hpp"
#include "frontend/audio.hpp"
#include "platform/log.hpp"

namespace vzlom {

namespace {
// One player exists at a time; its device and converted clips live here, since the
// player's members are the desktop mixer's.
struct Device {
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec spec{};
    std::map<std::string, std::vector<Uint8>> clips;  // empty: the clip has no usable sound
};
Device device;

// Queued sound beyond this is dropped rather than delayed: a click must follow its tap.
constexpr Uint32 max_queued_ms = 120;

std::vector<Uint8> converted(SDL_RWops* rw, const SDL_AudioSpec& to, Log* log, const std::string& what) {
    SDL_AudioSpec from{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &from, &buffer, &length)) {
        if (log) log->warning("cannot play " + what + ": " + SDL_GetError());
        return {};
    }
    SDL_AudioCVT cvt;
    std::vector<Uint8> out;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format, to.channels, to.freq) >= 0) {
        out.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::copy(buffer, buffer + length, out.begin());
        cvt.buf = out.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) out.clear();
        out.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length);
    }
    SDL_FreeWAV(buffer);
    return out;
}
}  // namespace

AudioPlayer::AudioPlayer(std::filesystem::path assets_dir, Log* log) : assets_dir_(std::move(assets_dir)), log_(log) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (log_) log_->info("no audio device; playing silently");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &device.spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device.id == 0) {
        if (log_) log_->info(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    SDL_PauseAudioDevice(device.id, 0);
    open_ = true;
}

AudioPlayer::~AudioPlayer() {
    if (!open_) return;
    SDL_CloseAudioDevice(device.id);
    device = Device{};
}

void AudioPlayer::play(const std::string& clip) {
    if (!open_ || clip.empty()) return;
    auto it = device.clips.find(clip);
    if (it == device.clips.end()) {
        std::vector<Uint8> pcm;
        const auto file = assets_dir_ / "sounds" / (clip + ".wav");
        std::error_code ec;
        if (!plain_asset_name(clip)) {
            if (log_) log_->warning("the sound name '" + clip + "' is not a plain name");
        } else if (std::filesystem::is_regular_file(file, ec)) {
            pcm = converted(SDL_RWFromFile(file.string().c_str(), "rb"), device.spec, log_, file.string());
        } else if (clip == "click") {
            const std::string wav = click_wav();
            pcm = converted(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), device.spec, log_, "the click");
        } else if (log_) {
            log_->info("no sound '" + clip + "' at " + file.string());
        }
        it = device.clips.emplace(clip, std::move(pcm)).first;
    }
    if (it->second.empty()) return;
    const Uint32 bytes_per_ms = static_cast<Uint32>(device.spec.freq) * device.spec.channels *
                                (SDL_AUDIO_BITSIZE(device.spec.format) / 8) / 1000;
    if (SDL_GetQueuedAudioSize(device.id) > max_queued_ms * bytes_per_ms) return;
    SDL_QueueAudio(device.id, it->second.data(), static_cast<Uint32>(it->second.size()));
}

void AudioPlayer::play_all(std::vector<std::string>& clips) {
    for (const auto& c : clips) play(c);
    clips.clear();
}

}  // namespace vzlom
