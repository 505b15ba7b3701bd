#!/usr/bin/env python3
"""Measures what a talent on each card is worth and writes the cards' talent targets.

scripts/talent_targets.py [--tool PATH] [--jobs N] [--runs R] [--seed S] [--dry-run]

A card's worth is measured where it matters: on every level, for the eight cards the expert takes
most there, the pass rate with a level 1 talent on that card alone against none (the same seeds),
with a probe target of PROBE times the card's offer cell. The worth is the mean of those lifts over
the levels the card is among those eight. The target (talProbility) is then the cell times

    k = 1 + 10 × clamp(worth / WORTH_FOR_MAX, 0.1, 1)       (2 … 11)

capped at HARM_CAP where a talent on the card costs more than half a point on a level where it is
among the five most taken, lowered a cell at a time while a level 10 talent on it alone passes one
of those levels after the first in more than EASIEST % of the runs (it would make that level
trivial), and, for
the rare cards (two stars or more), lowered in steps until
`thornvale-tool check` passes (the clover's worst case with the talents a player could hold). Cards
never among the eight get k = 2. The rows of FoodCard.json and ItemCard.json keep one row a line.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROBE = 11  # the probe target, in cells: a level 1 talent moves the cell to twice itself
# Points of probe lift that earn the largest target: the mildest of 4, 8, 16 and 32 with which
# level 1 talents on each level's five most taken cards still lift every level by 3 points or
# more (2 wanted, one more for the noise and for later changes to the tables); measured on the
# shipped tables: 4 gave 7.2 to 22.1, 8 5.8 to 18.5, 16 3.7 to 11.1, 32 1.6 to 7.1.
WORTH_FOR_MAX = 16.0
K_MIN, K_MAX, HARM_CAP = 2.0, 11.0, 4.0
# No card's level 10 talent alone may pass a later level more often than the first level's band
# allows at most (level 1 is always played before a talent can be bought).
EASIEST = 95.0
TOP, TOP_BOUGHT = 8, 5


def cells(assets):
    out = {"food": {}, "item": {}}
    for c in json.load(open(os.path.join(assets, "Ferrox", "JsonCfg", "Random.json"))):
        if c["randomId"] in (16, 17):
            out["food" if c["randomId"] == 16 else "item"][c["randomRes"]] = c["probility"]
    return out


def write_targets(assets, targets):
    """targets: {"food": {id: t}, "item": {id: t}}; only the talProbility of those rows changes."""
    for name, kind in (("FoodCard.json", "food"), ("ItemCard.json", "item")):
        path = os.path.join(assets, "Ferrox", "JsonCfg", name)
        lines = open(path, encoding="utf-8").read().split("\n")
        for i, line in enumerate(lines):
            m = re.search(r'"Id": (\d+),', line)
            if not m or int(m.group(1)) not in targets[kind]:
                continue
            t = targets[kind][int(m.group(1))]
            lines[i], n = re.subn(r'"talProbility": [0-9.eE+-]+', f'"talProbility": {t}', line)
            if n != 1:
                sys.exit(f"{name}: no talProbility in row {m.group(1)}")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", default=os.path.join(here, "..", "build", "app", "thornvale-tool"))
    ap.add_argument("--assets", default=os.environ.get("THORNVALE_ASSETS") or
                    os.path.join(here, "..", "assets"))
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--runs", type=int, default=20000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--dry-run", action="store_true", help="print the targets, write nothing")
    ap.add_argument("--worth-for-max", type=float, default=WORTH_FOR_MAX,
                    help="points of probe lift that earn the largest target")
    ap.add_argument("--probe", help="keep the measured worth in this file and reuse it")
    a = ap.parse_args()
    cell = cells(a.assets)
    tmp = tempfile.mkdtemp(prefix="talent-targets-")
    try:
        probe = os.path.join(tmp, "assets")
        shutil.copytree(a.assets, probe)
        write_targets(probe, {k: {i: round(PROBE * p, 6) for i, p in v.items()}
                              for k, v in cell.items()})

        def sim(*args, threads=1):
            cmd = [a.tool, "sim", *map(str, args), "--runs", str(a.runs), "--seed", str(a.seed),
                   "--policy", "expert", "--threads", str(threads), "--json"]
            out = subprocess.run(cmd, capture_output=True, text=True,
                                 env=dict(os.environ, THORNVALE_ASSETS=probe))
            if out.returncode != 0:
                sys.exit(f"{' '.join(cmd)} failed: {out.stderr}")
            return json.loads(out.stdout)

        if a.probe and os.path.exists(a.probe):
            saved = json.load(open(a.probe))
            lifts = {(kind, int(cid)): [tuple(x) for x in v]
                     for kind, cid, v in saved["lifts"]}
            hurt = {(kind, int(cid)) for kind, cid in saved["hurt"]}
        else:
            base = sim("--level", "all", threads=a.jobs)["levels"]
            jobs = []
            for i, lvl in enumerate(base):
                top = sorted((c for c in lvl["cards"] if c["taken"] > 0),
                             key=lambda c: (-c["taken"], c["kind"], c["id"]))[:TOP]
                for rank, c in enumerate(top):
                    path = os.path.join(tmp, f"{i + 1}-{c['kind']}-{c['id']}.json")
                    with open(path, "w") as f:
                        json.dump({"food": {}, "item": {}, c["kind"]: {str(c["id"]): 1}}, f)
                    jobs.append((i, rank, c, path))

            def lift(job):
                i, rank, c, path = job
                j = sim("--level", i + 1, "--talents", path)["level"]
                return i, rank, c, 100 * (j["passRate"] - base[i]["passRate"])

            lifts, hurt = {}, set()
            with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
                for i, rank, c, d in ex.map(lift, jobs):
                    key = (c["kind"], c["id"])
                    lifts.setdefault(key, []).append((i + 1, d, c["card"]))
                    if rank < TOP_BOUGHT and d < -0.5:
                        hurt.add(key)
            if a.probe:
                with open(a.probe, "w") as f:
                    json.dump({"lifts": [[kind, cid, v] for (kind, cid), v in lifts.items()],
                               "hurt": sorted(hurt)}, f, ensure_ascii=False)
        k = {}
        for kind, ids in cell.items():
            for cid in ids:
                ls = lifts.get((kind, cid))
                if not ls:
                    k[(kind, cid)] = K_MIN
                    continue
                w = sum(d for _, d, _ in ls) / len(ls)
                x = 1 + 10 * min(max(w / a.worth_for_max, (K_MIN - 1) / 10), (K_MAX - 1) / 10)
                k[(kind, cid)] = min(x, HARM_CAP) if (kind, cid) in hurt else x

        easiest = {}  # the highest pass rate with the card's level 10 talent alone

        def targets():
            return {kind: {cid: round(k[(kind, cid)] * p, 4) for cid, p in ids.items()}
                    for kind, ids in cell.items()}

        # No level 10 talent alone may make a level trivial.
        def level10(job):
            key, lvl, path = job
            j = sim("--level", lvl, "--talents", path)["level"]
            return key, 100 * j["passRate"]

        pending = {key for key in lifts if k[key] > K_MIN and any(lv > 1 for lv, _, _ in lifts[key])}
        while pending:
            write_targets(probe, targets())
            jobs = []
            for key in sorted(pending):
                for lvl, _, _ in lifts[key]:
                    if lvl == 1:
                        continue
                    path = os.path.join(tmp, f"top-{key[0]}-{key[1]}-{lvl}.json")
                    with open(path, "w") as f:
                        json.dump({"food": {}, "item": {}, key[0]: {str(key[1]): 10}}, f)
                    jobs.append((key, lvl, path))
            high = {}
            with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
                for key, rate in ex.map(level10, jobs):
                    high[key] = max(high.get(key, 0), rate)
            for key in sorted(pending):
                if high[key] > EASIEST and k[key] > K_MIN:
                    k[key] = max(K_MIN, k[key] - 1)
                else:
                    pending.discard(key)
            easiest.update(high)

        # The rare cards' targets come down until the check passes (the clover's worst case).
        stars, names = {}, {}
        for name, kind in (("FoodCard.json", "food"), ("ItemCard.json", "item")):
            for row in json.load(open(os.path.join(a.assets, "Ferrox", "JsonCfg", name))):
                stars[(kind, row["Id"])] = row["starNum"]
                names[(kind, row["Id"])] = row["Name"] + (" (道具)" if kind == "item" else "")
        while True:
            write_targets(probe, targets())
            out = subprocess.run([a.tool, "check"], capture_output=True, text=True,
                                 env=dict(os.environ, THORNVALE_ASSETS=probe))
            if out.returncode == 0:
                break
            kinds = {kind for kind, tab in (("food", "FoodCard"), ("item", "ItemCard"))
                     if f"{tab} starNum" in out.stdout}
            rare = [key for key in k if key[0] in kinds and stars.get(key, 0) >= 2 and
                    k[key] > 1.5]
            if not rare:
                sys.exit("thornvale-tool check fails on the targets:\n" + out.stdout)
            top_rare = max(rare, key=lambda key: (k[key], key))
            k[top_rare] = max(1.5, k[top_rare] - 0.5)
    finally:
        shutil.rmtree(tmp)

    print("| card | cell | worth (levels: probe lift) | level 10 alone: highest pass rate | target "
          "| × cell |")
    print("|---|---|---|---|---|---|")
    t = targets()
    for kind, ids in cell.items():
        for cid, p in ids.items():
            ls = lifts.get((kind, cid), [])
            name = names.get((kind, cid), f"{kind} {cid}")
            shown = ", ".join(f"{lv}: {d:+.1f}" for lv, d, _ in ls) or "-"
            e = easiest.get((kind, cid))
            print(f"| {name} | {p} | {shown} | {f'{e:.1f}%' if e else '-'} | {t[kind][cid]} | "
                  f"{k[(kind, cid)]:.2f} |")
    if not a.dry_run:
        write_targets(a.assets, t)


if __name__ == "__main__":
    main()
