#pragma once
// The automation script: one command a line, played against the real scene through the
// harness with game time advanced, never waited for.
//
//   tap PATH             press and release on a shown, interactable button
//   press PATH           pointer down at the object's centre
//   release PATH         pointer up at the object's centre
// A tap, press or release lands where a player's finger would (the object's centre, or the
// part of it that shows): the object must be the topmost pointer target there, or the
// script stops naming what covers it.
//   swipe left|right|up|down   a 200-pixel drag from the canvas centre
//   key escape|space|type      a desktop key (type: a letter key), as the window hands it on
//   wait SECONDS         game time, at 60 frames a second (at most a day per command)
//   pause | resume       the application pause notification
//   clock YYYY-MM-DDTHH:MM:SS   sets the local clock
//   screenshot FILE.png  the screen as the player sees it
//   dump FILE.json       every object's state
//   quit                 ends the script
//
// Blank lines and lines starting with # are skipped. PATH is the object's names from the
// top, joined by '/'; a path or file is the rest of the line, so names may hold spaces.
// Each tap, press and release is followed by one frame, as in the window.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/render_settings.hpp"
#include "platform/basic_types.hpp"

namespace vzlom {

class Harness;
class Scene;
struct KeyboardHooks;
class SceneObject;

enum class ScriptOp { tap, press, release, swipe, key, wait, pause, resume, clock, screenshot, dump, quit };

struct ScriptCommand {
    ScriptOp op = ScriptOp::quit;
    int line = 0;           // 1-based, for messages
    std::string argument;   // object path or file name
    double seconds = 0.0;   // wait
    LocalTime time{};       // clock
    Vec2 direction{};       // swipe: a unit vector, y up
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
};

// The longest single wait: a day of game time, which still runs in seconds. Longer idle
// periods are what `clock` is for.
inline constexpr double max_script_wait = 86400.0;

// No script of ours comes near these: a file past them is refused before it is played.
inline constexpr std::size_t max_script_bytes = 16u * 1024u * 1024u;
inline constexpr std::size_t max_script_line_bytes = 16u * 1024u;

// The script file's text, or nothing with `error` naming the problem: it must be a regular
// file (not a folder, a device such as /dev/zero, or a pipe) of at most max_script_bytes.
std::optional<std::string> read_script_file(const std::filesystem::path& path, std::string& error);

// Reads the whole script. On the first bad line (a line longer than max_script_line_bytes too): an empty script and `error` naming it as
// "NAME:LINE: what is wrong". Never throws, whatever the text.
ParsedScript parse_script(std::string_view text, std::string& error, std::string_view name = "script");

// An argument as messages show it: quoted, cut short, control bytes made visible.
std::string shown(std::string_view s);

// How far a scripted swipe drags, in canvas pixels.
inline constexpr float swipe_length = 200.0f;

// "YYYY-MM-DDTHH:MM:SS", a real calendar date (leap years included).
bool parse_local_time(std::string_view text, LocalTime& out);

struct ScriptSettings {
    std::string name = "script";  // how messages name the script
    RenderSettings render;        // for screenshots
};

// What the commands act on: the harness, or the game in a browser page (web_main.cpp).
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual SceneObject* find(const std::string& path) = 0;  // null when there is none
    virtual Scene& scene() = 0;
    virtual void frame() = 0;                   // one frame after an input
    virtual void pointer_down(float x, float y) = 0;  // canvas pixels, bottom-left origin
    virtual void pointer_move(float x, float y) = 0;
    virtual void pointer_up(float x, float y) = 0;
    virtual void advance(double seconds) = 0;   // game time, in frames of 1/60 s
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void set_now(LocalTime time) = 0;
    virtual double game_seconds() = 0;
    virtual KeyboardHooks* keys() = 0;        // the desktop keys' actions; null: none here
};

// Plays the commands in order. False at the first failing command (a missing, hidden,
// covered or non-interactable object, a file that cannot be written), with `error` naming
// its line.
bool run_script(ScriptTarget& target, const ParsedScript& script, const ScriptSettings& settings, std::string& error);
bool run_script(Harness& harness, const ParsedScript& script, const ScriptSettings& settings, std::string& error);

}  // namespace vzlom
