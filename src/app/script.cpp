/*
 * Plays parsed script commands one after another against a ScriptTarget, which may be the harness
 * or another host. The run loop hands each command to a dispatcher that answers with an empty
 * string or a reason, and the loop adds the script name and line to that reason. Commands that
 * touch an object first look it up by path, then ask the pointer hit test where a finger could
 * land. The first failure ends the run.
 */
#include "app/script.hpp"

#include <cmath>

#include "app/harness.hpp"
#include "app/pointer_reach.hpp"
#include "frontend/scene_dump.hpp"
#include "frontend/screenshot.hpp"
#include "platform/components.hpp"
#include "platform/files.hpp"

namespace vzlom {

namespace {

// One command. Empty on success, else what went wrong (without the line).
std::string run_command(ScriptTarget& h, const ScriptCommand& cmd, const ScriptSettings& settings, bool& quit) {
    // Finds the command's object, or gives a null pointer with the reason. Callers test the
    // pointer, since the text is filled in only on failure.
    const auto object = [&](bool must_show) -> std::pair<SceneObject*, std::string> {
        SceneObject* o = h.find(cmd.argument);
        if (!o) return {nullptr, "no object " + shown(cmd.argument)};
        if (must_show && !o->active_in_hierarchy()) return {nullptr, shown(cmd.argument) + " is hidden"};
        return {o, {}};
    };
    // A script's finger lands where a player's would: on what the hit test finds where the
    // object shows, which must be the object itself.
    const auto reachable = [&](const SceneObject& o, Vec2& at) -> std::string {
        // Fills `at` only when the object can be reached, so callers must not use the point after
        // a non-empty answer.
        const std::string why = pointer_blocked(h.scene(), o, &at);
        return why.empty() ? why : shown(cmd.argument) + " is " + why;
    };
    switch (cmd.op) {
        case ScriptOp::tap: {
            auto [o, why] = object(true);
            if (!o) return why;
            const auto* b = o->component<Button>();
            if (!b) return shown(cmd.argument) + " is not a button";
            // Checked here because a press on such a button would do nothing, and the script would
            // carry on as if the tap had worked.
            if (!b->interactable()) return shown(cmd.argument) + " is not interactable";
            Vec2 p;
            if (auto blocked = reachable(*o, p); !blocked.empty()) return blocked;
            // Down and up both arrive before the single frame, unlike press and release, which run
            // a frame each.
            h.pointer_down(p.x, p.y);
            h.pointer_up(p.x, p.y);
            h.frame();
            return {};
        }
        case ScriptOp::press: {
            auto [o, why] = object(true);
            if (!o) return why;
            Vec2 p;
            if (auto blocked = reachable(*o, p); !blocked.empty()) return blocked;
            h.pointer_down(p.x, p.y);
            h.frame();
            return {};
        }
        case ScriptOp::release: {
            // The press may have hidden what it pressed (a hint that goes away): the pointer
            // still lifts where it is. What is shown must be the topmost there.
            auto [o, why] = object(false);
            if (!o) return why;
            Vec2 p;
            if (!o->active_in_hierarchy()) {
                // A hidden object has no visible point, so this falls back to its centre.
                p = pointer_point(h.scene(), *o);
            } else if (auto blocked = reachable(*o, p); !blocked.empty()) {
                return blocked;
            }
            h.pointer_up(p.x, p.y);
            h.frame();
            return {};
        }
        case ScriptOp::swipe: {
            const Vec2 from = h.scene().from_centre({0, 0});
            // Direction is a unit vector with y up: on a 1280 x 720 canvas, (0, 1) drags from
            // (640, 360) to (640, 560).
            const Vec2 to{from.x + cmd.direction.x * swipe_length, from.y + cmd.direction.y * swipe_length};
            h.pointer_down(from.x, from.y);
            // A frame after each step lets the scene run with the pointer down, then moved, then
            // lifted, instead of meeting all three at once.
            h.frame();
            h.pointer_move(to.x, to.y);
            h.frame();
            h.pointer_up(to.x, to.y);
            h.frame();
            return {};
        }
        case ScriptOp::key: {
            KeyboardHooks* target_keys = h.keys();
            if (!target_keys) return "this game takes no keys from scripts";
            KeyboardHooks& keys = *target_keys;
            // Whatever is neither escape nor space runs on_type, so a new key name needs its own
            // branch here.
            const auto& hook = cmd.argument == "escape" ? keys.on_escape
                               : cmd.argument == "space" ? keys.on_space
                                                         : keys.on_type;
            // A hook that is not set is skipped; the frame still runs and the command counts as
            // done.
            if (hook) h.scene().guarded("key", hook);
            h.frame();
            return {};
        }
        case ScriptOp::wait:
            h.advance(cmd.seconds);
            return {};
        case ScriptOp::pause:
            h.pause();
            return {};
        case ScriptOp::resume:
            h.resume();
            return {};
        case ScriptOp::clock:
            h.set_now(cmd.time);
            return {};
        case ScriptOp::screenshot: {
            std::string why;
            if (!save_screenshot(h.scene(), cmd.argument, settings.render, &why)) return "screenshot failed: " + why;
            return {};
        }
        case ScriptOp::dump:
        {
            std::string why;
            // The dump is stamped with game time, not the local clock that `clock` sets.
            if (!write_file(cmd.argument, dump_scene_json(h.scene(), h.game_seconds()), &why)) {
                return "cannot write " + shown(cmd.argument) + ": " + why;
            }
            return {};
        }
        case ScriptOp::quit:
            quit = true;
            return {};
    }
    // Each case above returns, so this is reached only by an op value outside the enumerators. A
    // new op needs its own case, or scripts stop here.
    return "unknown command";
}

// The harness as the commands' target.
class HarnessTarget : public ScriptTarget {
public:
    explicit HarnessTarget(Harness& h) : h_(h) {}
    SceneObject* find(const std::string& path) override { return h_.find(path); }
    Scene& scene() override { return h_.scene(); }
    void frame() override { h_.frame(); }
    void pointer_down(float x, float y) override { h_.pointer_down(x, y); }
    void pointer_move(float x, float y) override { h_.pointer_move(x, y); }
    void pointer_up(float x, float y) override { h_.pointer_up(x, y); }
    void advance(double seconds) override { h_.advance(seconds); }
    void pause() override { h_.pause(); }
    void resume() override { h_.resume(); }
    void set_now(LocalTime time) override { h_.set_now(time); }
    double game_seconds() override { return h_.game_seconds(); }
    // Never null, so the refusal of key commands concerns other targets.
    KeyboardHooks* keys() override { return &h_.keys(); }

private:
    // Borrowed, not owned: the harness must outlive this adapter, which run_script keeps on its
    // stack for one run.
    Harness& h_;
};

}  // namespace

bool run_script(Harness& harness, const ParsedScript& script, const ScriptSettings& settings, std::string& error) {
    HarnessTarget target(harness);
    return run_script(target, script, settings, error);
}

// True means the commands ran to the end or to `quit`. Effects of the commands before a failing
// one stay in the game; nothing is rolled back.
bool run_script(ScriptTarget& target, const ParsedScript& script, const ScriptSettings& settings, std::string& error) {
    error.clear();
    for (const auto& cmd : script.commands) {
        bool quit = false;
        std::string why;
        try {
            why = run_command(target, cmd, settings, quit);
        } catch (const std::exception& e) {
            // An exception thrown by a command becomes an ordinary failure of its line, so it is
            // reported with the line number like the others.
            why = std::string("failed: ") + e.what();
        }
        if (!why.empty()) {
            // For example, a script named demo.txt whose seventh line throws gives "demo.txt:7:
            // failed: " and the exception's text.
            error = settings.name + ":" + std::to_string(cmd.line) + ": " + why;
            return false;
        }
        // Stops without an error, leaving the commands after it unplayed.
        if (quit) break;
    }
    return true;
}

}  // namespace vzlom
