// The synthesised click and reward chime, in a file of their own: the player's sounds when no
// recorded ones ship.
#include "frontend/audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace vzlom {

namespace {

void put_u32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}
// A 16-bit mono PCM buffer at the player's rate as a WAV file image.
std::string wav_file(const std::string& pcm) {
    std::string wav = "RIFF";
    put_u32(wav, static_cast<std::uint32_t>(36 + pcm.size()));
    wav += "WAVEfmt ";
    put_u32(wav, 16);
    put_u16(wav, 1);  // PCM
    put_u16(wav, 1);  // mono
    put_u32(wav, AudioPlayer::sample_rate);
    put_u32(wav, AudioPlayer::sample_rate * 2);
    put_u16(wav, 2);
    put_u16(wav, 16);
    wav += "data";
    put_u32(wav, static_cast<std::uint32_t>(pcm.size()));
    wav += pcm;
    return wav;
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
    return wav_file(pcm);
}

std::string AudioPlayer::reward_wav() {
    // Three rising notes (a major chord broken upward, 90 ms each) with soft attacks and
    // tails: short and bright enough to mark a reward, quiet beside the click.
    constexpr double notes[3] = {523.25, 659.25, 783.99};
    const int each = sample_rate * 9 / 100;
    std::string pcm;
    pcm.reserve(static_cast<std::size_t>(each) * 3 * 2 + static_cast<std::size_t>(each) * 2);
    const int n = each * 4;  // the last note rings on
    for (int i = 0; i < n; ++i) {
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            const int from = each * k;
            if (i < from) continue;
            const double t = static_cast<double>(i - from) / sample_rate;
            const double envelope = std::min(1.0, t * 200.0) * std::exp(-t * (k == 2 ? 7.0 : 14.0));
            v += std::sin(2.0 * 3.14159265358979 * notes[k] * t) * envelope;
        }
        put_u16(pcm, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v * 0.22, -1.0, 1.0) * 32767.0))));
    }
    return wav_file(pcm);
}

}  // namespace vzlom
