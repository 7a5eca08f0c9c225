/*
 * Turns the words after the program name into a CommandLine, stopping at the first one it cannot
 * accept. Parsing runs in two stages: a loop handles each option alone and checks its value on the
 * spot, then the rules between options are tested once all of them are known, so their order on
 * the line does not matter. A repeated option with a value overwrites the earlier one. On failure
 * the output keeps whatever was read before the bad word, so callers should use it only after a
 * true result.
 */
#include "app/command_line.hpp"

#include <charconv>

#include "app/ads_setting.hpp"
#include "app/script.hpp"

namespace vzlom {

namespace {
// Longer than every setting the simulated networks know, written out in full.
constexpr std::size_t max_ads_setting_bytes = 200;
// A string shorter than the prefix compares unequal, because compare() clamps the length to what
// is there; no size check is needed first.
bool starts_with(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
}  // namespace

// The text is written by hand and not derived from the parser, so a new option, value or default
// in parse_command_line has to be entered here as well.
std::string usage_text() {
    return "usage: vzlom [options]\n"
           "  --data-dir DIR            folder of the save files (default: the per-user game folder)\n"
           "  --assets-dir DIR          packed assets (default: beside the program)\n"
           "  --font FILE               a TrueType font instead of DejaVu Sans Mono\n"
           "  --seed N                  seed of every random draw (default: from the clock)\n"
           "  --now YYYY-MM-DDTHH:MM:SS local time at start (it then runs on)\n"
           "  --system-language xx      the device language, ISO 639-1 (default: the desktop's)\n"
           "  --platform android|ios|other   which platform's paths the game takes\n"
           "                            (default: other in the window, android headless)\n"
           "  --ads primary=fill|empty|fail-show,second=fill|fail-load|fail-show|fail-init\n"
           "                            how the simulated ad networks behave\n"
           "  --fullscreen              start in fullscreen (F11 toggles it)\n"
           "  --screen WxH              the screen's size in pixels: the window's, or headless the\n"
           "                            one scripts, dumps and screenshots lay out for (1280x720)\n"
           "  --headless --script FILE  play an automation script with no window\n"
           "  --export FILE             write the progress to FILE (to move it to another device)\n"
           "  --import FILE [--yes]     say what FILE's progress would replace; with --yes, or a\n"
           "                            \"y\" on a terminal, replace it (the old one is kept as a\n"
           "                            backup file in the downloads folder); exit 1 when not done\n"
           "  --help                    this text\n"
           "  --version                 the program's version\n";
}

std::string version_text() { return "vzlom 1.0.0"; }

bool parse_command_line(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Both outputs are cleared first, so nothing from an earlier call survives into this result.
    out = CommandLine{};
    error.clear();
    // Returns false so that a branch can store its message and leave in one statement.
    auto fail = [&error](std::string why) {
        error = std::move(why);
        return false;
    };
    bool script_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the split at '=' shortens it; args[i] keeps the word as typed for the
        // unknown-option message.
        std::string opt = args[i];
        std::string value;
        bool has_value = false;
        if (starts_with(opt, "--")) {
            // Only the first '=' splits, so --ads=primary=fill gives the option --ads and the
            // value primary=fill. A value that is its own word is never split.
            if (const auto eq = opt.find('='); eq != std::string::npos) {
                value = opt.substr(eq + 1);
                opt = opt.substr(0, eq);
                has_value = true;
            }
        }
        // Fetches the option's value from after '=' or from the next word. An empty value, as in
        // --font=, still counts as given, so branches that cannot use one test for it themselves.
        // The next word is taken even when it begins with dashes: --script --headless names a file
        // called --headless.
        auto take = [&](std::string& v) {
            if (has_value) {
                v = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            // Moves the outer loop's index too, so the value is not read again as an option. Call
            // this at most once per option.
            v = args[++i];
            return true;
        };
        // True when nothing was attached with '='; --yes=no is refused instead of being read as
        // yes.
        auto flag = [&]() { return !has_value; };

        if (opt == "--help" || opt == "-h") {
            if (!flag()) return fail(opt + " takes no value");
            out.help = true;
        } else if (opt == "--version") {
            if (!flag()) return fail(opt + " takes no value");
            out.version = true;
        } else if (opt == "--fullscreen") {
            if (!flag()) return fail(opt + " takes no value");
            out.app.fullscreen = true;
        } else if (opt == "--headless") {
            if (!flag()) return fail(opt + " takes no value");
            out.headless = true;
        } else if (opt == "--yes") {
            if (!flag()) return fail(opt + " takes no value");
            out.yes = true;
        } else if (opt == "--export" || opt == "--import") {
            std::string v;
            if (!take(v) || v.empty()) return fail(opt + " needs a file");
            (opt == "--export" ? out.export_file : out.import_file) = v;
        } else if (opt == "--data-dir" || opt == "--assets-dir" || opt == "--font" || opt == "--script") {
            std::string v;
            if (!take(v) || v.empty()) return fail(opt + " needs a " + (opt == "--font" || opt == "--script" ? "file" : "folder"));
            if (opt == "--data-dir") out.app.data_dir = v;
            if (opt == "--assets-dir") out.app.assets_dir = v;
            if (opt == "--font") out.app.font = v;
            if (opt == "--script") {
                out.script = v;
                script_given = true;
            }
        } else if (opt == "--screen") {
            std::string v;
            ScreenSize size;
            // When no value follows, v is still empty and the same message covers that case.
            if (!take(v) || !parse_screen_size(v, size)) {
                return fail("--screen needs a size as WxH in pixels, such as 1558x720, not " + shown(v));
            }
            out.app.screen = size;
        } else if (opt == "--seed") {
            std::string v;
            if (!take(v)) return fail("--seed needs a number");
            std::uint64_t seed = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
            // The end pointer must reach the end of the text, or 12x would pass as 12. A sign is
            // refused because from_chars reads no minus for an unsigned type and no plus at all,
            // and a number above the 64-bit limit comes back as an error instead of wrapping.
            if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                return fail("--seed needs a whole number from 0 to 18446744073709551615, not " + shown(v));
            }
            out.app.seed = seed;
        } else if (opt == "--now") {
            std::string v;
            LocalTime t;
            if (!take(v) || !parse_local_time(v, t)) {
                return fail("--now needs a date and time as YYYY-MM-DDTHH:MM:SS, not " + shown(v));
            }
            out.app.now = t;
        } else if (opt == "--system-language") {
            std::string v;
            if (!take(v)) return fail("--system-language needs a two-letter language code");
            bool ok = v.size() == 2;
            for (char& c : v) {
                // The casts to unsigned char are required: isalpha and tolower are undefined for
                // negative values, which a plain char can hold in non-ASCII text. Letters are
                // lowered on the way, so EN is stored as en.
                if (!std::isalpha(static_cast<unsigned char>(c))) ok = false;
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (!ok) return fail("--system-language needs a two-letter language code (en, ru), not " + shown(v));
            out.app.system_language = v;
        } else if (opt == "--platform") {
            std::string v;
            if (!take(v)) return fail("--platform needs android, ios or other");
            if (v == "android") out.app.platform = PlatformKind::android;
            else if (v == "ios") out.app.platform = PlatformKind::ios;
            else if (v == "other") out.app.platform = PlatformKind::other;
            else return fail("--platform needs android, ios or other, not " + shown(v));
            // Remembers that the choice was explicit, so the default at the end leaves it alone.
            out.platform_given = true;
        } else if (opt == "--ads") {
            std::string v;
            if (!take(v) || v.empty()) return fail("--ads needs settings such as primary=fill,second=fail-load");
            // Checked against throwaway networks, so a typo stops the run before it starts.
            SimulatedPrimaryAds primary;
            SimulatedSecondAds second;
            std::string why;
            // The settings are a few words; a runaway argument is named by a bounded piece only.
            if (v.size() > max_ads_setting_bytes) {
                return fail("--ads: the settings " + shown(v) + " are " + std::to_string(v.size()) +
                            " bytes long; they are a few words such as primary=fill,second=fail-load");
            }
            // The two networks here are dropped after the check. The text itself is stored, to be
            // applied later to the networks that will be used.
            if (!configure_simulated_ads(v, primary, second, why)) return fail("--ads: " + why);
            out.app.ads = v;
        } else {
            return fail("unknown option " + shown(args[i]) + " (see --help)");
        }
    }
    // Help and version skip the rules below, so --help --headless is fine without a script. A bad
    // option anywhere on the line has already failed by now, and the platform default is not
    // filled in.
    if (out.help || out.version) return true;
    if (!out.export_file.empty() && !out.import_file.empty()) return fail("--export and --import go one at a time");
    // Names only the export and import clash, ahead of the script rules, so --export with
    // --headless gets this message and not the one about a missing script.
    if ((!out.export_file.empty() || !out.import_file.empty()) && out.headless) {
        return fail("--export and --import run without --headless");
    }
    if (out.yes && out.import_file.empty()) return fail("--yes goes with --import");
    if (out.headless && !script_given) return fail("--headless needs --script FILE");
    if (script_given && !out.headless) return fail("--script runs only with --headless");
    // Has to wait until the loop is done, since --headless may come last and decides the default.
    if (!out.platform_given) out.app.platform = out.headless ? PlatformKind::android : PlatformKind::other;
    return true;
}

}  // namespace vzlom
