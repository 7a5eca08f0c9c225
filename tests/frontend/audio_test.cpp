#include "frontend/audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/log.hpp"

namespace vzlom {
namespace {

TEST(Audio, TheClickIsATwentyMillisecondBlip) {
    const std::string wav = AudioPlayer::click_wav();
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    std::uint32_t data_bytes = 0;
    std::memcpy(&data_bytes, wav.data() + 40, 4);
    EXPECT_EQ(data_bytes, 44100u / 50u * 2u);  // 20 ms of 16-bit mono
    EXPECT_EQ(wav.size(), 44u + data_bytes);
    int peak = 0;
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
        std::int16_t v = 0;
        std::memcpy(&v, wav.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    EXPECT_GT(peak, 5000);   // audible
    EXPECT_LT(peak, 32767);  // not clipped
}

TEST(Audio, TheRewardChimeIsThreeAudibleUnclippedNotes) {
    const std::string wav = AudioPlayer::reward_wav();
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    std::uint32_t data_bytes = 0;
    std::memcpy(&data_bytes, wav.data() + 40, 4);
    EXPECT_EQ(data_bytes, 44100u * 9u / 100u * 4u * 2u);  // three 90 ms notes and a ring
    EXPECT_EQ(wav.size(), 44u + data_bytes);
    // Each note starts louder than the silence before it ends: the chime is heard in steps.
    auto peak = [&wav](std::size_t from_sample, std::size_t samples) {
        int p = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            std::int16_t v = 0;
            std::memcpy(&v, wav.data() + 44 + 2 * (from_sample + i), 2);
            p = std::max(p, std::abs(static_cast<int>(v)));
        }
        return p;
    };
    const std::size_t note = 44100 * 9 / 100;
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(peak(k * note, note), 3000) << "note " << k;
        EXPECT_LT(peak(k * note, note), 32767) << "note " << k;
    }
}

TEST(Audio, WithoutADeviceTheGameGoesOnSilently) {
    Log log;
    log.set_echo(false);
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    AudioPlayer player("/nonexistent", &log);
    EXPECT_FALSE(player.available());
    std::vector<std::string> clips{"click", "click"};
    player.play_all(clips, 0);
    EXPECT_TRUE(clips.empty());
    EXPECT_FALSE(player.device_open());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::info);
}

TEST(Audio, PlaysTheClickAndSkipsUnknownOrUnsafeClips) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Log log;
        log.set_echo(false);
        AudioPlayer player("/nonexistent", &log);
        ASSERT_TRUE(player.available());
        std::vector<std::string> clips{"click", "no_such_clip", "../../secret"};
        player.play_all(clips, 0);
        EXPECT_TRUE(clips.empty());
        bool warned_unsafe = false;
        for (const auto& l : log.lines()) warned_unsafe |= l.level == LogLevel::warning && l.text.find("secret") != std::string::npos;
        EXPECT_TRUE(warned_unsafe);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An open device keeps SDL's audio thread waking in silence: it opens with a sound and
// closes once the sound has ended and the quiet time has passed, and a later sound opens
// it again. Times are handed in, so nothing here waits.
TEST(Audio, TheDeviceOpensForASoundAndClosesAfterAQuietWhile) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Log log;
        log.set_echo(false);
        AudioPlayer player("/nonexistent", &log);
        EXPECT_FALSE(player.device_open());
        EXPECT_EQ(player.close_if_quiet(0), -1);

        const Ticks t0 = 5 * ticks_per_second;
        player.play("click", t0);
        ASSERT_TRUE(player.device_open());
        const Ticks click = ticks_per_second / 50;
        // Still open right after the click and until the quiet time after its end.
        const Ticks due = player.close_if_quiet(t0);
        EXPECT_EQ(due, t0 + click + AudioPlayer::quiet_time);
        EXPECT_EQ(player.close_if_quiet(due - 1), due);
        EXPECT_TRUE(player.device_open());
        // A second click during the first one's quiet time moves the closing on.
        player.play("click", t0 + ticks_per_second);
        const Ticks later = player.close_if_quiet(t0 + ticks_per_second);
        EXPECT_GT(later, due);
        EXPECT_EQ(player.close_if_quiet(later), -1);
        EXPECT_FALSE(player.device_open());
        // Unknown clips open nothing.
        player.play("no_such_clip", later);
        EXPECT_FALSE(player.device_open());
        player.play("click", later + 1);
        EXPECT_TRUE(player.device_open());
        EXPECT_TRUE(player.available());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace vzlom
