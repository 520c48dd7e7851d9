"""The one line scripts/soak prints, from its runs' traces, logs and exit codes.
Exits 1 when anything went wrong."""
import glob
import os
import sys

import traces

BREACH, HANG = 2, 124  # numcard-headless's breach exit; timeout's


def main(runs, wall):
    def code(name):
        with open(os.path.join(runs, name + ".code")) as f:
            return int(f.read().strip())

    def reported(name):
        with open(os.path.join(runs, name + ".log"), errors="replace") as f:
            text = f.read()
        return "runtime error:" in text or "Sanitizer" in text

    names = sorted(os.path.basename(p)[: -len(".code")] for p in glob.glob(os.path.join(runs, "*.code")))
    frames = games = matches = breaches = desyncs = hangs = failures = 0
    problems = []
    for name in names:
        c = code(name)
        trace = os.path.join(runs, name + ".jsonl")
        breaches += traces.count(trace, "breach") if os.path.exists(trace) else 0
        if c == HANG or c == 128 + 9:
            hangs += 1
            problems.append(name + " hung")
        elif c != 0 and c != BREACH:
            failures += 1
            problems.append("%s exited %d" % (name, c))
        elif reported(name):
            failures += 1
            problems.append(name + " has a sanitizer report")
        if c == BREACH:
            problems.append(name + " breached an invariant")
        if name.startswith("random-") and os.path.exists(trace):
            for e in traces.events(trace):
                if e.get("e") == "end":
                    frames += e.get("f", 0)
        if name.startswith("games-") and os.path.exists(trace):
            games += traces.count(trace, "outcome")
    for host in (n for n in names if n.endswith("-host")):
        guest = host[: -len("-host")] + "-guest"
        if code(host) != 0 or code(guest) != 0:
            continue
        differs = traces.mirrored(os.path.join(runs, host + ".jsonl"), os.path.join(runs, guest + ".jsonl"))
        if differs:
            desyncs += 1
            problems.append(host[: -len("-host")] + ": " + differs)
        else:
            matches += 1
    for p in problems:
        print("soak: " + p)
    print("soak: frames %d, games %d, matches %d, breaches %d, desyncs %d, hangs %d, failed runs %d, wall %ss"
          % (frames, games, matches, breaches, desyncs, hangs, failures, wall))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
