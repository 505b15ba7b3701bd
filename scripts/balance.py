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

FAMILIES = [  # (name, cards forced) — each family with its payoff item
    ("狐狸", ["6", "5", "7", "9", "10", "item:10"]),
    ("猎人", ["21", "5", "9", "23", "item:8"]),
    ("挖掘工", ["12", "13", "14", "item:5"]),
    ("猴子", ["15", "16", "17", "item:6"]),
    ("渔夫", ["19", "8", "20", "18", "item:7"]),
    ("农舍", ["28", "2", "item:4"]),
    ("浆果丛", ["3", "item:2"]),
    ("春雨", ["32", "3", "4", "22", "2"]),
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
    a = ap.parse_args()
    t0 = time.time()
    shown = []

    def sim(*args):
        cmd = ["thornvale-tool", "sim"] + [str(x) for x in args] + ["--threads", str(a.threads)]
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
            steps = ((["--runs", "400", "--learn-per-level"], (out, shipped), (out, shipped)),)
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
    print(f"Expert alone: {base:.1f}%. Each row forces every card of the family whenever offered.\n")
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

    # Talents on the five most taken cards.
    top = sorted(te.items(), key=lambda kv: -kv[1][1])[:5]
    tal = {"food": {}, "item": {}}
    for (kind, cid), _ in top:
        tal[kind][str(cid)] = 1
    path = os.path.join(os.path.dirname(a.tool), "talents-top5.json")
    with open(path, "w") as f:
        json.dump(tal, f)
    tj = sim("--level", "all", "--runs", R, "--seed", S, "--policy", "expert", "--talents", path)
    shown[-1] = shown[-1].replace(path, "talents-top5.json")
    t = rates(tj)
    print("## Talents at level 1 on the five most taken cards\n")
    print(f"`talents-top5.json`: `{json.dumps(tal, ensure_ascii=False)}` "
          f"({', '.join(v[0] for _, v in top)})\n")
    print("| level | expert | with the talents | lift |")
    print("|---|---|---|---|")
    for i in range(len(e)):
        print(f"| {i + 1} | {e[i]:.1f}% | {t[i]:.1f}% | {t[i] - e[i]:+.1f} |")
    lift = min(x - y for x, y in zip(t, e))
    print(f"\n- at least 2 points on every level: {'yes' if lift >= 2 else 'no'} "
          f"(smallest lift {lift:+.1f}).\n")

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


if __name__ == "__main__":
    main()
