"""Reading numcard-headless traces (JSON lines) for scripts/soak and scripts/balance."""
import json

SCENE_COM_BATTLE = 6
SCENE_NET_BATTLE = 10
LOW, HIGH = 1, 49  # leaving 1..49 loses


def events(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if line:
                try:
                    yield json.loads(line)
                except json.JSONDecodeError:
                    yield {"e": "garbled"}


def battles(path):
    """Each battle of a run, in order: its outcome ("win", "lose" or None while
    it was cut off), each attack's start (the game's turn number, whether the
    player attacks, both points), the points after the last change, and how
    it ended."""
    found = []
    current = None
    for e in events(path):
        kind = e.get("e")
        if kind == "scene":
            if e.get("to") in (SCENE_COM_BATTLE, SCENE_NET_BATTLE):
                current = {"outcome": None, "turns": [], "hp": None}
                found.append(current)
            elif current is not None and current["outcome"] is not None:
                current = None
        elif current is None:
            continue
        elif kind == "turn":
            current["turns"].append(
                {"n": e.get("n"), "own": e.get("attacker") == "player",
                 "player": e.get("player"), "opponent": e.get("opponent")})
        elif kind == "hp":
            current["hp"] = (e.get("player"), e.get("opponent"))
        elif kind == "outcome":
            current["outcome"] = e.get("result")
    for b in found:
        b["end"] = ending(b)
    return found


def ending(battle):
    """How the loser's points left 1..49: "below 1", "above 49", or None."""
    if battle["outcome"] is None or battle["hp"] is None:
        return None
    player, opponent = battle["hp"]
    loser = player if battle["outcome"] == "lose" else opponent
    if loser < LOW:
        return "below 1"
    if loser > HIGH:
        return "above 49"
    return None


def count(path, kind):
    return sum(1 for e in events(path) if e.get("e") == kind)


def mirrored(host_path, guest_path):
    """"" when two sides of a network match agree: every battle ended, one side
    won it, and every turn started from the same points seen from each side;
    else what differs."""
    host, guest = battles(host_path), battles(guest_path)
    if len(host) != len(guest):
        return "battles %d against %d" % (len(host), len(guest))
    for i, (h, g) in enumerate(zip(host, guest)):
        if h["outcome"] is None or g["outcome"] is None:
            return "battle %d without an outcome" % i
        if h["outcome"] == g["outcome"]:
            return "battle %d: both sides %s" % (i, h["outcome"])
        for t, (ht, gt) in enumerate(zip(h["turns"], g["turns"])):
            if ht["own"] == gt["own"] or ht["player"] != gt["opponent"] or ht["opponent"] != gt["player"]:
                return "battle %d attack %d: %s against %s" % (i, t, ht, gt)
    return ""
