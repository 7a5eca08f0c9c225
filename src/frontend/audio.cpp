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

void put_u32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}
}  // namespace

std::string AudioPlayer::click_wav() {
    // A key-press tick: a short burst of noise over a falling 1.8 kHz tone with a fast
    // exponential decay. A fixed noise seed keeps every click the same.
    const int n = sample_rate / 50;  // 20 ms
    std::string pcm;
    pcm.reserve(static_cast<std::size_t>(n) * 2);
    std::uint32_t noise = 0x9e3779b9u;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        const double tone = std::sin(2.0 * 3.14159265358979 * (1800.0 - 30000.0 * t) * t);
        const double envelope = std::exp(-t * 260.0) * std::min(1.0, static_cast<double>(i) / 40.0);
        const double v = (0.55 * tone + 0.45 * white) * envelope * 0.6;
        put_u16(pcm, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0))));
    }
    std::string wav = "RIFF";
    put_u32(wav, static_cast<std::uint32_t>(36 + pcm.size()));
    wav += "WAVEfmt ";
    put_u32(wav, 16);
    put_u16(wav, 1);  // PCM
    put_u16(wav, 1);  // mono
    put_u32(wav, sample_rate);
    put_u32(wav, sample_rate * 2);
    put_u16(wav, 2);
    put_u16(wav, 16);
    wav += "data";
    put_u32(wav, static_cast<std::uint32_t>(pcm.size()));
    wav += pcm;
    return wav;
}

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
