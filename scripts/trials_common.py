"""What the save trials (scripts/crash-trials, scripts/damage-trials) share: the build, the
command line, running trials side by side, and reading a profile from the store, from the
save log and from the game's summary line."""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD_DIR = os.environ.get("LUNAMERE_BUILD_DIR", "build")
BINARY = os.path.join(ROOT, BUILD_DIR, "app", "lunamere")

# The record's members and the three switches, as the summary line names them.
RECORD_MEMBERS = ("fishLevel", "fishCoin", "SpeedDown_Count", "LineBlank_Count", "ChampionCar_Count")
SWITCHES = ("ReviewCheck", "MusicOn", "SoundOn")
CHECK_KEY = "lunamere.check"  # the store's own check value, not part of the profile


def parse_args(what, default_trials):
    p = argparse.ArgumentParser(description=what)
    p.add_argument("trials", nargs="?", type=int, default=default_trials, help="number of trials")
    p.add_argument("--seed", type=int, help="seed of the whole trial set, to repeat one that failed")
    p.add_argument("--only", type=int, metavar="I", help="run only trial I of the set")
    p.add_argument("--jobs", type=int, help="trials at once (default: usable CPUs, at most 8)")
    args = p.parse_args()
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1 << 32)
    if args.jobs is None:
        # The CPUs this process may use, not the machine's: under taskset they differ.
        args.jobs = min(len(os.sched_getaffinity(0)), 8)
    return args


def build():
    """Builds the game quietly (errors still show) so the trials never test a stale binary."""
    subprocess.run([os.path.join(ROOT, "scripts", "build")], stdout=subprocess.DEVNULL, check=True)


_work_dirs = []  # removed whole when the trials are interrupted


def work_dir(kind):
    path = tempfile.mkdtemp(prefix=f"lunamere-{kind}-")
    _work_dirs.append(path)
    return path


def run_all(trials, run_one, jobs):
    """Runs run_one(trial) for every trial, a few at once; returns the trials in order. A trial
    that breaks down (a hung game, say) is a failure of that trial, not the end of the set.
    Threads are enough: each trial spends its time waiting on the game's processes."""
    def guarded(t):
        try:
            return run_one(t)
        except Exception as e:
            t.failure = f"the trial broke down: {e!r}"
            return t
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=jobs)
    try:
        return list(pool.map(guarded, trials))
    finally:
        # On Ctrl-C, the trials not started yet are dropped instead of run to the end.
        pool.shutdown(wait=True, cancel_futures=True)


def finish(root, kept_dirs):
    """Removes the work folder but for the failures' folders; says where those are."""
    if not kept_dirs:
        shutil.rmtree(root, ignore_errors=True)
        return
    keep = {os.path.realpath(d) for d in kept_dirs}
    for name in os.listdir(root):
        path = os.path.join(root, name)
        if os.path.realpath(path) not in keep:
            shutil.rmtree(path, ignore_errors=True)
    print(f"failed trials are kept in {root}")


def game(data_dir, *args, timeout=120):
    """One headless run of the game; returns the finished process (stdout and stderr text). A
    message may quote bytes of a damaged file, so bytes that are not UTF-8 show escaped."""
    cmd = [BINARY, "--headless", "--data-dir", data_dir, *map(str, args)]
    return subprocess.run(cmd, capture_output=True, encoding="utf-8", errors="backslashreplace",
                          timeout=timeout)


def store_file(data_dir):
    return os.path.join(data_dir, "files", "prefs.sqlite3")


def read_store(data_dir, scratch):
    """Every entry of the store as {key: value}, the check value included. Reads a copy (the
    file and its log), because a connection that closes folds the log into the file and the
    game must next find the store exactly as the killed process left it."""
    os.makedirs(scratch, exist_ok=True)
    src = store_file(data_dir)
    dst = os.path.join(scratch, "prefs.sqlite3")
    for suffix in ("", "-wal"):
        if os.path.exists(src + suffix):
            shutil.copyfile(src + suffix, dst + suffix)
    con = sqlite3.connect(dst)
    try:
        rows = con.execute("SELECT key, int_value, str_value FROM prefs").fetchall()
    finally:
        con.close()
        shutil.rmtree(scratch, ignore_errors=True)
    return {k: (i if i is not None else s) for k, i, s in rows}


def profile_of(entries):
    """The profile that a store's entries (or a state rebuilt from the log) hold: the record's
    members and the switches, or None when there is no readable record."""
    try:
        record = json.loads(entries["Tessaline"])
        return {**{m: record[m] for m in RECORD_MEMBERS}, **{s: entries[s] for s in SWITCHES}}
    except (KeyError, TypeError, ValueError):
        return None


def loaded_profile(proc):
    """The profile in a run's summary line, or None when the run did not load one. The exit
    status is the caller's to judge."""
    lines = proc.stdout.splitlines()
    if len(lines) != 1:
        return None
    try:
        summary = json.loads(lines[0])
    except ValueError:
        return None
    if summary.get("loaded") is not True:
        return None
    return {k: summary.get(k) for k in RECORD_MEMBERS + SWITCHES}


def brief(value):
    return json.dumps(value, separators=(",", ":"))


def report_run(proc):
    """How a run ended, in one line, for a failure report."""
    err = proc.stderr.strip().splitlines()
    return f"exit {proc.returncode}, stdout {brief(proc.stdout.strip()[:300])}, stderr {brief(err[-3:])}"


def main_guard(main):
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        for path in _work_dirs:
            shutil.rmtree(path, ignore_errors=True)
        sys.exit(130)
