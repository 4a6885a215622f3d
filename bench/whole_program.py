#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""The whole program's cost on virtual screens (Xvfb).

On a 1024 x 768 screen, the frame's own size, prints for SDL's software
renderer and for the game's own choice (and, for comparison, OpenGL as SDL
would take it):
  - CPU per wall second of the game process (all its threads) and of the X
    server, on the main menu and in a running match, next to the floor: a
    program that only presents a 1024 x 768 texture every 60 ms;
  - the time from launch to the first frame on the screen (median of runs);
  - the game's peak resident memory.
Then, on 1920 x 1080 and 3840 x 2160 screens, the game as it starts by default
(full screen, the frame stretched, its own renderer choice) in a running match
with Down held, next to the floor stretched the same way (full screen, SDL's
software renderer, smoothed as the game smooths): the game's share of a core
and its ratio to the floor's, against the goals (at most 3 % of a core and a
quarter of the floor at 1920 x 1080, a quarter of the floor at 3840 x 2160).

  bench/whole_program.py BUILD_DIR [DATA_DIR] [--scaled-only]
Environment: KELPEN_BENCH_SECONDS (each measuring window, default 8),
KELPEN_BENCH_ROUNDS (interleaved rounds for the software renderer, default 3),
KELPEN_BENCH_SCALED_ROUNDS (interleaved rounds on each large screen, default
5), KELPEN_BENCH_FLOOR (the floor program, default
BUILD_DIR/kelpen_present_floor).
"""
import atexit
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW = float(os.environ.get("KELPEN_BENCH_SECONDS", "8"))
CONFIG = tempfile.mkdtemp(prefix="kelpen-bench-config-")
atexit.register(shutil.rmtree, CONFIG, True)
ROUNDS = int(os.environ.get("KELPEN_BENCH_ROUNDS", "3"))
SCALED_ROUNDS = int(os.environ.get("KELPEN_BENCH_SCALED_ROUNDS", "5"))


def cpu_ns(pid):
    """CPU time of every thread of the process so far, in nanoseconds."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except OSError:
                pass  # a thread that just ended
    except OSError:
        return None
    return total


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def wait_for(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.02)
    raise RuntimeError("gave up waiting for " + what)


class Display:
    def __init__(self, geometry="1024x768"):
        self.geometry = geometry
        # A server that does not answer (a display number still held by one
        # that is going away) is replaced by another.
        for attempt in range(3):
            try:
                self.start()
                return
            except RuntimeError:
                self.close()
                if attempt == 2:
                    raise

    def start(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", self.geometry + "x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        ready, _, _ = select.select([read], [], [], 20)
        if not ready:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + os.read(read, 64).decode().split()[0]
        os.close(read)
        # No settings file: the game starts as it does without one.
        self.env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=CONFIG)
        ok = lambda: subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0
        wait_for(ok, 20, "the X server to answer")

    def keys(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", name], env=self.env, check=True)
            time.sleep(0.25)  # a few frames: each key press reaches its screen

    def hold(self, name, down):
        subprocess.run(["xdotool", "keydown" if down else "keyup", name], env=self.env, check=True)

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()


class Program:
    """A program on the display; its standard error goes to a file."""

    def __init__(self, display, argv, cwd=None):
        self.err = tempfile.TemporaryFile()
        env = dict(display.env, TIRVAN_KELPEN_LAUNCHED_NS=str(time.monotonic_ns()))
        self.proc = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=self.err)

    def stderr(self):
        self.err.seek(0)
        return self.err.read().decode(errors="replace")

    def first_frame_ms(self):
        wait_for(lambda: "first frame on screen" in self.stderr() or self.proc.poll() is not None, 20, "the first frame")
        for line in self.stderr().splitlines():
            if "first frame on screen" in line:
                return float(line.split("screen ")[1].split(" ms")[0])
        raise RuntimeError("no first frame: " + self.stderr())

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def busy(pids, seconds):
    """Per cent of one core that each process used over `seconds` of wall time."""
    start = [cpu_ns(p) for p in pids]
    t0 = time.monotonic_ns()
    time.sleep(seconds)
    t1 = time.monotonic_ns()
    end = [cpu_ns(p) for p in pids]
    return [100.0 * (e - s) / (t1 - t0) for s, e in zip(start, end)]


def game_at_menu(display, game, data, renderer):
    argv = [game] + (["--renderer=" + renderer] if renderer else [])
    p = Program(display, argv, cwd=data)
    p.first_frame_ms()
    display.keys("Return", "Return")  # splash -> languages -> main menu
    time.sleep(1.0)
    return p


def floor_program(build):
    return os.environ.get("KELPEN_BENCH_FLOOR") or os.path.join(build, "kelpen_present_floor")


