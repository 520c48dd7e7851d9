"""Writes the message seeds of fuzz/corpus/ from the traces of one network match
between two bot runs (the `recv` events of each side):

    python3 fuzz/seeds_from_match.py host.jsonl guest.jsonl HOST_SEED GUEST_SEED

message/    each side's whole received stream
receive/    each side's first defence and first attack, as the receivers get them
net_battle/ each side's whole stream from its first phase, and its first defence
            and attack from the phase that waits for them
"""
import json
import os
import struct
import sys

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
DEFENSE_KINDS = set(range(1, 11))
ATTACK_KINDS = set(range(12, 23)) | {25}
PHASE_ATTACK_INPUT, PHASE_OPPONENT_DEFENDS, PHASE_OPPONENT_ATTACKS = 1, 4, 7
HP = 24  # the byte that gives 25 points (1 + byte % 49)


def received(trace):
    with open(trace) as f:
        return [(e["kind"], e["value"]) for e in map(json.loads, f) if e.get("e") == "recv"]


def pack(messages):
    return b"".join(struct.pack("<ii", value, kind) for kind, value in messages)


def first_group(messages, kinds, end_kind):
    """The first run of messages of kinds, up to and including its result."""
    group = []
    for kind, value in messages:
        if kind in kinds:
            group.append((kind, value))
            if kind in end_kind:
                return group
        elif group:
            group = []
    return group


def write(target, name, data):
    os.makedirs(os.path.join(CORPUS, target), exist_ok=True)
    with open(os.path.join(CORPUS, target, name), "wb") as f:
        f.write(data)


def main(host_trace, guest_trace, host_seed, guest_seed):
    for side, trace, seed, host in (("host", host_trace, int(host_seed), 1),
                                    ("guest", guest_trace, int(guest_seed), 0)):
        stream = received(trace)
        defense = first_group(stream, DEFENSE_KINDS | {24}, {9, 10})
        attack = first_group(stream, ATTACK_KINDS | {24, 26}, {21, 22})
        write("message", side, bytes([1]) + pack(stream))
        # receive: bit 0 picks the defence, bit 1 the host, the rest is the seed.
        write("receive", side + "_defense", bytes([(seed << 2 | host << 1 | 1) & 0xFF]) + pack(defense))
        write("receive", side + "_attack", bytes([(seed << 2 | host << 1) & 0xFF]) + pack(attack))

        def head(phase):
            # host, peer gone after the last byte; seed; phase; both hit points
            return bytes([host | 2]) + struct.pack(">I", seed) + bytes([phase, HP, HP])

        first = PHASE_ATTACK_INPUT if host else PHASE_OPPONENT_ATTACKS
        write("net_battle", side + "_match", head(first) + pack(stream))
        write("net_battle", side + "_defense", head(PHASE_OPPONENT_DEFENDS) + pack(defense))
        write("net_battle", side + "_attack", head(PHASE_OPPONENT_ATTACKS) + pack(attack))


if __name__ == "__main__":
    main(*sys.argv[1:5])
