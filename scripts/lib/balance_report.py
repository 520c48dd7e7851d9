"""docs/balance.md and the chart's data from scripts/balance's six traces."""
import os
import statistics
import sys

import traces

NAMES = ["一般", "特攻", "強固", "超能力", "不器用", "器用"]


def percent(part, whole):
    return 100.0 * part / whole if whole else 0.0


def main(work, markdown, chart_data):
    rows = []
    for n, name in enumerate(NAMES, start=1):
        trace = os.path.join(work, "opponent-%d.jsonl" % n)
        done = [b for b in traces.battles(trace) if b["outcome"]] if os.path.exists(trace) else []
        wins = [b for b in done if b["outcome"] == "win"]
        losses = [b for b in done if b["outcome"] == "lose"]
        turns = [max(t["n"] for t in b["turns"]) for b in done if b["turns"]]
        rows.append({
            "n": n, "name": name, "games": len(done),
            "win": percent(len(wins), len(done)),
            "turns": statistics.mean(turns) if turns else 0.0,
            "won_low": sum(b["end"] == "below 1" for b in wins),
            "won_high": sum(b["end"] == "above 49" for b in wins),
            "lost_low": sum(b["end"] == "below 1" for b in losses),
            "lost_high": sum(b["end"] == "above 49" for b in losses),
        })

    with open(markdown, "w", encoding="utf-8") as f:
        f.write("# Balance: the player bot against the six computer opponents\n\n")
        f.write("Written by `scripts/balance %s`: the headless runner's player bot plays each\n"
                "opponent (seed = the opponent's number) and the figures come from its trace.\n"
                "A battle ends when a side's points leave 1..49: the loser's points fell below 1\n"
                "or rose above 49.\n\n" % os.environ.get("NUMCARD_BALANCE_GAMES", ""))
        f.write("| Opponent | Games | Bot wins | Turns per battle | Won: opponent below 1 | "
                "Won: opponent above 49 | Lost: bot below 1 | Lost: bot above 49 |\n")
        f.write("|---|---:|---:|---:|---:|---:|---:|---:|\n")
        for r in rows:
            f.write("| %(n)d %(name)s | %(games)d | %(win).0f%% | %(turns).1f | %(won_low)d | "
                    "%(won_high)d | %(lost_low)d | %(lost_high)d |\n" % r)
        f.write("\n![Win rate and turns per battle by opponent](balance.png)\n")

    with open(chart_data, "w") as f:
        f.write("# opponent win% turns\n")
        for r in rows:
            f.write("%d %.1f %.2f\n" % (r["n"], r["win"], r["turns"]))


if __name__ == "__main__":
    main(*sys.argv[1:4])
