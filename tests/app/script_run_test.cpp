// Scripts played against the harness in-process (objects of our own added to the real
// scene), and one run of the real program end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/harness.hpp"
#include "app/script.hpp"
#include "platform/components.hpp"
#include "platform/files.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Records the pointer calls that reach it.
class PointerProbe : public Component {
public:
    int downs = 0, ups = 0;
    void on_pointer_down() override { ++downs; }
    void on_pointer_up() override { ++ups; }
};

struct ScriptRun : ::testing::Test {
    test::TempDir data;
    std::unique_ptr<Harness> h;
    int clicks = 0;
    PointerProbe* probe = nullptr;

    void SetUp() override {
        HarnessOptions o;
        o.data_dir = data.path();
        h = std::make_unique<Harness>(o);
        // A layer of our own on top of the game's, out of its way.
        SceneObject& root = h->scene().add_object("Probe");
        SceneObject& ok = root.add_child("Ok");
        ok.set_local_position({500, -300});
        ok.add<RectSize>(40.0f, 40.0f);
        ok.add<Button>([this](SceneObject&) { ++clicks; });
        probe = &ok.add<PointerProbe>();
        SceneObject& off = root.add_child("Off");
        off.add<Button>().set_interactable(false);
        SceneObject& hidden = root.add_child("Hidden");
        hidden.add<Button>();
        hidden.set_active(false);
        root.add_child("Plain");
        h->start();
    }

    std::string run(const std::string& text) {
        std::string error;
        const ParsedScript s = parse_script(text, error, "t.txt");
        if (!error.empty()) return error;
        ScriptSettings settings;
        settings.name = "t.txt";
        settings.render = RenderSettings{h->options().assets_dir, {}, {}};
        run_script(*h, s, settings, error);
        return error;
    }
};

TEST_F(ScriptRun, TapsPressesAndWaitsDriveTheScene) {
    const double t0 = h->game_seconds();
    EXPECT_EQ(run("tap Probe/Ok\ntap Probe/Ok\npress Probe/Ok\nrelease Probe/Ok\nwait 2\n"), "");
    EXPECT_EQ(clicks, 3);  // two taps, and a press released over the button
    EXPECT_EQ(probe->downs, 3);  // a tap is a press and a release
    EXPECT_EQ(probe->ups, 3);
    // Each input takes one frame; the wait takes its two seconds of game time.
    EXPECT_NEAR(h->game_seconds() - t0, 2.0 + 4.0 / 60.0, 1e-6);
    EXPECT_EQ(run("quit\ntap Probe/Missing\n"), "");  // nothing runs after quit
}

TEST_F(ScriptRun, ObjectsThatCannotBeTappedStopTheScriptAtTheirLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tap Probe/Missing", "t.txt:2: no object 'Probe/Missing'"},
        {"tap Probe/Hidden", "t.txt:2: 'Probe/Hidden' is hidden"},
        {"tap Probe/Off", "t.txt:2: 'Probe/Off' is not interactable"},
        {"tap Probe/Plain", "t.txt:2: 'Probe/Plain' is not a button"},
        {"press Probe/Hidden", "t.txt:2: 'Probe/Hidden' is hidden"},
        {"release Nope", "t.txt:2: no object 'Nope'"},
        {"screenshot /nonexistent-folder/x.png", "t.txt:2: screenshot failed: cannot write /nonexistent-folder/x.png"},
        {"dump /nonexistent-folder/x.json", "t.txt:2: cannot write '/nonexistent-folder/x.json'"},
    };
    for (const auto& c : cases) {
        clicks = 0;
        EXPECT_EQ(run(std::string("tap Probe/Ok\n") + c.line + "\ntap Probe/Ok\n").substr(0, std::strlen(c.error)),
                  c.error);
        EXPECT_EQ(clicks, 1) << c.line;  // the line before ran, the one after did not
    }
}

TEST_F(ScriptRun, KeysGoThroughTheDesktopKeyHooks) {
    // A new player: Esc takes the welcome panel's button, then the first tutorial panel's.
    ASSERT_TRUE(h->find("Tutorial/FirstPanel")->active());
    EXPECT_EQ(run("key escape\n"), "");
    EXPECT_FALSE(h->find("Tutorial/FirstPanel")->active());
    EXPECT_TRUE(h->find("Tutorial/Panel0")->active());
    EXPECT_EQ(run("key escape\nkey space\nkey type\n"), "");
    EXPECT_FALSE(h->find("Tutorial/Panel0")->active());
    EXPECT_TRUE(h->find("Tutorial/Panel1")->active());
}

