"""Collects the performance figures of the game against the floor and prints the table.

Process figures (start, idle CPU, memory) run the real programs under SDL's offscreen video
driver with the software renderer and no framebuffer acceleration, so any machine gives the
same kind of numbers; function figures come from the Google Benchmark program.
"""
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
RUNS = int(os.environ.get("BENCH_RUNS", "3"))
IDLE = float(os.environ.get("BENCH_IDLE_SECONDS", "60"))

ENV = dict(os.environ)
ENV.update({
    "SDL_VIDEODRIVER": "offscreen",
    "SDL_FRAMEBUFFER_ACCELERATION": "0",
    "SDL_AUDIODRIVER": "dummy",
    "SDL_RENDER_DRIVER": "software",
})

GAME = os.path.join(BUILD, "vzlom")
FLOOR = os.path.join(BUILD, "bench", "vzlom_floor")
VISIT = os.path.join(BUILD, "bench", "vzlom_bench_visit")
FIGURES = os.path.join(BUILD, "bench", "vzlom_bench_figures")


def cpu_ns(pid):
    """CPU time of every live thread of a process, in nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def player_folder(energy):
    """A data folder holding a player past the tutorial, with the bar at `energy`."""
    d = tempfile.mkdtemp(prefix="vzlom-bench-")
    record = {"TurorialEnd": 1, "Number": 1, "FirstPanel": 1, "koeff": 1, "energy": energy}
    with open(os.path.join(d, "Saves.json"), "w") as f:
        json.dump(record, f, indent=2)
    return d


class Running:
    """A program started and watched until it says its first frame is on screen."""

    def __init__(self, argv):
        # Standard error goes to a file that we watch: a pipe left unread would block the
        # program, and one closed would kill it at its next log line.
        self.log = tempfile.NamedTemporaryFile(prefix="vzlom-bench-log-", delete=False)
        self.start = time.monotonic()
        self.proc = subprocess.Popen(argv, env=ENV, stdout=subprocess.DEVNULL, stderr=self.log)
        self.first_frame = None
        deadline = self.start + 30
        while time.monotonic() < deadline and self.proc.poll() is None:
            with open(self.log.name, "rb") as f:
                if b"first frame shown" in f.read():
                    self.first_frame = time.monotonic() - self.start
                    break
            time.sleep(0.002)
        if self.first_frame is None:
            self.stop()
            raise RuntimeError(f"{argv[0]} showed no first frame")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        os.unlink(self.log.name)


def game_argv(folder):
    return [GAME, "--data-dir", folder]


def measure_starts():
    """Start to first frame, alternating game and floor. The game's measured start is a
    warm one, as every start but a player's very first is: its folder already holds the
    pictures rasterised by an earlier start. The first start of all is reported apart."""
    game, cold, floor = [], [], []
    for i in range(RUNS):
        order = ("game", "floor") if i % 2 == 0 else ("floor", "game")
        for name in order:
            if name == "floor":
                r = Running([FLOOR])
                floor.append(r.first_frame * 1000.0)
                r.stop()
                continue
            folder = player_folder(1.0)
            r = Running(game_argv(folder))
            cold.append(r.first_frame * 1000.0)
            r.stop()
            r = Running(game_argv(folder))
            game.append(r.first_frame * 1000.0)
            r.stop()
    return game, cold, floor


def measure_idle():
    """Game on the main screen with a full bar, the game with the refill countdown, and
    the floor's plain wait, side by side, IDLE seconds each run after they settled."""
    full, countdown, floor, rss_game, rss_floor = [], [], [], [], []
    for _ in range(RUNS):
        procs = {
            "full": Running(game_argv(player_folder(1.0))),
            "countdown": Running(game_argv(player_folder(0.5))),
            "floor": Running([FLOOR]),
        }
        time.sleep(2.0)
        before = {k: (cpu_ns(p.proc.pid), time.monotonic()) for k, p in procs.items()}
        time.sleep(IDLE)
        for k, p in procs.items():
            ns0, t0 = before[k]
            share = (cpu_ns(p.proc.pid) - ns0) / 1e9 / (time.monotonic() - t0) * 100.0
            {"full": full, "countdown": countdown, "floor": floor}[k].append(share)
        rss_game.append(peak_rss_kib(procs["full"].proc.pid) / 1024.0)
        rss_floor.append(peak_rss_kib(procs["floor"].proc.pid) / 1024.0)
        for p in procs.values():
            p.stop()
    return full, countdown, floor, rss_game, rss_floor


