#!/usr/bin/env python3
"""Kills the autoplayer with SIGKILL at random moments while it plays on a store file, and checks
what each kill left behind.

Each round copies the store, starts `autoplay --store FILE --save-log LOG` with a new seed, kills
it after a random wait, and then:
  - the mode's saved game in the store (`autoplay --print-save`) must be one of the complete
    saves the run made: a digest in its log (the log holds the digest between every two frames,
    and every save is written inside one frame). A kill after a save was written and before its
    line reached the log is told apart from a mixed save by playing the same run again from the
    copy: the autoplayer is deterministic for a store and a seed, so the replay passes through
    every save the killed run made.
  - no file was set aside as damaged (`<store>.damaged-<n>`);
  - the next round starts the mode on that store: a crash, an assertion or a broken invariant
    there ends the run before its kill, with its report.

Prints one line of figures; exit status 1 on the first failure, with what was found.
"""
import argparse
import glob
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def read_log(path):
    """The digests in a save log and the last frame it reached."""
    digests, last = set(), 0
    try:
        with open(path) as f:
            for line in f:
                parts = line.split()
                if not parts or not line.endswith("\n"):
                    continue
                last = max(last, int(parts[0]))
                if len(parts) == 2:
                    digests.add(parts[1])
    except FileNotFoundError:
        pass
    return digests, last


def copy_store(src, dst):
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(dst + suffix):
            os.remove(dst + suffix)
        if os.path.exists(src + suffix):
            shutil.copyfile(src + suffix, dst + suffix)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--autoplay", required=True)
    ap.add_argument("--mode", required=True)
    ap.add_argument("--kills", type=int, default=30)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--background-every", type=int, default=7)
    ap.add_argument("--longest-wait", type=float, default=0.4, help="seconds before a kill, at most")
    ap.add_argument("--dir", help="working folder (default: a new temporary one, removed after)")
    args = ap.parse_args()

    # On tmpfs where there is one: the store flushes after saves, and a disk shared with other
    # builds makes every flush wait; what a SIGKILL does to the file is the same there.
    shm = "/dev/shm" if os.path.isdir("/dev/shm") else None
    work = args.dir or tempfile.mkdtemp(prefix="process-death-", dir=shm)
    os.makedirs(work, exist_ok=True)
    store = os.path.join(work, "store.sqlite")
    before = os.path.join(work, "before.sqlite")
    replay = os.path.join(work, "replay.sqlite")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    rng = random.Random(args.seed)
    figures = {"kills": 0, "in log": 0, "found by replay": 0, "ended before kill": 0}
    started = time.monotonic()

    def fail(message):
        print(f"process-death {args.mode}: FAILED after {figures['kills']} kills: {message}")
        print(f"  working folder kept: {work}")
        sys.exit(1)

    def saved_game(path):
        out = subprocess.run([args.autoplay, "--mode", args.mode, "--store", path, "--print-save"],
                             env=env, capture_output=True, text=True)
        if out.returncode != 0:
            fail(f"--print-save exited {out.returncode}: {out.stdout}{out.stderr}")
        return out.stdout.strip()

    for round_number in range(args.kills):
        seed = args.seed * 100000 + round_number
        copy_store(store, before)
        log = os.path.join(work, "saves.log")
        if os.path.exists(log):
            os.remove(log)
        command = [args.autoplay, "--mode", args.mode, "--store", store, "--save-log", log,
                   "--seed", str(seed), "--games", "1000000", "--quiet",
                   "--background-every", str(args.background_every)]
        with open(os.path.join(work, "run.out"), "w") as out:
            run = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT)
            try:
                run.wait(timeout=rng.uniform(0.005, args.longest_wait))
                figures["ended before kill"] += 1
                with open(os.path.join(work, "run.out")) as f:
                    fail(f"seed {seed} ended by itself with status {run.returncode}:\n{f.read()}")
            except subprocess.TimeoutExpired:
                run.send_signal(signal.SIGKILL)
                run.wait()
        figures["kills"] += 1

        damaged = glob.glob(store + ".damaged-*")
        if damaged:
            fail(f"seed {seed}: the store was set aside as damaged: {damaged}")
        found = saved_game(store)
        digest = found.split(" ", 1)[0]
        digests, last_frame = read_log(log)
        if digest in digests:
            figures["in log"] += 1
            continue
        # Written after the last line of the log reached the file: the same run again, a little
        # further than the kill can have been, passes through it if it is a complete save.
        copy_store(before, replay)
        replay_log = os.path.join(work, "replay.log")
        if os.path.exists(replay_log):
            os.remove(replay_log)
        frames = last_frame + 2 * 30 + 2
        subprocess.run([args.autoplay, "--mode", args.mode, "--store", replay, "--save-log",
                        replay_log, "--seed", str(seed), "--games", "1000000", "--quiet",
                        "--background-every", str(args.background_every),
                        "--seconds", f"{frames / 60:.4f}"],
                       env=env, capture_output=True)
        replayed, _ = read_log(replay_log)
        if digest in replayed:
            figures["found by replay"] += 1
            continue
        fail(f"seed {seed}: the store holds no complete save (a mix of two?), killed after frame "
             f"{last_frame}:\n  {found}\n  the save before the run: {saved_game(before)}")

    seconds = time.monotonic() - started
    print(f"process-death {args.mode}: {figures['kills']} kills, every store a complete save "
          f"({figures['in log']} found in the log, {figures['found by replay']} by replaying "
          f"the run), no damaged file, {seconds:.0f} s")
    if not args.dir:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
