#!/usr/bin/env python3
"""Whole-game campaigns killed again and again: does the profile survive a SIGKILL anywhere?

    bench/kill-campaign.py KESTROVA OUTDIR [N] [--kills K] [--jobs J] [--seed S]

Plays N campaigns (default 300: about ten minutes on 15 cores) headless, J at a time (default
12), each in a folder of its own: the even ones `--campaign` from a fresh profile, the odd ones
`--autoplay` from the splash. Each run is SIGKILLed K times (default 8), each time resumed from
its folder by the bot (`--autoplay` from the splash), and the last resume plays on to the end. Half the kills come at a random moment,
half inside a save: the run goes under strace with every fsync delayed by 40 ms, the folder is
polled every millisecond, and the kill lands while settings.json.tmp is being synced or right
after its rename, while the folder is synced. A kill counts as inside a save when one of the
game's threads is in fsync at that moment (/proc/PID/task/*/syscall).

After each kill: settings.json and settings.json.bak must parse as JSON objects; the next start
(on a copy of the folder, 600 steps: the splash and the loading of the stored state, up to the
title) must succeed without falling back to the backup or the defaults; no win may be lost (a
level with stars whose next level is locked, or stars or the best level lower than at an
earlier kill). The last resume must finish: all twelve levels with stars, the bot not stuck. Prints the summary, and keeps OUTDIR/kills.tsv (one line per kill)
and OUTDIR/summary.txt.
"""
import argparse
import json
import os
import platform
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

DATE = "2024-05-01"
LEVELS = 12
RESUME_FRAMES = 500000  # far more than any campaign takes from a fresh profile (about 360 000)
FSYNC = {"x86_64": 74, "aarch64": 82}.get(platform.machine())
FALLBACKS = ("is damaged", "loaded settings.json.bak", "using the defaults")


def load(path):
    """The JSON object in `path`: None when missing, "damaged" when it does not parse as one."""
    try:
        with open(path, "rb") as f:
            value = json.load(f)
        return value if isinstance(value, dict) else "damaged"
    except FileNotFoundError:
        return None
    except (ValueError, UnicodeDecodeError, OSError):
        return "damaged"


def progress(settings):
    """(stars of levels 1..12, the best level reached) of a profile."""
    stars = [int(settings.get("LevelStar%d" % level, 0)) for level in range(1, LEVELS + 1)]
    return stars, int(settings.get("BestBossWorldLevel", 1))


def in_fsync(pid):
    """Whether a thread of process `pid` is in the fsync system call now."""
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/syscall" % (pid, task)) as f:
                if f.read().split(" ", 1)[0] == str(FSYNC):
                    return True
    except OSError:
        pass
    return False


def game_pid(proc, binary):
    """The game's process id under strace: the tracer's child once it runs `binary` (strace
    forks helpers of its own first)."""
    for _ in range(5000):
        try:
            with open("/proc/%d/task/%d/children" % (proc.pid, proc.pid)) as f:
                for child in f.read().split():
                    if os.readlink("/proc/%s/exe" % child) == binary:
                        return int(child)
        except OSError:
            pass
        if proc.poll() is not None:
            return None
        time.sleep(0.001)
    return None


