/*
 * Runs the game's scene with no window, on simulated ad networks and a clock that follows game
 * time. The constructor settles the folders, then creates the log, networks, clock and services,
 * and only then the scene that uses them. After start(), callers step time with frame() or
 * advance() and send input through taps, pointers or fingers. A restart the game asks for is only
 * flagged in the services; it is carried out between calls, replacing the scene while the services
 * and networks stay. References into the old scene are invalid after that.
 */
#include "app/harness.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/pointer_reach.hpp"
#include "frontend/desktop_transfer.hpp"
#include "platform/components.hpp"
#include "platform/files.hpp"
#include "platform/prefs.hpp"
#include "platform/random.hpp"
#include "platform/service_set.hpp"
#include "platform/services.hpp"

namespace vzlom {

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. For 1970-01-01 this gives year 1969, era 4, year of era 369, day
    // of year 306 and day of era 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The -3 wraps when added to an unsigned month, and the sum wraps back to the right value:
    // March becomes 0, January 10.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates toward zero, so negative day numbers are shifted first to land in the era
    // below; the day of era then stays within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: January and February go back to the following calendar year.
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

LocalTime add_seconds(LocalTime t, std::int64_t seconds) {
    // Month and day are clamped to keep the calendar arithmetic in range, not checked against the
    // month's length: 30 February 2023 carries over to 2 March. Hours, minutes and seconds are not
    // clamped, and any excess carries into the day.
    const std::int64_t days = days_from_civil(t.year, static_cast<unsigned>(std::clamp(t.month, 1, 12)),
                                              static_cast<unsigned>(std::clamp(t.day, 1, 31)));
    std::int64_t s = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second + seconds;
    // Rounds down for times before 1970 too, so the rest is never negative: -1 second is day -1
    // with 86399 left, 23:59:59 on 31 December 1969.
    std::int64_t day = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    std::int64_t rest = s - day * 86400;
    LocalTime out;
    civil_from_days(day, out.year, out.month, out.day);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

namespace {
// A folder counts as assets when it has a Languages subfolder. Errors such as a missing path read
// as no.
bool holds_assets(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir / "Languages", ec);
}

// Whether `path` lies inside `folder` (both made absolute, links resolved).
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const auto f = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    const auto rel = p.lexically_relative(f);
    // Compares whole path components, so /b/build2 is not inside /b/build as a text prefix test
    // would claim. The folder itself gives "." and counts as inside.
    return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

// The first match wins: assets beside the program, then ../share/vzlom/assets, then the install
// folder, then the source tree. A program at /usr/bin/vzlom thus finds /usr/share/vzlom/assets. An
// empty result means none was found.
std::filesystem::path find_assets_dir(const AssetSearch& search) {
    std::error_code ec;
    if (!search.program.empty()) {
        const auto here = search.program.parent_path();
        for (const auto& candidate : {here / "assets", here / ".." / "share" / "vzlom" / "assets"}) {
            if (holds_assets(candidate)) return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    if (holds_assets(search.install_dir)) return search.install_dir;
    // The source tree serves only a program run from its build folder, so a copy moved elsewhere
    // does not quietly depend on it.
    if (inside(search.program, search.build_dir) && holds_assets(search.source_dir)) return search.source_dir;
    return {};
}

AssetSearch asset_search() {
    AssetSearch search;
    std::error_code ec;
    // This link is Linux's path to the running program. If it cannot be read, program stays empty
    // and only the install folder can still match.
    search.program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) search.program.clear();
#ifdef VZLOM_INSTALL_ASSETS_DIR
    search.install_dir = VZLOM_INSTALL_ASSETS_DIR;
#endif
#if defined(VZLOM_BUILD_DIR) && defined(VZLOM_SOURCE_ASSETS_DIR)
    search.build_dir = VZLOM_BUILD_DIR;
    search.source_dir = VZLOM_SOURCE_ASSETS_DIR;
#endif
    return search;
}

std::filesystem::path default_assets_dir() { return find_assets_dir(asset_search()); }

namespace {
// A new folder of its own under the system's temporary folder: two harnesses of one
// process, or of two test runs at once, never share saves.
std::filesystem::path make_temp_folder() {
    std::string name = (std::filesystem::temp_directory_path() / "vzlom-harness-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string's own buffer, so name holds the real path
    // afterwards.
    if (!::mkdtemp(name.data())) {
        throw std::runtime_error("cannot make a temporary data folder: " + std::string(std::strerror(errno)));
    }
    return name;
}
}  // namespace

// The harness's local clock: the start time plus the game time that has passed since.
class HarnessClock : public LocalClock {
public:
    // Takes the address of the harness's scene pointer, not the scene, so the clock follows a
    // rebuilt scene by itself and reads zero game seconds while there is none.
    HarnessClock(LocalTime start, const Scene* const* scene) : base_(start), scene_(scene) {}
    LocalTime now() const override {
        const double t = (*scene_) ? (*scene_)->now_seconds() : 0.0;
        // Only whole seconds count: a start of 10:00:00 set at game second 2.0 reads 10:00:03 at
        // 5.7.
        return add_seconds(base_, static_cast<std::int64_t>(std::floor(t - base_game_)));
    }
    void set(LocalTime t) {
        // The new time and the game second it was set at must change together, or time already
        // played would be added again.
        base_ = t;
        base_game_ = (*scene_) ? (*scene_)->now_seconds() : 0.0;
    }

private:
    LocalTime base_;
    double base_game_ = 0.0;
    const Scene* const* scene_;
};

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.assets_dir.empty()) options_.assets_dir = default_assets_dir();
    // Checked before a temporary folder is made, so this failure leaves nothing on disk.
    if (options_.assets_dir.empty()) {
        throw std::runtime_error("no assets folder beside the program or in its install prefix: set "
                                 "HarnessOptions::assets_dir");
    }
    if (options_.data_dir.empty()) {
        options_.data_dir = make_temp_folder();
        // Only a folder made here is recorded for removal; one named by the caller is kept. The
        // record is a member, so the folder also goes if a later step of the constructor throws.
        owned_data_dir_.path = options_.data_dir;
    }
    std::error_code ec;
    std::filesystem::create_directories(options_.data_dir, ec);

    log_ = std::make_unique<Log>();
    log_->set_echo(options_.echo_log);
    primary_ = std::make_unique<SimulatedPrimaryAds>();
    second_ = std::make_unique<SimulatedSecondAds>();
    clock_ = std::make_unique<HarnessClock>(options_.now, &scene_ptr_);
    service_set_ = std::make_unique<ServiceSet>(
        *log_, *clock_, *primary_, *second_,
        ServiceSettings{options_.data_dir, options_.assets_dir, options_.seed, options_.platform,
                        options_.system_language});
    const std::filesystem::path transfer = options_.transfer_dir.empty() ? options_.data_dir / "transfer"
                                                                          : options_.transfer_dir;
    // The stamp is taken from the harness clock at each call, so it follows the simulated date and
    // not the machine's.
    transfer_ = std::make_unique<FolderTransferPort>(transfer, [this] { return file_stamp(clock_->now()); });
    service_set_->services().transfer = transfer_.get();
    build();
}

void Harness::build() {
    scene_ = std::make_unique<Scene>(service_set_->services());
    scene_ptr_ = scene_.get();
    // The hooks object stays (callers hold it); the new scene fills it afresh.
    if (keys_) *keys_ = KeyboardHooks{};
    else keys_ = std::make_unique<KeyboardHooks>();
    build_scene(*scene_, options_.scene, keys_.get());
    scene_->set_canvas({CanvasSize::width_for(static_cast<float>(options_.screen.w), static_cast<float>(options_.screen.h)),
                        options_.safe_insets});
    primary_->attach(*scene_);
    second_->attach(*scene_);
}

void Harness::restart() {
    // The time is read while the old scene still exists and set again once the new one does, which
    // ties it to the new scene's game seconds. The flag is cleared first so the restart does not
    // repeat.
    const LocalTime now = clock_->now();
    services().restart_wanted = false;
    scene_.reset();  // components go before the keys and the services they use
    scene_ptr_ = nullptr;
    build();
    clock_->set(now);
    scene_->start();
}

void Harness::restart_if_wanted() {
    if (services().restart_wanted) restart();
}

Harness::~Harness() {
    // The scene goes before the members it uses are destroyed, whatever their order of
    // declaration.
    scene_.reset();
    scene_ptr_ = nullptr;
}

Harness::OwnedFolder::~OwnedFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void Harness::throw_missing(const char* type, std::size_t i) {
    throw std::out_of_range(std::string("the scene has no component ") + type + " number " + std::to_string(i));
}

void Harness::start() { scene_->start(); }

void Harness::frame() {
    // A restart flagged during the previous frame happens here, before time moves. Sounds are
    // cleared at the end, including those queued by taps since the last frame, so look at them
    // before the next call.
    restart_if_wanted();
    scene_->frame(seconds_to_ticks(1.0 / 60.0));
    service_set_->services().sounds_to_play.clear();
}

void Harness::advance(double seconds) {
    // Rounds to the nearest frame: 0.5 seconds is 30 frames, 0.01 is one, and 0.008 is none.
    const auto frames = static_cast<long long>(std::llround(seconds * 60.0));
    for (long long i = 0; i < frames; ++i) frame();
}

void Harness::pause() { scene_->set_paused(true); }
void Harness::resume() { scene_->set_paused(false); }
void Harness::set_now(LocalTime t) { clock_->set(t); }
void Harness::tap(SceneObject& object) {
    // Clicks the object directly, with no test of whether a pointer could reach it; touch() makes
    // that test. The object may be gone on return if the click led to a restart.
    scene_->click(object);
    restart_if_wanted();
}

Vec2 Harness::pointer_point(const SceneObject& object) const { return vzlom::pointer_point(*scene_, object); }
std::string Harness::pointer_blocked(const SceneObject& object) const {
    return vzlom::pointer_blocked(*scene_, object);
}

void Harness::touch(SceneObject& object) {
    Vec2 p;
    // The same call that looks for an obstacle supplies the point to press, so the test and the
    // touch agree on the place.
    if (const std::string why = vzlom::pointer_blocked(*scene_, object, &p); !why.empty()) {
        throw std::runtime_error(object.path() + " cannot be touched: " + why);
    }
    pointer_down(p.x, p.y);
    pointer_up(p.x, p.y);
}

void Harness::pointer_down(float x, float y) { scene_->pointer_down({x, y}, touch_input()); }
void Harness::pointer_move(float x, float y) { scene_->pointer_move({x, y}, touch_input()); }
void Harness::pointer_up(float x, float y) {
    scene_->pointer_up({x, y}, touch_input());
    restart_if_wanted();
}

void Harness::finger_down(std::int64_t id, float x, float y) { scene_->finger_down(id, {x, y}, touch_input()); }
void Harness::finger_move(std::int64_t id, float x, float y) { scene_->finger_move(id, {x, y}, touch_input()); }
// Unlike pointer_up, this leaves a wanted restart to the next frame() or tap.
void Harness::finger_up(std::int64_t id, float x, float y) { scene_->finger_up(id, {x, y}, touch_input()); }

std::vector<LogLine> Harness::log() const { return log_->lines(); }
SimulatedPrimaryAds& Harness::primary_ads() { return *primary_; }
SimulatedSecondAds& Harness::second_ads() { return *second_; }
Scene& Harness::scene() { return *scene_; }
Services& Harness::services() { return service_set_->services(); }
SceneObject* Harness::find(const std::string& path) { return scene_->find_path(path); }
LocalTime Harness::now() const { return clock_->now(); }
double Harness::game_seconds() { return scene_->now_seconds(); }

}  // namespace vzlom
