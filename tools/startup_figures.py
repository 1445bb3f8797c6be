#!/usr/bin/env python3
"""Cold start and peak memory of the game, measured from outside the process.

    tools/startup_figures.py                      # 200 one-frame runs, then a 60 s run
    tools/startup_figures.py --runs 50 --dead-resolver
    tools/startup_figures.py --runs 50 --painted  # the first frame painted, as in a window
    tools/startup_figures.py --start-menu 15      # the start menu's first painted frame
    tools/startup_figures.py --session tests/scenarios/whole_game_session.script

Cold start: `bibbles --headless --frames 1`, each run in a fresh data folder as a new
player's first start, timed from spawn to exit; prints the median, the 90th percentile
and the slowest. --dead-resolver runs it under build/tools/dead_resolver, whose name
look-ups never answer (nothing leaves the machine), to show that quitting does not wait
on the network: those runs take their configuration from two servers under the "test"
domain, whose look-ups go to the name server (the built-in ones lie under "invalid",
which fails without asking it). Peak memory: the largest resident size of one run of
--seconds game seconds at a fixed frame time. --session SCRIPT instead plays one scenario script the way
the scenario tests do (seed 1, their start date and frame time, a fresh folder) and prints
its wall time, CPU time and peak memory; a run that fails or stops before the script's
end is reported as a failure.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def one_run(game, folder, extra, env):
    args = [str(game), "--headless", "--fixed-dt", "0.016667", "--data-dir", str(folder / "data"),
            "--prefs", str(folder / "prefs.json")] + extra
    start = time.perf_counter()
    done = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        last = done.stderr.decode(errors="replace").strip().splitlines()[-3:]
        print(f"run in {folder.name} ended with {done.returncode}: " + " | ".join(last), file=sys.stderr)
    return seconds, done.returncode


def session_figures(game, script, env):
    if not script.is_file():
        sys.exit(f"no script at {script}")
    env = dict(env, TZ="UTC")
    with tempfile.TemporaryDirectory(prefix="bibbles-session-") as scratch:
        folder = Path(scratch)
        config = script.with_suffix(".config")
        if config.exists():
            (folder / "data").mkdir()
            (folder / "data" / "app_config.json").write_bytes((ROOT / config.read_text().strip()).read_bytes())
        saved = script.with_suffix(".saved")
        if saved.exists():
            (folder / "data").mkdir(exist_ok=True)
            (folder / "data" / "saved_data.json").write_bytes(saved.read_bytes())
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        # The frame limit of the scenario tests: the script ends the run itself.
        args = [str(game), "--headless", "--fixed-dt", "0.016667", "--now", "2026-12-20T09:00:00Z", "--seed", "1",
                "--frames", "108000", "--data-dir", str(folder / "data"), "--prefs", str(folder / "prefs.json"),
                "--script", str(script)]
        start = time.perf_counter()
        done = subprocess.run(args, cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=600)
        seconds = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    log = done.stdout.decode(errors="replace")
    stopped = [line for line in log.splitlines() if "script: the run ended before line" in line]
    failed = done.returncode != 0 or bool(stopped)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    print(f"{script.name}: exit {done.returncode}, wall {seconds:.1f} s, CPU {cpu:.1f} s, "
          f"peak memory {after.ru_maxrss / 1024:.1f} MiB resident")
    if failed:
        print("the session failed: " + " | ".join(stopped or log.strip().splitlines()[-3:]), file=sys.stderr)
    return 1 if failed else 0


def start_menu_figures(game, runs, env):
    """Each round plays three fresh runs to the start menu (8 game seconds at a fixed frame
    time): one paints the menu's first frame with its drawings rendered (librsvg opened,
    every drawing parsed), one paints it from a drawing store an earlier run filled, one
    paints nothing. The differences are what the first painted frame costs."""
    kinds = {"rendered": [], "stored": [], "unpainted": []}
    with tempfile.TemporaryDirectory(prefix="bibbles-menu-") as scratch:
        scratch = Path(scratch)
        store = scratch / "store"
        painted = scratch / "painted.script"
        painted.write_text("8 screenshot menu.png\n8.05 quit\n")
        plain = scratch / "plain.script"
        plain.write_text("8.05 quit\n")
        folder = scratch / "warm"
        folder.mkdir()
        one_run(game, folder, ["--script", str(painted), "--drawing-store", str(store), "--frames", "1000"], env)
        for i in range(runs):
            for kind, extra in (("rendered", ["--script", str(painted)]),
                                ("stored", ["--script", str(painted), "--drawing-store", str(store)]),
                                ("unpainted", ["--script", str(plain)])):
                folder = scratch / f"{kind}-{i}"
                folder.mkdir()
                seconds, code = one_run(game, folder, extra + ["--frames", "1000"], env)
                if code != 0:
                    return 1
                kinds[kind].append(seconds)
    medians = {kind: statistics.median(times) * 1000 for kind, times in kinds.items()}
    print(f"to the start menu's first painted frame, {runs} rounds of three runs (medians):")
    for kind, value in medians.items():
        print(f"  {kind}: {value:.1f} ms")
    print(f"  the frame with drawings rendered: +{medians['rendered'] - medians['unpainted']:.1f} ms, "
          f"from the store: +{medians['stored'] - medians['unpainted']:.1f} ms")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=str(ROOT / "build"), help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=200, help="one-frame runs (default 200)")
    parser.add_argument("--seconds", type=float, default=60.0, help="game seconds of the memory run (default 60)")
    parser.add_argument("--dead-resolver", action="store_true", help="every name look-up hangs")
    parser.add_argument("--resolver-delay-ms", type=int, default=0,
                        help="with --dead-resolver: look-ups fail after this long instead of never")
    parser.add_argument("--session", metavar="SCRIPT", help="measure one scripted session instead")
    parser.add_argument("--start-menu", type=int, metavar="RUNS",
                        help="instead: runs to the start menu's first painted frame, alternating drawings "
                             "rendered, drawings from a warm store and no frame painted")
    parser.add_argument("--painted", action="store_true",
                        help="paint the one frame (a screenshot of it), as a window shows it")
    options = parser.parse_args()

    # Absolute: the session runs in a folder of its own.
    build = Path(options.build).resolve()
    game = build / "app" / "bibbles"
    if not game.exists():
        sys.exit(f"no game at {game}: build first (make build)")
    env = dict(os.environ)
    env.pop("LD_PRELOAD", None)
    if options.session:
        return session_figures(game, Path(options.session).resolve(), env)
    if options.start_menu:
        return start_menu_figures(game, options.start_menu, env)
    if options.dead_resolver:
        library = build / "tools" / "dead_resolver" / "libdead_resolver.so"
        if not library.exists():
            sys.exit(f"no {library}: build first (make build)")
        env["LD_PRELOAD"] = str(library)
        env.pop("BIBBLES_RESOLVER_DELAY_MS", None)
        if options.resolver_delay_ms > 0:
            env["BIBBLES_RESOLVER_DELAY_MS"] = str(options.resolver_delay_ms)

    extra = ["--frames", "1"]
    times = []
    failures = 0
    with tempfile.TemporaryDirectory(prefix="bibbles-startup-") as scratch:
        if options.dead_resolver:
            # Servers whose names are looked up, so that the stand-in name server is asked.
            settings = Path(scratch) / "settings.json"
            settings.write_text('{"config_url_1": "https://config-1.bibbles.test/", '
                                '"config_url_2": "https://config-2.bibbles.test/"}')
            extra += ["--settings", str(settings)]
        for i in range(options.runs):
            folder = Path(scratch) / f"run-{i}"
            folder.mkdir()
            painted = ["--screenshot", str(folder / "first.png")] if options.painted else []
            seconds, code = one_run(game, folder, extra + painted, env)
            times.append(seconds)
            failures += code != 0
        frames = max(1, round(options.seconds / 0.016667))
        folder = Path(scratch) / "memory"
        folder.mkdir()
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        seconds, code = one_run(game, folder, ["--frames", str(frames)], env)
        peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        failures += code != 0

    times.sort()
    resolver = ""
    if options.dead_resolver:
        resolver = (f" (name look-ups fail after {options.resolver_delay_ms} ms)" if options.resolver_delay_ms > 0
                    else " (name look-ups never answer)")
    painted = ", painted" if options.painted else ""
    print(f"cold start, --frames 1{painted}, {len(times)} runs{resolver}:")
    print(f"  median {statistics.median(times) * 1000:.1f} ms, "
          f"90th percentile {times[int(0.9 * (len(times) - 1))] * 1000:.1f} ms, "
          f"slowest {times[-1] * 1000:.1f} ms, fastest {times[0] * 1000:.1f} ms")
    note = "" if peak_kb > before else " (no larger than the one-frame runs)"
    print(f"peak memory, {frames} frames ({options.seconds:g} game seconds, {seconds:.2f} s): "
          f"{peak_kb / 1024:.1f} MiB resident{note}")
    if failures:
        print(f"{failures} run(s) did not exit with 0")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
