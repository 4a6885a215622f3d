#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""The whole program's cost on a virtual 1024 x 768 screen (Xvfb).

Prints, for SDL's software renderer and for the game's own choice (and, for
comparison, OpenGL as SDL would take it):
  - CPU per wall second of the game process (all its threads) and of the X
    server, on the main menu and in a running match, next to the floor: a
    program that only presents a 1024 x 768 texture every 60 ms;
  - the time from launch to the first frame on the screen (median of runs);
  - the game's peak resident memory.

  bench/whole_program.py BUILD_DIR [DATA_DIR]
Environment: KELPEN_BENCH_SECONDS (each measuring window, default 8),
KELPEN_BENCH_ROUNDS (interleaved rounds for the software renderer, default 3).
"""
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW = float(os.environ.get("KELPEN_BENCH_SECONDS", "8"))
ROUNDS = int(os.environ.get("KELPEN_BENCH_ROUNDS", "3"))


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
    def __init__(self):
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
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        ready, _, _ = select.select([read], [], [], 20)
        if not ready:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + os.read(read, 64).decode().split()[0]
        os.close(read)
        self.env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")
        ok = lambda: subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0
        wait_for(ok, 20, "the X server to answer")

    def keys(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", name], env=self.env, check=True)
            time.sleep(0.25)  # a few frames: each key press reaches its screen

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


def measure(display, build, data, renderer, rounds):
    game = os.path.join(build, "tirvan-kelpen")
    floor = os.path.join(build, "kelpen_present_floor")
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


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    data = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "data"))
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


if __name__ == "__main__":
    main()
