"""Collects the performance figures of the game against the floor and prints the tables.

The start, idle and memory figures run the real programs in a real X server (Xvfb), twice:
once with the software renderer (SDL_RENDER_DRIVER=software, SDL_FRAMEBUFFER_ACCELERATION=0)
and once with whatever SDL chooses by itself (on a machine without a GPU: OpenGL through
Mesa's software rasteriser). The game and the floor always get the same settings, open the
same window (checked from their logs) and run side by side, so drift on a shared machine
cancels. The function figures (a mission frame, headless play, autosave) come from the
Google Benchmark program under SDL's offscreen driver with the software renderer and an
explicit 1280 x 720 window for both the game and the floor.
"""
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-bench")
RUNS = int(os.environ.get("BENCH_RUNS", "3"))
IDLE = float(os.environ.get("BENCH_IDLE_SECONDS", "60"))
# BENCH_MODES=software or default limits the window figures to one renderer choice.
MODES = os.environ.get("BENCH_MODES", "software default").split()
# BENCH_SKIP_FUNCTIONS=1 leaves out the Google Benchmark figures (while working on the others).
SKIP_FUNCTIONS = os.environ.get("BENCH_SKIP_FUNCTIONS", "") == "1"

BASE_ENV = {k: v for k, v in os.environ.items()
            if k not in ("SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "DISPLAY")}
BASE_ENV["SDL_AUDIODRIVER"] = "dummy"

OFFSCREEN_ENV = dict(BASE_ENV, SDL_VIDEODRIVER="offscreen", SDL_FRAMEBUFFER_ACCELERATION="0",
                     SDL_RENDER_DRIVER="software")

GAME = os.path.join(BUILD, "vzlom")
FLOOR = os.path.join(BUILD, "bench", "vzlom_floor")
VISIT = os.path.join(BUILD, "bench", "vzlom_bench_visit")
FIGURES = os.path.join(BUILD, "bench", "vzlom_bench_figures")


class Xserver:
    """A virtual X server of our own for the whole run, large enough that no window of
    1280 x 720 is shrunk to fit it."""

    def __init__(self):
        if not shutil.which("Xvfb"):
            sys.exit("bench/run: Xvfb is needed for the window figures (make bench installs it)")
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        with os.fdopen(r, "rb") as f:
            while not number.endswith(b"\n"):
                c = f.read(1)
                if not c:
                    break
                number += c
        if not number.strip():
            self.proc.kill()
            sys.exit("bench/run: Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def mode_env(display, mode):
    env = dict(BASE_ENV, SDL_VIDEODRIVER="x11", DISPLAY=display)
    if mode == "software":
        env.update(SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
    return env


def task_figures(pid):
    """CPU time (ns) and voluntary context switches (wake-ups after sleeping) of every
    live thread of a process, and how many threads it has."""
    cpu, wakes, threads = 0, 0, 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu += int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        wakes += int(line.split()[1])
            threads += 1
        except OSError:
            pass
    return cpu, wakes, threads


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def player_folder(energy):
    """A data folder holding a player past the tutorial, with the bar at `energy`."""
    d = tempfile.mkdtemp(prefix="vzlom-bench-")
    # Paused just now: a pause longer ago would be credited as time away and fill the bar.
    t = time.localtime()
    record = {"TurorialEnd": 1, "Number": 1, "FirstPanel": 1, "koeff": 1, "energy": energy,
              "Year": t.tm_year, "Month": t.tm_mon, "Day": t.tm_mday, "Hour": t.tm_hour,
              "Second": t.tm_sec, "Minute": t.tm_min, "counter": 300}
    with open(os.path.join(d, "Saves.json"), "w") as f:
        json.dump(record, f, indent=2)
    return d


LIVE = []  # programs still running, stopped on the way out whatever happens


class Running:
    """A program started and watched until it says its first frame is on screen."""

    def __init__(self, argv, env):
        # Standard error goes to a file that we watch: a pipe left unread would block the
        # program, and one closed would kill it at its next log line.
        self.log = tempfile.NamedTemporaryFile(prefix="vzlom-bench-log-", delete=False)
        self.start = time.monotonic()
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=self.log)
        LIVE.append(self)
        self.first_frame = None
        self.text = ""
        deadline = self.start + 30
        while time.monotonic() < deadline and self.proc.poll() is None:
            with open(self.log.name, "rb") as f:
                data = f.read()
            if b"first frame shown" in data:
                self.first_frame = time.monotonic() - self.start
                self.text = data.decode(errors="replace")
                break
            time.sleep(0.002)
        if self.first_frame is None:
            self.stop()
            raise RuntimeError(f"{argv[0]} showed no first frame")

    def said(self, what):
        m = re.search(what + r": (\S+)", self.text)
        return m.group(1) if m else "?"

    def stop(self):
        if self in LIVE:
            LIVE.remove(self)
        else:
            return
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        os.unlink(self.log.name)


def same_window(game, floor):
    g, f = game.said("window"), floor.said("window")
    if g != f or g == "?":
        raise RuntimeError(f"the game opened a {g} window and the floor a {f} one: the figures would not compare")
    return g


def game_argv(folder):
    return [GAME, "--data-dir", folder]


def measure_starts(env):
    """Start to first frame, alternating game and floor. The game's measured start is a
    warm one, as every start but a player's very first is: its folder already holds the
    pictures rasterised by an earlier start. The first start of all is reported apart."""
    game, cold, floor = [], [], []
    facts = {}
    for i in range(RUNS):
        order = ("game", "floor") if i % 2 == 0 else ("floor", "game")
        runs = {}
        for name in order:
            if name == "floor":
                r = Running([FLOOR], env)
                floor.append(r.first_frame * 1000.0)
                runs["floor"] = r
                r.stop()
                continue
            folder = player_folder(1.0)
            r = Running(game_argv(folder), env)
            cold.append(r.first_frame * 1000.0)
            r.stop()
            r = Running(game_argv(folder), env)
            game.append(r.first_frame * 1000.0)
            runs["game"] = r
            r.stop()
            shutil.rmtree(folder, ignore_errors=True)
        facts["window"] = same_window(runs["game"], runs["floor"])
        facts["renderer"] = runs["game"].said("renderer") + " / " + runs["floor"].said("renderer")
    return game, cold, floor, facts


def measure_idle(env):
    """Game on the main screen with a full bar, the game with the refill countdown, the
    floor's wait and the floor changing its line every second, side by side, IDLE seconds
    each run after they settled."""
    out = {k: [] for k in ("full", "countdown", "floor", "floor_tick", "wakes_full", "wakes_countdown", "wakes_floor",
                           "wakes_floor_tick",
                           "rss_game", "rss_floor", "threads_full", "threads_floor")}
    for _ in range(RUNS):
        folders = {"full": player_folder(1.0), "countdown": player_folder(0.5)}
        procs = {
            "full": Running(game_argv(folders["full"]), env),
            "countdown": Running(game_argv(folders["countdown"]), env),
            "floor": Running([FLOOR], env),
            "floor_tick": Running([FLOOR, "--every-second"], env),
        }
        same_window(procs["full"], procs["floor"])
        # Settled: the start's work is over (the sound device, had anything sounded, closed).
        time.sleep(5.0)
        before = {k: (task_figures(p.proc.pid), time.monotonic()) for k, p in procs.items()}
        time.sleep(IDLE)
        for k, p in procs.items():
            (ns0, w0, _), t0 = before[k]
            ns1, w1, threads = task_figures(p.proc.pid)
            span = time.monotonic() - t0
            out[k].append((ns1 - ns0) / 1e9 / span * 100.0)
            out["wakes_" + k].append((w1 - w0) / span)
            if k in ("full", "floor"):
                out["threads_" + k].append(threads)
        out["rss_game"].append(peak_rss_kib(procs["full"].proc.pid) / 1024.0)
        out["rss_floor"].append(peak_rss_kib(procs["floor"].proc.pid) / 1024.0)
        for p in procs.values():
            p.stop()
        for d in folders.values():
            shutil.rmtree(d, ignore_errors=True)
    return out


def measure_visit(env):
    out = []
    for _ in range(RUNS):
        folder = tempfile.mkdtemp(prefix="vzlom-bench-")
        res = subprocess.run([VISIT], env=env, capture_output=True, text=True, cwd=folder, check=True)
        for line in res.stdout.splitlines():
            if line.startswith("peak_rss_kib"):
                out.append(int(line.split()[1]) / 1024.0)
        shutil.rmtree(folder, ignore_errors=True)
    return out


def measure_functions():
    res = subprocess.run([FIGURES, f"--benchmark_repetitions={RUNS}", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json", "--benchmark_min_time=1"],
                         env=OFFSCREEN_ENV, capture_output=True, text=True, check=True)
    data = json.loads(res.stdout)
    med = {}
    # With one repetition there are no aggregates: the single run is the median.
    wanted = "median" if RUNS > 1 else None
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != wanted:
            continue
        name = b.get("run_name", b["name"]).replace("/process_time", "")
        med[name] = b
    return med


def median(xs):
    return statistics.median(xs) if xs else float("nan")


def table(rows):
    header = ("figure", "game", "floor", "ratio", "goal", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(6)]
    print()
    print("| " + " | ".join(h.ljust(widths[i]) for i, h in enumerate(header)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print("| " + " | ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)) + " |")


def window_rows(mode, starts, idle, visit):
    rows = []

    def row(figure, game, floor, ratio, goal, met):
        rows.append((figure, game, floor, ratio, goal, "yes" if met else "NO"))

    game, cold, floor, facts = starts
    g, f = median(game), median(floor)
    row("start to first frame, warm (ms)", f"{g:.0f}", f"{f:.0f}", f"{g / f:.2f}", "<= 1.5 x floor", g <= 1.5 * f)
    c = median(cold)
    row("very first start, nothing cached yet (ms)", f"{c:.0f}", f"{f:.0f}", f"{c / f:.2f}", "(report)", True)
    # Under X the floor sleeps in the event queue and uses no measurable CPU at all; a
    # ratio against nothing means nothing, so figures under 0.01% of a core (6 ms of CPU a
    # minute) count as nothing for both.
    nothing = 0.01
    for key, floor_key, label in (("full", "floor", "full bar"), ("countdown", "floor_tick", "countdown running")):
        g, f = median(idle[key]), median(idle[floor_key])
        gr, fr = max(g, nothing), max(f, nothing)
        row(f"idle CPU, {label}, {IDLE:.0f} s (% core)", f"{g:.3f}", f"{f:.3f}", f"{gr / fr:.2f}",
            "<= 1.5 x floor, < 0.5", g < 0.5 and gr <= 1.5 * fr)
    for key, floor_key, label in (("full", "floor", "full bar"), ("countdown", "floor_tick", "countdown running")):
        g, fw = median(idle["wakes_" + key]), median(idle["wakes_" + floor_key])
        row(f"wake-ups a second, {label}", f"{g:.2f}", f"{fw:.2f}", f"{g / fw:.2f}" if fw > 0 else "", "(report)", True)
    g, f = median(visit), median(idle["rss_floor"])
    row("peak memory, every screen visited (MiB)", f"{g:.1f}", f"{f:.1f}", f"{g / f:.2f}", "<= 2 x floor", g <= 2 * f)
    g = median(idle["rss_game"])
    row("peak memory, main screen (MiB)", f"{g:.1f}", f"{f:.1f}", f"{g / f:.2f}", "(report)", True)
    threads = f"{median(idle['threads_full']):.0f} / {median(idle['threads_floor']):.0f}"
    print(f"\n## In an X window (Xvfb), renderer: {mode} (game / floor: {facts['renderer']}), "
          f"window {facts['window']}, threads while idle {threads}")
    table(rows)


def function_rows(fn):
    rows = []

    def row(figure, game, floor, ratio, goal, met):
        rows.append((figure, game, floor, ratio, goal, "yes" if met else "NO"))

    def cpu_us(name):
        b = fn[name]
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        return b["cpu_time"] * scale

    g, f = cpu_us("BM_MissionFrame"), cpu_us("BM_FloorRedrawFrame")
    row("CPU per frame, catcher mission (us)", f"{g:.0f}", f"{f:.0f}", f"{g / f:.2f}", "<= 3 x floor", g <= 3 * f)
    for name, label, goal in (("BM_HeadlessMainScreen", "headless game s per CPU s, main screen", 10000),
                              ("BM_HeadlessMission", "headless game s per CPU s, mission", 2000)):
        v = fn[name]["game_s_per_cpu_s"]
        row(label, f"{v:.0f}", "", "", f">= {goal}", v >= goal)
    # Against a bare program's same two atomic writes (the record and its mirror): what the
    # file system itself costs is on both sides.
    for record, (name, label) in enumerate((("BM_AutosavePlayer", "autosave Saves.json"),
                                            ("BM_AutosaveShop", "autosave AccessoriesSave.json"))):
        for sync, what, goal in ((0, "no fsync", 1.5), (1, "with fsync", None)):
            g = fn[f"{name}/{sync}"]["real_time"] / 1000.0
            f = fn[f"BM_AutosaveFloor/{sync}/{record}"]["real_time"] / 1000.0
            row(f"{label}, {what} (ms)", f"{g:.3f}", f"{f:.3f}", f"{g / f:.2f}",
                f"<= {goal} x floor" if goal else "(report)", g <= goal * f if goal else True)
    print("\n## Functions, offscreen, software renderer, 1280x720 for both")
    table(rows)
    detail = fn["BM_MissionFrame"]
    print(f"\nmission frame: {detail.get('us_frame', 0):.0f} us game frame, {detail.get('us_draw', 0):.0f} us drawing, "
          f"{detail.get('screen_share', 0) * 100:.1f}% of the screen repainted per drawn frame")


def main():
    for p in (GAME, FLOOR, VISIT, FIGURES):
        if not os.path.exists(p):
            sys.exit(f"bench/run: {p} is missing; build with -DVZLOM_BUILD_BENCH=ON (make bench)")
    print(f"vzlom benchmarks, {time.strftime('%Y-%m-%d')}, {RUNS} runs each, median shown", flush=True)
    # Stopped from outside: still stop our X server and programs on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    x = Xserver()
    results = {}
    try:
        for mode in MODES:
            env = mode_env(x.display, mode)
            starts = measure_starts(env)
            print(f"  {mode}: start figures done", flush=True)
            idle = measure_idle(env)
            print(f"  {mode}: idle figures done", flush=True)
            visit = measure_visit(env)
            results[mode] = (starts, idle, visit)
    finally:
        for p in list(LIVE):
            p.stop()
        x.stop()
    fn = None if SKIP_FUNCTIONS else measure_functions()
    print("  function figures done", flush=True)
    for mode in MODES:
        window_rows(mode, *results[mode])
    if fn:
        function_rows(fn)


if __name__ == "__main__":
    main()
