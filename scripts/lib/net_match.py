"""Two runners of different builds playing whole network matches over 127.0.0.1.

    python3 scripts/lib/net_match.py GUEST_RUNNER HOST_RUNNER WORK_DIR [GAMES] [SEED]

Each runner is a command (a path, or a wrapper such as the one that starts
numcard-headless.exe under Wine). The GUEST starts first on a port picked free
now; once its trace says it waits in the lobby, the HOST connects. Both play
GAMES battles with the player bot and check their invariants; both must end by
themselves with exit 0, and the two traces must mirror each other: one side
wins each battle the other loses, and every attack starts from the same hit
points seen from either side (traces.mirrored), and each battle's last points
are the same two numbers, swapped. Every wait has a limit; a
runner still going at the end is killed. Exit 0 when the match is mirrored.
"""
import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import traces  # noqa: E402

SCENE_GUEST_LOBBY = 9


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start(runner, name, work, args):
    trace = os.path.join(work, name + ".jsonl")
    data = os.path.join(work, "empty-data")  # the lobby and the rules need no asset
    os.makedirs(data, exist_ok=True)
    log = open(os.path.join(work, name + ".log"), "wb")
    proc = subprocess.Popen([runner, "--data", data, "--trace", trace] + args,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
    return proc, trace


def traced_scene(trace, scene):
    if not os.path.exists(trace):
        return False
    return any(e.get("e") == "scene" and e.get("to") == scene for e in traces.events(trace))


def wait_until(check, limit, procs):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if check():
            return True
        if any(p.poll() is not None for p in procs):
            return check()
        time.sleep(0.1)
    return False


def main():
    guest_runner, host_runner, work = sys.argv[1:4]
    games = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    os.makedirs(work, exist_ok=True)
    port = str(free_port())
    common = ["--bot", "player", "--games", str(games), "--check"]
    procs = []
    try:
        guest, guest_trace = start(guest_runner, "guest", work,
                                   ["--seed", str(seed)] + common + ["--net", "guest", "--port", port])
        procs.append(guest)
        # Wine's first start of a program takes a while.
        if not wait_until(lambda: traced_scene(guest_trace, SCENE_GUEST_LOBBY), 120, procs):
            print("net match: the GUEST never waited in the lobby (exit %s)" % guest.poll())
            return 1
        host, host_trace = start(host_runner, "host", work,
                                 ["--seed", str(seed + 100)] + common +
                                 ["--net", "host", "127.0.0.1", "--port", port])
        procs.append(host)
        codes = {}
        for name, proc, limit in (("host", host, 300), ("guest", guest, 60)):
            try:
                codes[name] = proc.wait(timeout=limit)
            except subprocess.TimeoutExpired:
                print("net match: the %s did not end within %d s" % (name, limit))
                return 1
        failed = [name for name, code in codes.items() if code != 0]
        if failed:
            print("net match: exit codes %s (logs in %s)" % (codes, work))
            return 1
        played = [len(traces.battles(t)) for t in (host_trace, guest_trace)]
        if played != [games, games]:
            print("net match: battles played (host, guest) %s, not %d each" % (played, games))
            return 1
        differs = traces.mirrored(host_trace, guest_trace)
        if differs:
            print("net match: not mirrored: " + differs)
            return 1
        # The last points of each battle too, as each side saw them.
        for i, (h, g) in enumerate(zip(traces.battles(host_trace), traces.battles(guest_trace))):
            if h["hp"] is None or g["hp"] is None or h["hp"] != tuple(reversed(g["hp"])):
                print("net match: battle %d ends at %s on the HOST, %s on the GUEST"
                      % (i, h["hp"], g["hp"]))
                return 1
        outcomes = [b["outcome"] for b in traces.battles(host_trace)]
        print("net match: %d battles mirrored on port %s (the HOST: %s)"
              % (games, port, ", ".join(outcomes)))
        return 0
    finally:
        for p in procs:
            if p.poll() is None:
                p.kill()
                p.wait(timeout=30)


if __name__ == "__main__":
    sys.exit(main())