class Campaign:
    def __init__(self, args, index):
        self.args = args
        self.index = index
        self.dir = os.path.join(args.out, "campaign-%03d" % index)
        self.data = os.path.join(self.dir, "data")
        self.random = random.Random(args.seed * 1000 + index)
        self.kills = []     # one dict per kill
        self.best = None    # (stars, best level) at the last check
        self.lost = set()   # the lost wins found at the last check
        self.finished = False
        self.final = ""

    def command(self, life, frames=None):
        seed = str(self.index * 100 + life + 1)
        base = [self.args.bin, "--headless", "--fast", "--seed", seed, "--date", DATE, "--data-dir", self.data]
        if life == 0 and self.index % 2 == 0:
            return base + ["--campaign"]
        return base + ["--autoplay", "--frames", str(frames or RESUME_FRAMES)]

    def start(self, life, traced, report=None):
        cmd = self.command(life)
        if report:
            cmd += ["--report", report]
        if traced:
            cmd = ["strace", "-f", "-qq", "--seccomp-bpf", "-e", "trace=fsync", "-e",
                   "inject=fsync:delay_enter=40000", "-o", "/dev/null"] + cmd
        log = open(os.path.join(self.dir, "life-%d.log" % life), "wb")
        proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        log.close()
        return proc

    @staticmethod
    def end(proc, pid):
        """SIGKILLs the game (and its tracer); whether a thread was in fsync at that moment (None
        when the game had ended by itself)."""
        inside = in_fsync(pid)
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            inside = None  # it had just ended by itself
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()
        return inside

    def kill_at_random(self, proc):
        delay = self.random.uniform(0.05, 2.5)
        deadline = time.monotonic() + delay
        while time.monotonic() < deadline:
            if proc.poll() is not None:
                return None
            time.sleep(0.005)
        return self.end(proc, proc.pid)

    def kill_in_save(self, proc):
        pid = game_pid(proc, self.args.bin)
        if pid is None:
            return None
        temp = os.path.join(self.data, "settings.json.tmp")
        skip = self.random.randrange(0, 6)       # saves let through first
        after_rename = self.random.random() < 0.5
        seen, was = 0, False
        while proc.poll() is None:
            now = os.path.exists(temp)
            if now and not was:
                seen += 1
            if seen > skip and ((now and not after_rename) or (was and not now and after_rename)):
                return self.end(proc, pid)
            was = now
            time.sleep(0.001)
        return None

    def check(self, kill):
        """The checks after a kill, into `kill`."""
        files = {name: load(os.path.join(self.data, name)) for name in ("settings.json", "settings.json.bak")}
        kill["damaged"] = [name for name, value in files.items() if value == "damaged"]
        settings = next((v for v in files.values() if isinstance(v, dict)), None)
        lost = []
        if settings is not None:
            stars, best = progress(settings)
            for level in range(1, LEVELS):
                if stars[level - 1] > 0 and best < level + 1:
                    lost.append("level %d won, level %d locked" % (level, level + 1))
            if self.best:
                old_stars, old_best = self.best
                for level in range(LEVELS):
                    if stars[level] < old_stars[level]:
                        lost.append("level %d: %d stars, earlier %d" % (level + 1, stars[level], old_stars[level]))
                if best < old_best:
                    lost.append("best level %d, earlier %d" % (best, old_best))
            self.best = (stars, best)
        # Each lost win once: a locked level stays locked until the bot wins its way there again.
        kill["lost"] = [what for what in lost if what not in self.lost]
        self.lost = set(lost)
        # The next start, on a copy (so that the check changes nothing).
        with tempfile.TemporaryDirectory(prefix="kill-campaign-") as copy:
            if os.path.isdir(self.data):
                shutil.copytree(self.data, copy, dirs_exist_ok=True)
            run = subprocess.run([self.args.bin, "--headless", "--fast", "--frames", "600", "--date", DATE,
                                  "--data-dir", copy], capture_output=True, text=True, timeout=60)
        kill["started"] = run.returncode == 0
        kill["fallback"] = any(phrase in run.stdout + run.stderr for phrase in FALLBACKS)

    def play(self):
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        for life in range(self.args.kills):
            in_save = self.random.random() < 0.5
            proc = self.start(life, in_save)
            inside = self.kill_in_save(proc) if in_save else self.kill_at_random(proc)
            if inside is None:
                proc.wait()
                continue  # the run ended before the kill came
            kill = {"campaign": self.index, "life": life, "aimed": "save" if in_save else "random",
                    "inside": inside}
            self.check(kill)
            self.kills.append(kill)
        report = os.path.join(self.dir, "last.json")
        proc = self.start(self.args.kills, False, report)
        try:
            proc.wait(timeout=600)
        except subprocess.TimeoutExpired:
            self.end(proc, proc.pid)
        r = load(report)
        settings = load(os.path.join(self.data, "settings.json"))
        stars = progress(settings)[0] if isinstance(settings, dict) else [0]
        self.final = r.get("result", "?") if isinstance(r, dict) else "no report"
        self.finished = proc.returncode == 0 and self.final != "stuck" and all(s > 0 for s in stars)
        return self


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bin")
    parser.add_argument("out")
    parser.add_argument("n", nargs="?", type=int, default=300)
    parser.add_argument("--kills", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=12)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    args.bin = os.path.realpath(args.bin)
    args.out = os.path.realpath(args.out)
    if FSYNC is None or not shutil.which("strace"):
        sys.exit("kill-campaign: needs strace and an x86_64 or aarch64 Linux")
    os.makedirs(args.out, exist_ok=True)
    began = time.monotonic()
    with ThreadPoolExecutor(args.jobs) as pool:
        campaigns = list(pool.map(lambda i: Campaign(args, i).play(), range(args.n)))
    kills = [k for c in campaigns for k in c.kills]
    with open(os.path.join(args.out, "kills.tsv"), "w") as f:
        f.write("campaign\tlife\taimed\tinside_save\tdamaged\tstarted\tfallback\tlost\n")
        for k in kills:
            f.write("%d\t%d\t%s\t%d\t%s\t%d\t%d\t%s\n" % (k["campaign"], k["life"], k["aimed"], k["inside"],
                    ",".join(k["damaged"]) or "-", k["started"], k["fallback"], "; ".join(k["lost"]) or "-"))
    lines = [
        "campaigns          %d (%d kills each at most, %d at a time, %.0f s)" % (
            args.n, args.kills, args.jobs, time.monotonic() - began),
        "kills              %d (%d aimed at a save, %d at a random moment)" % (
            len(kills), sum(k["aimed"] == "save" for k in kills), sum(k["aimed"] == "random" for k in kills)),
        "kills inside saves %d" % sum(k["inside"] for k in kills),
        "damaged files      %d" % sum(len(k["damaged"]) for k in kills),
        "failed starts      %d (fallbacks to the backup or the defaults: %d)" % (
            sum(not k["started"] for k in kills), sum(k["fallback"] for k in kills)),
        "lost wins          %d" % sum(len(k["lost"]) for k in kills),
        "resumes finished   %d of %d" % (sum(c.finished for c in campaigns), len(campaigns)),
    ]
    unfinished = ["%d (%s)" % (c.index, c.final) for c in campaigns if not c.finished]
    if unfinished:
        lines.append("not finished       " + ", ".join(unfinished))
    with open(os.path.join(args.out, "summary.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