// A finger lands on what is on top: a panel over a button takes the tap, the press and the
// release, and the script stops naming the panel.
TEST_F(ScriptRun, ACoveredObjectStopsTheScriptNamingWhatCoversIt) {
    SceneObject& cover = h->scene().find_path("Probe")->add_child("Cover");
    cover.set_local_position({500, -300});
    cover.add<RectSize>(120.0f, 120.0f);
    cover.add<Image>().set_raycast(true);
    for (const char* line : {"tap Probe/Ok", "press Probe/Ok", "release Probe/Ok"}) {
        EXPECT_EQ(run(line), "t.txt:1: 'Probe/Ok' is covered by Probe/Cover") << line;
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->downs + probe->ups, 0);
    cover.set_active(false);
    EXPECT_EQ(run("tap Probe/Ok\n"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRun, SwipeDragsFromTheCentre) {
    // A pointer probe under the canvas centre sees the press and the release.
    SceneObject& pad = h->scene().add_object("Pad");
    pad.add<RectSize>(100.0f, 100.0f);
    pad.add<Image>().set_raycast(true);
    auto& seen = pad.add<PointerProbe>();
    EXPECT_EQ(run("swipe right\n"), "");
    EXPECT_EQ(seen.downs, 1);
    EXPECT_EQ(seen.ups, 1);
}

// ---- the real program -------------------------------------------------------------------

struct Outcome {
    int code = -1;
    std::string err;
};

Outcome run_program(const std::string& args, const std::filesystem::path& dir) {
    const auto err_file = dir / "stderr.txt";
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 '") +
                            VZLOM_BINARY + "' " + args + " >/dev/null 2>'" + err_file.string() + "'";
    const int status = std::system(cmd.c_str());
    Outcome o;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err_file);
    std::stringstream ss;
    ss << in.rdbuf();
    o.err = ss.str();
    return o;
}

TEST(Program, PlaysAScriptAndDumpsTheScene) {
    test::TempDir dir;
    const auto script = dir.path() / "play.txt";
    {
        std::ofstream s(script);
        s << "# a second of play, then what a player would see\n";
        s << "wait 1\nscreenshot " << (dir.path() / "main.png").string() << "\n";
        s << "dump " << (dir.path() / "state.json").string() << "\nquit\n";
    }
    const auto data = dir.path() / "data";
    const Outcome o = run_program("--headless --data-dir '" + data.string() + "' --script '" + script.string() + "'",
                                  dir.path());
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "main.png"));
    std::ifstream in(dir.path() / "state.json");
    const auto j = nlohmann::json::parse(in);
    EXPECT_GE(j["time"].get<double>(), 1.0);
    bool terminal = false;
    for (const auto& obj : j["objects"]) terminal |= obj["path"] == "Main/Terminal" && obj["visible"] == true;
    EXPECT_TRUE(terminal);
    // Leaving pauses the game first, which writes both save files.
    EXPECT_TRUE(std::filesystem::exists(data / "Saves.json"));
    EXPECT_TRUE(std::filesystem::exists(data / "AccessoriesSave.json"));
}

// A new player's first screen: the tutorial panel lies over the main screen, so a script
// that taps the settings button before closing it stops as a player's finger would.
TEST(Program, AScriptCannotTapUnderTheTutorialPanel) {
    test::TempDir dir;
    const auto script = dir.path() / "covered.txt";
    std::ofstream(script) << "tap Main/HUD/Settings\n";
    const Outcome o = run_program("--headless --data-dir '" + (dir.path() / "data").string() + "' --script '" +
                                      script.string() + "'",
                                  dir.path());
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(":1: 'Main/HUD/Settings' is covered by Tutorial/FirstPanel"), std::string::npos) << o.err;
}

TEST(Program, BadLinesAndBadOptionsGiveTheirExitCodes) {
    test::TempDir dir;
    const auto script = dir.path() / "bad.txt";
    std::ofstream(script) << "wait 0.1\ntap Main/NoSuchThing\n";
    const Outcome bad_line = run_program("--headless --script '" + script.string() + "'", dir.path());
    EXPECT_EQ(bad_line.code, 1);
    EXPECT_NE(bad_line.err.find(script.string() + ":2: no object 'Main/NoSuchThing'"), std::string::npos) << bad_line.err;

    const Outcome bad_option = run_program("--speed 3", dir.path());
    EXPECT_EQ(bad_option.code, 2);
    EXPECT_NE(bad_option.err.find("--speed"), std::string::npos);

    for (const char* args : {"--font /nonexistent/font.ttf", "--assets-dir /nonexistent/assets"}) {
        const Outcome bad_file = run_program(args, dir.path());
        EXPECT_EQ(bad_file.code, 2) << args;
        EXPECT_NE(bad_file.err.find(std::string(args).substr(0, std::string(args).find(' '))), std::string::npos);
    }

    const Outcome missing = run_program("--headless --script '" + (dir.path() / "none.txt").string() + "'", dir.path());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos);
}


