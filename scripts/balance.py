#!/usr/bin/env python3
"""Prints the balance figures of docs/balance.md from `thornvale-tool sim`.

scripts/balance.py [--tool PATH] [--threads N] [--runs R] [--learn | --learn-from-zero]

Every figure comes from the sim commands printed beside it (each with --json). --learn first
measures the expert player's table again (sim --learn, a table per level, starting from the shipped
one) and writes it to assets/Sim/ExpertValues.json; --learn-from-zero measures it from nothing (one
table for all levels, then a table per level from it).
"""
import argparse
import json
import os
import subprocess
import sys
import time

FAMILIES = [  # (name, cards forced): the actor, every card its effect names, the family's item
    ("狐狸", ["6", "5", "7", "9", "10", "item:10"]),
    ("猎人", ["21", "5", "9", "23", "item:8"]),
    ("挖掘工", ["12", "13", "14", "item:5"]),
    ("猴子", ["15", "16", "17", "item:6"]),
    ("渔夫", ["19", "8", "20", "18", "item:7"]),
    ("农舍", ["28", "2", "item:4"]),
    ("浆果丛", ["3", "item:2"]),
    ("春雨", ["32", "4", "22", "2"]),
]
FAMILY_LEVEL = 6  # every family is complete from here on


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", default=os.path.join(here, "..", "build", "app", "thornvale-tool"))
    ap.add_argument("--threads", type=int, default=2)
    ap.add_argument("--runs", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--learn", action="store_true")
    ap.add_argument("--learn-from-zero", action="store_true")
    ap.add_argument("--tal-blocks", type=int, default=8, help="seeds of the talent comparison")
    ap.add_argument("--tal-runs", type=int, default=5000, help="runs a level in each of them")
    a = ap.parse_args()
    t0 = time.time()
    shown = []

    def sim(*args, show=True):
        cmd = ["thornvale-tool", "sim"] + [str(x) for x in args] + ["--threads", str(a.threads)]
        if show:
            shown.append(" ".join(cmd))
        out = subprocess.run([a.tool] + cmd[1:] + ["--json"], capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit(f"{' '.join(cmd)} failed: {out.stderr}")
        return json.loads(out.stdout)

    def rates(j):
        return [l["passRate"] * 100 for l in j["levels"]]

    if a.learn or a.learn_from_zero:
        out = os.path.join(os.environ.get("THORNVALE_ASSETS") or os.path.join(here, "..", "assets"),
                           "Sim", "ExpertValues.json")
        zero = os.path.join(os.path.dirname(a.tool), "zero.json")
        with open(zero, "w") as f:
            f.write("{}")
        common = os.path.join(os.path.dirname(a.tool), "expert-common.json")
        shipped = "assets/Sim/ExpertValues.json"
        if a.learn_from_zero:
            # One table for all levels from nothing, then a table per level from it.
            steps = ((["--runs", "400"], (zero, "zero.json"), (common, "expert-common.json")),
                     (["--runs", "800", "--learn-per-level"], (common, "expert-common.json"),
                      (out, shipped)))
        else:
            # A table per level, starting from the shipped one.
            steps = ((["--runs", "800", "--learn-per-level"], (out, shipped), (out, shipped)),)
        for extra, start, dest in steps:
            cmd = ["sim", "--level", "all", "--seed", "1000", "--policy", "expert", "--threads",
                   str(a.threads), "--values", start[0], "--learn", dest[0]] + extra
            subprocess.run([a.tool] + cmd, check=True, stderr=subprocess.DEVNULL)
            cmd[cmd.index("--values") + 1], cmd[cmd.index("--learn") + 1] = start[1], dest[1]
            shown.append(" ".join(["thornvale-tool"] + cmd))

    R, S = a.runs, a.seed
    ex = sim("--level", "all", "--runs", R, "--seed", S, "--policy", "expert")
    gr = sim("--level", "all", "--runs", R, "--seed", S, "--policy", "greedy")
    rn = sim("--level", "all", "--runs", R, "--seed", S, "--policy", "random")
    e, g, r = rates(ex), rates(gr), rates(rn)

    print("## Pass rates\n")
    print("| level | weeks | newcomers by week | expert | greedy | random | expert − greedy |")
    print("|---|---|---|---|---|---|---|")
    assets = os.environ.get("THORNVALE_ASSETS") or os.path.join(here, "..", "assets")
    levels = json.load(open(os.path.join(assets, "Ferrox", "JsonCfg", "Level.json")))
    for i, l in enumerate(ex["levels"]):
        row = levels[i]
        people = row["addPeopleRule"].replace("|", ", ")
        print(f"| {l['level']} | {row['passLvlNum']} | {people} | {e[i]:.1f}% | {g[i]:.1f}% | "
              f"{r[i]:.1f}% | {e[i] - g[i]:+.1f} |")
    print()
    falls = all(e[i] <= e[i - 1] + 5 for i in range(1, len(e)))
    print(f"- expert: level 1 {e[0]:.1f}% (80–95% wanted), last level {e[-1]:.1f}% (25–45% wanted); "
          f"no level more than 5 points above the one before: {'yes' if falls else 'no'} "
          f"(largest rise {max(e[i] - e[i - 1] for i in range(1, len(e))):+.1f});")
    print(f"- greedy at least 5 points below the expert on every level: "
          f"{'yes' if all(x - y >= 5 for x, y in zip(e, g)) else 'no'} "
          f"(smallest gap {min(x - y for x, y in zip(e, g)):.1f});")
    print(f"- random at least 20 points below greedy on level 1: "
          f"{'yes' if g[0] - r[0] >= 20 else 'no'} ({g[0]:.1f}% against {r[0]:.1f}%).\n")

    # Offers taken, by card, over the levels where the card is offered.
    def takes(j):
        tot = {}
        for l in j["levels"]:
            for c in l["cards"]:
                t = tot.setdefault((c["kind"], c["id"]), [c["card"], 0, 0])
                t[1] += c["taken"]
                t[2] += c["offered"]
        return tot

    te, tg = takes(ex), takes(gr)
    print("## Offers taken, by card\n")
    print("Taken / offered over all levels (each shown three counts once, refreshed ones too).\n")
    print("| card | expert | greedy |")
    print("|---|---|---|")
    out_of = []
    for k in sorted(te, key=lambda k: (k[0] != "food", k[1])):
        name, t, o = te[k]
        pe = 100 * t / o if o else 0
        gt = tg.get(k, [name, 0, 0])
        pg = 100 * gt[1] / gt[2] if gt[2] else 0
        mark = " **" if pe > 85 or pe < 5 else ""
        if mark:
            out_of.append(f"{name} {pe:.1f}%")
        print(f"| {name} | {pe:.1f}% ({t}/{o}){mark} | {pg:.1f}% |")
    print()
    print(f"- cards taken on more than 85% or fewer than 5% of their offers by the expert: "
          f"{len(out_of)}" + (f" ({', '.join(out_of)})" if out_of else "") + "\n")

    # Synergy families committed to.
    print(f"## Committing to a family (level {FAMILY_LEVEL})\n")
    base = e[FAMILY_LEVEL - 1]
    print(f"Expert alone: {base:.1f}%. A family is a card whose effect names others, the cards "
          "it names and what they add (the hen's eggs), another card that raises the same cards (the "
          "campfire for the fisherman's fish) and the item that raises the family, if there is one; "
          "each row forces all of them whenever offered.\n")
    print("| family | forced | pass rate | against the expert |")
    print("|---|---|---|---|")
    worst = 0
    for name, cards in FAMILIES:
        args = ["--level", FAMILY_LEVEL, "--runs", R, "--seed", S, "--policy", "expert"]
        for c in cards:
            args += ["--force", c]
        j = sim(*args)
        p = j["level"]["passRate"] * 100
        worst = min(worst, p - base)
        print(f"| {name} | {' '.join(cards)} | {p:.1f}% | {p - base:+.1f} |")
    print(f"\n- every family within 15 points: {'yes' if worst >= -15 else 'no'} "
          f"(largest shortfall {worst:.1f}).\n")

    # Each level's unlocks, at the next level: offered (the default record) or not yet (one
    # level fewer passed).
    print("## Unlocks at the next level\n")
    print("Level N+1 played with level N's unlocks among the offers and without them "
          "(`--passed N-1`).\n")
    print("| unlocked after | food | items | next level with | without | difference |")
    print("|---|---|---|---|---|---|")
    worst_unl = None
    for lvl in range(1, len(levels)):
        row = levels[lvl - 1]
        if row["addFoodIds"] == "0" and row["addItemIds"] == "0":
            continue
        w = sim("--level", lvl + 1, "--runs", R, "--seed", S, "--policy", "expert")
        wo = sim("--level", lvl + 1, "--runs", R, "--seed", S, "--policy", "expert",
                 "--passed", lvl - 1)
        pw, pwo = w["level"]["passRate"] * 100, wo["level"]["passRate"] * 100
        worst_unl = pw - pwo if worst_unl is None else min(worst_unl, pw - pwo)
        names = lambda ids, pre: ", ".join(
            next((c["card"] for l in ex["levels"] for c in l["cards"]
                  if c["kind"] == pre and str(c["id"]) == i), i)
            for i in ids.split("|") if i != "0") or "-"
        print(f"| {lvl} | {names(row['addFoodIds'], 'food')} | {names(row['addItemIds'], 'item')} "
              f"| {pw:.1f}% | {pwo:.1f}% | {pw - pwo:+.1f} |")
    if worst_unl is not None:
        print(f"\n- the unlocks that cost the next level most: {worst_unl:+.1f} points.\n")

    # Talents: on each level, level 1 on the five cards the expert takes most there.
    talents(a, S, sim, shown)

    # Endless play.
    print("## Endless play (expert)\n")
    print("| level | passed and played on | ended by week 60 | latest week fed |")
    print("|---|---|---|---|")
    all_by60 = True
    for lvl in range(1, len(e) + 1):
        if levels[lvl - 1]["addFoodIds"] != "0":
            continue
        j = sim("--level", lvl, "--runs", R // 2, "--seed", S, "--policy", "expert", "--endless")
        ends = {int(k): v for k, v in j["level"].get("endlessLastWeekFed", {}).items()}
        played = sum(ends.values()) + j["level"].get("endlessCapped", 0)
        by60 = sum(v for k, v in ends.items() if k < 60)
        share = 100 * by60 / played if played else 100
        all_by60 &= share >= 99
        print(f"| {lvl} | {played} | {share:.1f}% | {max(ends) if ends else '-'} |")
    print(f"\n- endless ends by week 60 in at least 99% of runs: {'yes' if all_by60 else 'no'}.\n")

    print("## Commands\n")
    print("```")
    for c in shown:
        print(c)
    print("```\n")
    print(f"Generated in {time.time() - t0:.0f} s with --threads {a.threads} "
          f"(nproc {os.cpu_count()}, load {os.getloadavg()[0]:.1f}).")


def talents(a, S, sim, shown):
    """The talent section: every level against itself without talents, on the same seeds.

    The five cards are, on each level, the five (food or item) the expert takes most often there
    without talents: the set a player would buy before playing that level (the talent screen lists
    only the cards that level can offer, and a reset refunds every diamond)."""
    B, R = a.tal_blocks, a.tal_runs
    seeds = [S + b for b in range(B)]
    high = min(2, B)  # blocks played with the five at level 10 (a large effect, fewer runs)
    here = os.path.dirname(a.tool)
    base = [sim("--level", "all", "--runs", R, "--seed", s, "--policy", "expert", show=False)
            for s in seeds]
    n = len(base[0]["levels"])
    rows = []
    for i in range(n):
        took = {}
        for b in base:
            for c in b["levels"][i]["cards"]:
                t = took.setdefault((c["kind"], c["id"]), [c["card"], 0, 0])
                t[1] += c["taken"]
                t[2] += c["offered"]
        top = sorted((kv for kv in took.items() if kv[1][1] > 0),
                     key=lambda kv: (-kv[1][1], kv[0]))[:5]
        arms = {}
        for lvl, blocks in ((1, B), (10, high)):
            tal = {"food": {}, "item": {}}
            for (kind, cid), _ in top:
                tal[kind][str(cid)] = lvl
            path = os.path.join(here, f"talents-{i + 1}-{lvl}.json")
            with open(path, "w") as f:
                json.dump(tal, f)
            arms[lvl] = [sim("--level", i + 1, "--runs", R, "--seed", s, "--policy", "expert",
                             "--talents", path, show=False)["level"] for s in seeds[:blocks]]
        alone = []  # each of the five alone at level 10, on the first seed
        for (kind, cid), v in top:
            path = os.path.join(here, f"talents-{i + 1}-{kind}{cid}-10.json")
            with open(path, "w") as f:
                json.dump({"food": {}, "item": {}, kind: {str(cid): 10}}, f)
            j = sim("--level", i + 1, "--runs", R, "--seed", seeds[0], "--policy", "expert",
                    "--talents", path, show=False)["level"]
            alone.append((100 * j["passRate"], v[0]))
        rows.append((top, arms, alone))

    def rate(l):
        return 100 * l["passRate"]

    def offers(levels, top):
        keys = {k for k, _ in top}
        n_runs = sum(l["runs"] for l in levels)
        return sum(c["offered"] for l in levels for c in l["cards"]
                   if (c["kind"], c["id"]) in keys) / n_runs

    last = B - 1
    shown.append(f"for s in {seeds[0]} … {seeds[last]}: thornvale-tool sim --level all --runs {R} "
                 f"--seed $s --policy expert --threads {a.threads}")
    shown.append(f"for each level L, s in {seeds[0]} … {seeds[last]}: thornvale-tool sim --level L "
                 f"--runs {R} --seed $s --policy expert --talents talents-L-1.json "
                 f"--threads {a.threads}")
    shown.append(f"for each level L, s in {seeds[0]} … {seeds[high - 1]}: thornvale-tool sim "
                 f"--level L --runs {R} --seed $s --policy expert --talents talents-L-10.json "
                 f"--threads {a.threads}")
    shown.append(f"for each level L, each card C of its five: thornvale-tool sim --level L "
                 f"--runs {R} --seed {seeds[0]} --policy expert --talents talents-L-C-10.json "
                 f"--threads {a.threads}")
    print("## Talents at level 1 on the five most taken cards\n")
    print(f"On each level, the five cards (food or item) the expert takes most often there without "
          f"talents, each with a talent at level 1 (`talents-L-1.json`): the set a player would buy "
          f"for that level (the talent screen lists only the cards the level can offer, and a reset "
          f"refunds every diamond). Beside them the same runs without talents: {B} seeds "
          f"({seeds[0]} … {seeds[last]}) of {R:,} runs a level, the same seeds in both, so the "
          f"lift is measured run for run against the same deals; ± is the standard error of the "
          f"lift over the {B} seeds. Then the five at level 10 ({high} of the seeds; 2,034,500 "
          f"diamonds), each of them alone at level 10 (the first seed; 406,900 diamonds: the "
          f"lowest and the highest of the five), and how often one of the five is among the cards "
          f"offered, per run.\n")
    print("| level | the five (taken per run without talents) | no talents | level 1 | lift "
          "| five at level 10 | one at level 10 | offered per run: none / level 1 / level 10 |")
    print("|---|---|---|---|---|---|---|---|")
    worst = None
    for i, (top, arms, alone) in enumerate(rows):
        b = [base[k]["levels"][i] for k in range(B)]
        lifts = [rate(t) - rate(x) for t, x in zip(arms[1], b)]
        m = sum(lifts) / B
        se = (sum((x - m) ** 2 for x in lifts) / (B - 1) / B) ** 0.5 if B > 1 else float("nan")
        if worst is None or m < worst[0]:
            worst = (m, se, i + 1)
        p0 = sum(rate(x) for x in b) / B
        p1 = sum(rate(x) for x in arms[1]) / B
        p10 = sum(rate(x) for x in arms[10]) / high
        five = ", ".join(f"{v[0]} {v[1] / (B * R):.1f}" for _, v in top)
        lo, hi = min(alone), max(alone)
        print(f"| {i + 1} | {five} | {p0:.1f}% | {p1:.1f}% | {m:+.1f} ± {se:.1f} | {p10:.1f}% | "
              f"{lo[0]:.1f}% ({lo[1]}) … {hi[0]:.1f}% ({hi[1]}) | "
              f"{offers(b, top):.1f} / {offers(arms[1], top):.1f} / {offers(arms[10], top):.1f} |")
    print(f"\n- at least 2 points on every level: {'yes' if worst[0] >= 2 else 'no'} "
          f"(smallest lift {worst[0]:+.1f} ± {worst[1]:.1f}, level {worst[2]}).\n")
    # The targets, as multiples of the cards' offer cells.
    assets = os.environ.get("THORNVALE_ASSETS") or os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "..", "assets")
    cfg = os.path.join(assets, "Ferrox", "JsonCfg")
    cell = {}
    for c in json.load(open(os.path.join(cfg, "Random.json"))):
        if c["randomId"] in (16, 17):
            cell[("food" if c["randomId"] == 16 else "item", c["randomRes"])] = c["probility"]
    ks = {}
    for name, kind in (("FoodCard.json", "food"), ("ItemCard.json", "item")):
        for r in json.load(open(os.path.join(cfg, name))):
            if (kind, r["Id"]) in cell:
                k = r["talProbility"] / cell[(kind, r["Id"])]
                ks.setdefault(round(k, 1), []).append(r["Name"] + ("（道具）" if kind == "item" else ""))
    print("How the targets are made (`scripts/talent_targets.py`): a card's worth is the mean "
          "lift, over the levels where it is among the eight cards the expert takes most, of a "
          "level 1 talent on it alone with a probe target of 11 cells (the same seeds, 20,000 runs "
          "a level); its target is 1 + 10 × clamp(worth / 16 points, 0.1, 1) cells (2 to 11; 16: the "
          "mildest of 4, 8, 16 and 32 with which every level's lift below is still 3 points or "
          "more, measured on these tables), at "
          "most 4 where a talent on it costs more than half a point on a level where it is among "
          "the five most taken, lowered a cell at a time while a level 10 talent on it alone "
          "passes one of those levels after the first in more than 95 % of the runs (the top of "
          "the first level's band; level 1 is played before any talent can be bought), and the "
          "rare cards' as low as the clover's worst case needs. "
          "`thornvale-tool check` refuses targets with which talents costing at most one card's "
          "way from level 0 to 10 (406,900 diamonds) raise the talented cells to 1 in all while a "
          "card is left without a talent (the offers then give every card without a talent 0), "
          "and targets below their cell (a talent would make its card rarer). The offer cells of "
          "groups 16 and 17 are half of what they were, which leaves every offer as it was "
          "(the pools are scaled to 1) and gives the targets room.\n")
    print("Talent targets (`talProbility`) in offer cells: " + "; ".join(
        f"{k:g}× {'、'.join(ns)}" for k, ns in sorted(ks.items(), reverse=True)) + ".\n")


if __name__ == "__main__":
    main()