def measure_visit():
    out = []
    for _ in range(RUNS):
        folder = tempfile.mkdtemp(prefix="vzlom-bench-")
        res = subprocess.run([VISIT], env=ENV, capture_output=True, text=True, cwd=folder, check=True)
        for line in res.stdout.splitlines():
            if line.startswith("peak_rss_kib"):
                out.append(int(line.split()[1]) / 1024.0)
    return out


def measure_functions():
    res = subprocess.run([FIGURES, f"--benchmark_repetitions={RUNS}", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json", "--benchmark_min_time=1"],
                         env=ENV, capture_output=True, text=True, check=True)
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


def main():
    for p in (GAME, FLOOR, VISIT, FIGURES):
        if not os.path.exists(p):
            sys.exit(f"bench/run: {p} is missing; build with -DVZLOM_BUILD_BENCH=ON (make bench)")
    print(f"vzlom benchmarks, {time.strftime('%Y-%m-%d')}, {RUNS} runs each, median shown", flush=True)
    starts_game, starts_cold, starts_floor = measure_starts()
    print("  start figures done", flush=True)
    full, countdown, floor_idle, rss_game, rss_floor = measure_idle()
    print("  idle figures done", flush=True)
    visit = measure_visit()
    fn = measure_functions()
    print("  function figures done", flush=True)

    def cpu_us(name):
        b = fn[name]
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        return b["cpu_time"] * scale

    rows = []

    def row(figure, game, floor, ratio, goal, met):
        rows.append((figure, game, floor, ratio, goal, "yes" if met else "NO"))

    g, f = median(starts_game), median(starts_floor)
    row("start to first frame (ms)", f"{g:.0f}", f"{f:.0f}", f"{g / f:.2f}", "<= 1.5 x floor", g <= 1.5 * f)
    c = median(starts_cold)
    row("very first start, nothing cached yet (ms)", f"{c:.0f}", f"{f:.0f}", f"{c / f:.2f}", "(report)", True)
    g, f = median(full), median(floor_idle)
    ratio = g / f if f > 0 else float("inf")
    row(f"idle CPU, full bar, {IDLE:.0f} s (% core)", f"{g:.3f}", f"{f:.3f}", f"{ratio:.2f}",
        "<= 1.5 x floor, < 1", g < 1.0 and g <= 1.5 * f)
    g = median(countdown)
    row(f"CPU with the countdown, {IDLE:.0f} s (% core)", f"{g:.3f}", "", "", "< 2", g < 2.0)
    g, f = cpu_us("BM_MissionFrame"), cpu_us("BM_FloorRedrawFrame")
    row("CPU per frame, catcher mission (us)", f"{g:.0f}", f"{f:.0f}", f"{g / f:.2f}", "<= 3 x floor", g <= 3 * f)
    g, f = median(visit), median(rss_floor)
    row("peak memory, every screen visited (MiB)", f"{g:.1f}", f"{f:.1f}", f"{g / f:.2f}", "<= 2 x floor",
        g <= 2 * f)
    row("peak memory, main screen in the window (MiB)", f"{median(rss_game):.1f}", f"{f:.1f}",
        f"{median(rss_game) / f:.2f}", "(report)", True)
    for name, label, goal in (("BM_HeadlessMainScreen", "headless game s per CPU s, main screen", 10000),
                              ("BM_HeadlessMission", "headless game s per CPU s, mission", 2000)):
        v = fn[name]["game_s_per_cpu_s"]
        row(label, f"{v:.0f}", "", "", f">= {goal}", v >= goal)
    for name, label in (("BM_AutosavePlayer", "autosave Saves.json"), ("BM_AutosaveShop", "autosave AccessoriesSave.json")):
        plain = fn[f"{name}/0"]["real_time"] / 1000.0
        synced = fn[f"{name}/1"]["real_time"] / 1000.0
        row(f"{label}, no fsync (ms)", f"{plain:.3f}", "", "", "< 0.2", plain < 0.2)
        row(f"{label}, with fsync (ms)", f"{synced:.3f}", "", "", "(report)", True)

    widths = [max(len(str(r[i])) for r in rows + [("figure", "game", "floor", "ratio", "goal", "met")]) for i in range(6)]
    header = ("figure", "game", "floor", "ratio", "goal", "met")
    line = " | ".join(h.ljust(widths[i]) for i, h in enumerate(header))
    print()
    print("| " + line + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print("| " + " | ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)) + " |")
    detail = fn["BM_MissionFrame"]
    print(f"\nmission frame: {detail.get('us_frame', 0):.0f} us game frame, {detail.get('us_draw', 0):.0f} us drawing, "
          f"{detail.get('screen_share', 0) * 100:.1f}% of the screen repainted per drawn frame")


if __name__ == "__main__":
    main()