// What the program refuses before a game starts: each case a clear message and a non-zero
// exit, and nothing in the data folder changed.
std::map<std::string, std::string> folder_contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out[e.path().filename().string()] = ss.str();
    }
    return out;
}

TEST(Program, ASecondGameOnTheSameFolderSaysSoAndTouchesNothing) {
    test::TempDir dir;
    const auto script = dir.path() / "play.txt";
    std::ofstream(script) << "wait 31\n";
    const auto data = dir.path() / "data";
    const std::string args = "--headless --data-dir '" + data.string() + "' --script '" + script.string() + "'";
    ASSERT_EQ(run_program(args, dir.path()).code, 0);
    const auto before = folder_contents(data);
    ASSERT_TRUE(before.count("Saves.json"));
    {
        // A running game holds the folder (the lock is the program's, taken at its start).
        std::string why;
        const auto running = FolderLock::take(data, why);
        ASSERT_TRUE(running) << why;
        const Outcome second = run_program(args, dir.path());
        EXPECT_NE(second.code, 0);
        EXPECT_NE(second.err.find("another game is running"), std::string::npos) << second.err;
        EXPECT_EQ(folder_contents(data), before);
        std::string again;
        EXPECT_FALSE(FolderLock::take(data, again));
        EXPECT_NE(again.find("another game"), std::string::npos);
    }
    // Once the first one is gone, the folder is free again.
    EXPECT_EQ(run_program(args, dir.path()).code, 0);
}

TEST(Program, AFolderThatCannotKeepProgressStopsTheStart) {
    test::TempDir dir;
    const auto script = dir.path() / "play.txt";
    std::ofstream(script) << "wait 1\n";
    const auto file = dir.path() / "a-file";
    std::ofstream(file) << "not a folder";
    struct Case {
        std::string folder;
        std::string why;
    };
    const std::vector<Case> cases = {
        {file.string(), "it is not a folder"},
        {"/dev/null", "it is not a folder"},
        {(file / "below").string(), "it cannot be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const Outcome o = run_program("--headless --data-dir '" + c.folder + "' --script '" + script.string() + "'",
                                      dir.path());
        EXPECT_EQ(o.code, 1);
        EXPECT_NE(o.err.find("cannot keep progress in " + c.folder + ": " + c.why), std::string::npos) << o.err;
    }
    std::ifstream in(file);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "not a folder");
}

TEST(Program, ScriptsAreRegularFilesWithinTheirLimits) {
    test::TempDir dir;
    const auto folder = dir.path() / "scripts";
    std::filesystem::create_directories(folder);
    const auto big = dir.path() / "big.txt";
    {
        // Sparse: the size is what counts, no byte is read.
        std::ofstream(big) << "wait 1\n";
        std::filesystem::resize_file(big, max_script_bytes + 1);
    }
    const auto long_line = dir.path() / "long.txt";
    std::ofstream(long_line) << "wait 1\ntap " << std::string(max_script_line_bytes, 'x') << "\n";
    struct Case {
        std::string script;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"/dev/zero", "is not a regular file"},
        {folder.string(), "is a folder, not a file"},
        {big.string(), "bytes; a script is at most"},
        {long_line.string(), "long.txt:2: the line is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome o = run_program("--headless --script '" + c.script + "'", dir.path());
        EXPECT_EQ(o.code, 1);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST(Program, ARunawayArgumentIsQuotedOnlyInPart) {
    test::TempDir dir;
    const std::string huge(100000, 'p');
    for (const std::string& args : {"--ads " + huge, "--ads primary=" + huge, "--seed " + huge, "--" + huge}) {
        const Outcome o = run_program(args, dir.path());
        EXPECT_EQ(o.code, 2);
        EXPECT_LT(o.err.size(), 400u) << o.err.substr(0, 400);
        EXPECT_NE(o.err.find("..."), std::string::npos) << o.err.substr(0, 400);
    }
}

}  // namespace
}  // namespace vzlom