def measure(display, build, data, renderer, rounds):
    game = os.path.join(build, "tirvan-kelpen")
    floor = floor_program(build)
    xpid = display.xvfb.pid
    menu, match, base = [], [], []
    peak = 0
    for _ in range(rounds):
        p = game_at_menu(display, game, data, renderer)
        menu.append(busy([p.proc.pid, xpid], WINDOW))
        display.keys("Return", "Return")  # rules, then the match
        time.sleep(0.5)
        match.append(busy([p.proc.pid, xpid], WINDOW))
        peak = max(peak, peak_kb(p.proc.pid))
        p.stop()
        f = Program(display, [floor] + ([renderer] if renderer else []))
        time.sleep(1.0)
        base.append(busy([f.proc.pid, xpid], WINDOW))
        f.stop()
    med = lambda rows, i: statistics.median(r[i] for r in rows)
    return {
        "menu": (med(menu, 0), med(menu, 1)),
        "match": (med(match, 0), med(match, 1)),
        "floor": (med(base, 0), med(base, 1)),
        "peak_mb": peak / 1024.0,
    }


def measure_scaled(geometry, build, data, rounds):
    """The default full screen match on a screen of `geometry`, rounds of the
    game and of the stretched floor taken in turn."""
    display = Display(geometry)
    game = os.path.join(build, "tirvan-kelpen")
    match, base = [], []
    try:
        for _ in range(rounds):
            p = game_at_menu(display, game, data, "")
            display.keys("Return", "Return")  # rules, then the match
            display.hold("Down", True)
            time.sleep(0.5)
            match.append(busy([p.proc.pid, display.xvfb.pid], WINDOW))
            display.hold("Down", False)
            p.stop()
            f = Program(display, [floor_program(build), "software"])
            time.sleep(1.0)
            base.append(busy([f.proc.pid, display.xvfb.pid], WINDOW))
            f.stop()
    finally:
        display.close()
    med = lambda rows, i: statistics.median(r[i] for r in rows)
    return (med(match, 0), med(match, 1)), (med(base, 0), med(base, 1)), match, base


def report_scaled(build, data):
    print("default full screen (stretched, the game's renderer choice), a running match with Down held,")
    print("next to the floor stretched the same way (software renderer, smoothed); %.0f s windows, median of %d"
          " rounds (game/floor: the median of the rounds' own ratios)" % (WINDOW, SCALED_ROUNDS))
    print("  %-10s %18s %18s %10s  %s" % ("screen", "game  +X server", "floor +X server", "game/floor", "goal"))
    for geometry, core_goal in (("1920x1080", 3.0), ("3840x2160", None)):
        g, fl, games, floors = measure_scaled(geometry, build, data, SCALED_ROUNDS)
        # The machine's own pace drifts from minute to minute and moves both
        # alike: each round's game is set against the floor measured next to it.
        ratios = [a[0] / b[0] if b[0] else float("nan") for a, b in zip(games, floors)]
        ratio = statistics.median(ratios)
        goal = "game <= 0.25x floor" + (" and <= %.0f%% of a core" % core_goal if core_goal else "")
        met = ratio <= 0.25 and (core_goal is None or g[0] <= core_goal)
        print("  %-10s %7.2f%% %7.2f%%   %7.2f%% %7.2f%%   %6.2fx    %s: %s"
              % (geometry, g[0], g[1], fl[0], fl[1], ratio, goal, "met" if met else "NOT met"))
        print("  %-10s rounds: game %s, floor %s, game/floor %s"
              % ("", " ".join("%.2f%%" % r[0] for r in games), " ".join("%.2f%%" % r[0] for r in floors),
                 " ".join("%.2fx" % r for r in ratios)))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args or any(a not in ("--scaled-only",) for a in sys.argv[1:] if a.startswith("--")):
        sys.exit(__doc__)
    build = os.path.abspath(args[0])
    data = os.path.abspath(args[1] if len(args) > 1 else os.path.join(os.path.dirname(__file__), "..", "data"))
    if "--scaled-only" in sys.argv:
        report_scaled(build, data)
        return
    display = Display()
    try:
        starts, peaks = [], []
        for _ in range(7):
            p = Program(display, [os.path.join(build, "tirvan-kelpen")], cwd=data)
            starts.append(p.first_frame_ms())
            p.stop()
        print("whole program on a virtual 1024x768 screen (Xvfb), %.0f s windows" % WINDOW)
        print("  start-up to the first frame on screen: median %.0f ms (min %.0f, max %.0f, 7 runs)"
              % (statistics.median(starts), min(starts), max(starts)))
        print("  %-22s %-8s %18s %18s %8s" % ("renderer", "", "game  +X server", "floor +X server", "game/floor"))
        for label, renderer, rounds in (("software", "software", ROUNDS), ("the game's choice", "", 1),
                                        ("opengl (llvmpipe)", "opengl", 1)):
            r = measure(display, build, data, renderer, rounds)
            for scene in ("menu", "match"):
                g, fl = r[scene], r["floor"]
                print("  %-22s %-8s %7.2f%% %7.2f%%   %7.2f%% %7.2f%%   %6.2fx"
                      % (label, scene, g[0], g[1], fl[0], fl[1], g[0] / fl[0] if fl[0] else float("nan")))
            print("  %-22s peak memory of the game: %.1f MB" % (label, r["peak_mb"]))
            peaks.append(r["peak_mb"])
    finally:
        display.close()
    report_scaled(build, data)


if __name__ == "__main__":
    main()
