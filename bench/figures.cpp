// The figures that are a function: a frame of a running mission against the floor's
// redraw-every-frame loop, headless game seconds per CPU second, and one autosave.
// Run by bench/run with the offscreen video driver and SDL_FRAMEBUFFER_ACCELERATION=0.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "bench/bench_common.hpp"
#include "frontend/render_settings.hpp"
#include "frontend/renderer.hpp"
#include "platform/files.hpp"
#include "platform/save_file.hpp"
#include "progress/MonitorClicks.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom::bench {
namespace {

constexpr double frame_seconds = 1.0 / 60.0;
// A mission attempt lasts 65 seconds; restart it a little after it ended.
constexpr long frames_per_attempt = 66 * 60;

// The same window and renderer the game and the floor open.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Window() {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        window = SDL_CreateWindow("Vzlom bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (renderer) SDL_RenderSetLogicalSize(renderer, 1280, 720);
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
};

// The floor's frame: clear, one line of text, present.
void BM_FloorRedrawFrame(benchmark::State& state) {
    Window w;
    if (!w.renderer || TTF_Init() != 0) {
        state.SkipWithError("no window");
        return;
    }
    TTF_Font* font = TTF_OpenFont(find_fonts(RenderSettings{}).regular.string().c_str(), 24);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Vzlom: the floor", SDL_Color{57, 255, 20, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(w.renderer, line);
    const SDL_Rect at{40, 40, line->w, line->h};
    SDL_FreeSurface(line);
    for (auto _ : state) {
        w.pump();
        SDL_SetRenderDrawColor(w.renderer, 8, 12, 10, 255);
        SDL_RenderClear(w.renderer);
        SDL_RenderCopy(w.renderer, text, nullptr, &at);
        SDL_RenderPresent(w.renderer);
    }
    SDL_DestroyTexture(text);
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_FloorRedrawFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// One frame of the falling-item catcher as the window runs it: the game's frame, then a
// redraw because things moved.
void BM_MissionFrame(benchmark::State& state) {
    ScratchData data;
    auto h = started_harness(data.path());
    Window w;
    if (!w.renderer) {
        state.SkipWithError("no window");
        return;
    }
    SceneRenderer drawer(w.renderer, RenderSettings{h->options().assets_dir, {}, {}}, &h->services().log);
    start_catcher(*h);
    long frames = 0;
    long drawn = 0;
    long whole = 0;
    double repainted = 0;
    double t_frame = 0, t_draw = 0, t_present = 0;
    auto now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    for (auto _ : state) {
        w.pump();
        double t0 = now();
        h->frame();
        double t1 = now();
        t_frame += t1 - t0;
        if (h->scene().dirty()) {
            drawer.draw(h->scene());
            double t2 = now();
            SDL_RenderPresent(w.renderer);
            double t3 = now();
            t_draw += t2 - t1;
            t_present += t3 - t2;
            h->scene().clear_dirty();
            ++drawn;
            const long px = drawer.last_repainted_pixels();
            if (px < 0) ++whole;
            repainted += px < 0 ? 1280.0 * 720.0 : static_cast<double>(px);
        }
        if (++frames % frames_per_attempt == 0) {
            state.PauseTiming();
            stop_catcher(*h);
            start_catcher(*h);
            state.ResumeTiming();
        }
    }
    state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(frames ? frames : 1);
    state.counters["us_frame"] = t_frame * 1e6 / static_cast<double>(frames ? frames : 1);
    state.counters["us_draw"] = t_draw * 1e6 / static_cast<double>(frames ? frames : 1);
    state.counters["us_present"] = t_present * 1e6 / static_cast<double>(frames ? frames : 1);
    state.counters["whole_share"] = static_cast<double>(whole) / static_cast<double>(drawn ? drawn : 1);
    state.counters["screen_share"] = repainted / (1280.0 * 720.0) / static_cast<double>(drawn ? drawn : 1);
}
BENCHMARK(BM_MissionFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Headless play: a minute of game time per iteration on the main screen.
void BM_HeadlessMainScreen(benchmark::State& state) {
    ScratchData data(0.5f);  // the refill countdown runs, as it does for most of a session
    auto h = started_harness(data.path());
    for (auto _ : state) h->advance(60.0);
    state.counters["game_s_per_cpu_s"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessMainScreen)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Headless play during the catcher: ten seconds of game time per iteration.
void BM_HeadlessMission(benchmark::State& state) {
    ScratchData data;
    auto h = started_harness(data.path());
    start_catcher(*h);
    long frames = 0;
    for (auto _ : state) {
        h->advance(10.0);
        frames += 600;
        if (frames >= frames_per_attempt) {
            frames = 0;
            stop_catcher(*h);
            start_catcher(*h);
        }
    }
    state.counters["game_s_per_cpu_s"] = benchmark::Counter(10.0 * static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessMission)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One autosave of the player record and of the shop record; argument 1: with fsync.
void BM_AutosavePlayer(benchmark::State& state) {
    ScratchData data;
    auto h = started_harness(data.path());
    h->services().files.set_sync(state.range(0) != 0);
    auto& main = h->get<MonitorClicks>();
    for (auto _ : state) benchmark::DoNotOptimize(main.write_record());
}
BENCHMARK(BM_AutosavePlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AutosaveShop(benchmark::State& state) {
    ScratchData data;
    auto h = started_harness(data.path());
    h->services().files.set_sync(state.range(0) != 0);
    auto& shop = h->get<Buyaccessories>();
    for (auto _ : state) benchmark::DoNotOptimize(shop.write_record());
}
BENCHMARK(BM_AutosaveShop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The autosave's floor: a bare program's two atomic writes of the same text under the same
// names (the record and its mirror), each a temporary file created, written, fsynced (with
// argument 1), closed and renamed over the target, the folder then fsynced; none of the
// game's checks around them. Argument 2: 0 the player's record, 1 the shop's.
bool bare_atomic_write(const std::filesystem::path& dir, const std::string& name, const std::string& text, bool sync) {
    const std::string target = (dir / name).string(), tmp = target + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (sync) ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (ok && sync) {
        const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = d >= 0 && ::fsync(d) == 0;
        if (d >= 0) ::close(d);
    }
    return ok;
}

void BM_AutosaveFloor(benchmark::State& state) {
    ScratchData data;
    auto h = started_harness(data.path());
    const bool shop = state.range(1) != 0;
    const std::string name = shop ? h->get<Buyaccessories>().path : h->get<MonitorClicks>().path;
    if (shop) h->get<Buyaccessories>().write_record();
    else h->get<MonitorClicks>().write_record();
    const std::string text = h->services().files.read(name).value_or(std::string());
    const std::string mirror = backup_name(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_atomic_write(data.path(), name, text, state.range(0) != 0) &&
                                 bare_atomic_write(data.path(), mirror, text, state.range(0) != 0));
    }
}
BENCHMARK(BM_AutosaveFloor)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vzlom::bench

BENCHMARK_MAIN();
