#!/usr/bin/env bash
# Walks every screen and dialog of the game from its buttons, in a real window under xvfb-run
# (WALK_HEADLESS=1: headless), and writes a screenshot of each step to OUTDIR (default
# build/walk). Each stage is a --script run of build/app/thornvale on its own data dir; a click on
# nothing or an object that never shows stops the walk with the stage's log.
#
#   scripts/walk-screens.sh [OUTDIR]
#
# WALK_KEEP=1 keeps the stage scripts, logs and data dirs (the path is printed); WALK_SEED=N
# seeds the game's random numbers (7). In a window: WALK_WINDOW="W H" resizes the window to W x H
# points first (the default is 540 x 960; e.g. "720 1280", or "1000 640" for a wide desktop
# window, which letterboxes), WALK_SCREEN the Xvfb screen (1024x1024x24; give one the window
# fits), WALK_LOGIN=dialog starts the first run on the sign-in dialog and presses "登录".
#
# Stages: a first run (start screen, level list, detail, settings, draws, settles, card details
# from the board / offer / item row, the camp page, a meal, week banners, back to the start
# screen); a restart that continues the run and abandons it; a failed run; a pass with its reward
# and unlock dialog, then talents, the diamond and stamina dialogs; an endless run to its end.
# The pass and endless stages start from a record of a real run with the week, stock and meal set
# by this script (playing to a pass is up to the cards drawn).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build/walk}")
BIN=${THORNVALE_BIN:-$ROOT/build/app/thornvale}
TOOL=${THORNVALE_TOOL:-$ROOT/build/app/thornvale-tool}
[[ -x $BIN && -x $TOOL ]] || { echo "walk: build thornvale and thornvale-tool first" >&2; exit 1; }
if [[ ${WALK_HEADLESS:-0} != 1 ]] && ! command -v xvfb-run >/dev/null; then
    echo "walk: xvfb-run is not installed (or set WALK_HEADLESS=1)" >&2
    exit 1
fi
mkdir -p "$OUT"
rm -f "$OUT"/*.png
WORK=$(mktemp -d)
NTP_PID=
cleanup() {
    [[ -n $NTP_PID ]] && kill "$NTP_PID" 2>/dev/null || true
    if [[ ${WALK_KEEP:-0} == 1 ]]; then echo "walk: scripts, logs and records kept in $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT
"$TOOL" ntp-serve >"$WORK/ntp.txt" 2>&1 &
NTP_PID=$!
for _ in $(seq 50); do grep -q '^127' "$WORK/ntp.txt" 2>/dev/null && break; sleep 0.1; done
TIME_SERVER=$(head -1 "$WORK/ntp.txt")

LP=Canvas/UINormal/LevelPanel
AP=Canvas/UINormal/AddCardPanel
DLG=Canvas/DialogUI
LIST="Canvas/UINormal/LevelChoosePanel/Scroll View/Viewport/Content"

# run STAGE DATADIR: runs $WORK/STAGE.txt with the SHOTS placeholder replaced.
run() {
    local stage=$1 data=$2
    {
        [[ -n ${WALK_WINDOW:-} ]] && printf 'window %s\nframes 3\n' "$WALK_WINDOW"
        if [[ ${WALK_LOGIN:-test} == dialog && $stage == 1-* ]]; then
            printf 'waitfor LoginDialog/loginFrame/loginBtn 20\nwait 0.5\n'
            printf 'screenshot SHOTS-00-signin.png\nclick LoginDialog/loginFrame/loginBtn\n'
        fi
        cat "$WORK/$stage.txt"
    } | sed "s#SHOTS#$OUT/$stage#g" >"$WORK/$stage.run"
    local login=test
    [[ ${WALK_LOGIN:-test} == dialog && $stage == 1-* ]] && login=dialog
    local cmd=("$BIN" --script "$WORK/$stage.run" --report-panels --seed "${WALK_SEED:-7}")
    local vars=(THORNVALE_LOGIN=$login THORNVALE_DATA_DIR="$data" THORNVALE_TIME_SERVER="$TIME_SERVER"
        THORNVALE_AD_COUNTDOWN=2 THORNVALE_AD_LOAD_DELAY=0.3)
    local rc=0
    if [[ ${WALK_HEADLESS:-0} == 1 ]]; then
        env "${vars[@]}" "${cmd[@]}" --headless >"$WORK/$stage.out" 2>"$WORK/$stage.log" || rc=$?
    else
        env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "${vars[@]}" xvfb-run -a -s "-screen 0 ${WALK_SCREEN:-1024x1024x24}" \
            "${cmd[@]}" >"$WORK/$stage.out" 2>"$WORK/$stage.log" || rc=$?
    fi
    if [[ $rc != 0 ]]; then
        echo "walk: stage $stage failed (exit $rc):" >&2
        grep -E 'error|click|waitfor' "$WORK/$stage.log" | tail -20 >&2
        exit 1
    fi
    echo "walk: stage $stage ok ($(grep -c . <(ls "$OUT"/"$stage"-*.png 2>/dev/null)) screenshots)"
}

# play N: N rounds at whatever speed is set: draw, settle, take the first offer (skip: JumpBtn),
# eat when the meal page is up. One screenshot per round: SHOTS-<tag>-NN.png.
play() {
    local n=$1 tag=$2 pick=${3:-first}
    for ((i = 0; i < n; i++)); do
        printf 'clickif %s\nwait 1.2\nclickif %s\nwait 1.6\n' "$LP/drawBtn" "$LP/settleBtn"
        if [[ $pick == skip ]]; then
            printf 'clickif %s\n' "$AP/JumpBtn"
        else
            printf 'clickif %s\nclickif %s\n' "$AP/foodCardList/AddCardCell/ChooseBtn" \
                "$AP/itemCardList/AddCardCell/ChooseBtn"
        fi
        printf 'wait 0.5\nclickif Canvas/UINormal/EatPanel/all/eatBtn\nwait 1.5\n'
        printf 'screenshot SHOTS-%s-%02d.png\n' "$tag" "$i"
    done
}

# Sets fields of a data dir's record: edit DATADIR KEY=JSON...
edit() {
    local data=$1
    shift
    python3 - "$data/save.json" "$@" <<'EOF'
import json, sys
path = sys.argv[1]
rec = json.load(open(path))
for kv in sys.argv[2:]:
    k, v = kv.split("=", 1)
    rec[k] = json.loads(v)
json.dump(rec, open(path, "w"), indent=1)
EOF
    rm -f "$data/save.bak.json"
}

challenge() {  # from the start screen: level list -> level N's detail -> challenge
    cat <<EOF
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.4
click Canvas/UINormal/StartPanel/startBtn
waitfor $LIST/lvl$1 10
wait 0.6
click $LIST/lvl$1
waitfor $DLG/LvlDetailDlg/challengeBtn
wait 0.5
click $DLG/LvlDetailDlg/challengeBtn
waitfor $LP/settingBtn
wait 1.5
EOF
}

fast() {  # the settings' fast speed, dialog closed
    cat <<EOF
click $LP/settingBtn
waitfor $DLG/SettingDlg/speedGroup/fastTgl
wait 0.4
click $DLG/SettingDlg/speedGroup/fastTgl
wait 0.3
click $DLG/SettingDlg/CloseBtn
wait 0.5
EOF
}

# meal [SHOT]: from the start screen, the stored run continued to its meal page (a screenshot of
# it as SHOTS-SHOT.png) and the meal eaten
meal() {
    cat <<EOF
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.5
click Canvas/UINormal/StartPanel/startBtn
waitfor Canvas/UINormal/EatPanel/all/eatBtn 10
wait 1
EOF
    if [[ -n ${1:-} ]]; then echo "screenshot SHOTS-$1.png"; fi
    echo "click Canvas/UINormal/EatPanel/all/eatBtn"
}

# record FROM DATADIR KEY=JSON...: DATADIR starts from the record FROM with those fields set.
record() {
    local from=$1 data=$2
    shift 2
    mkdir -p "$data"
    cp "$from" "$data/save.json"
    edit "$data" "$@"
}

# ---- 1: a first run ----
{
    cat <<EOF
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.5
screenshot SHOTS-01-start.png
click Canvas/UINormal/StartPanel/startBtn
waitfor $LIST/lvl1 10
wait 0.6
screenshot SHOTS-02-levels.png
click $LIST/lvl1
waitfor $DLG/LvlDetailDlg/challengeBtn
wait 0.5
screenshot SHOTS-03-detail.png
click $DLG/LvlDetailDlg/CloseBtn
wait 0.5
click $LIST/lvl1
waitfor $DLG/LvlDetailDlg/challengeBtn
wait 0.5
click $DLG/LvlDetailDlg/challengeBtn
waitfor $LP/drawBtn
wait 1.5
screenshot SHOTS-04-level.png
click $LP/settingBtn
waitfor $DLG/SettingDlg/speedGroup/fastTgl
wait 0.5
screenshot SHOTS-05-settings.png
click $DLG/SettingDlg/speedGroup/fastTgl
click $DLG/SettingDlg/speedGroup/normalTgl
click $DLG/SettingDlg/CloseBtn
wait 0.5
click $LP/drawBtn
wait 3
screenshot SHOTS-06-drawn.png
click $LP/cardLayer/FoodCard
waitfor $DLG/FoodDetailPanel/CloseBtn
wait 0.5
screenshot SHOTS-07-board-detail.png
click $DLG/FoodDetailPanel/CloseBtn
wait 0.5
click $LP/camp
waitfor Canvas/UINormal/CampPanel/CloseBtn
wait 0.8
screenshot SHOTS-08-camp.png
click Canvas/UINormal/CampPanel/Scroll View/Viewport/Content/CampFdCrdCell
waitfor $DLG/FoodDetailPanel/CloseBtn
wait 0.5
screenshot SHOTS-09-camp-detail.png
click $DLG/FoodDetailPanel/CloseBtn
wait 0.4
click Canvas/UINormal/CampPanel/tabs/clearedTab
wait 0.4
screenshot SHOTS-10-camp-cleared.png
click Canvas/UINormal/CampPanel/tabs/deckTab
click Canvas/UINormal/CampPanel/PeopleBtn
waitfor $DLG/CampDetailDlg/CloseBtn
wait 0.5
screenshot SHOTS-11-camp-people.png
click $DLG/CampDetailDlg/CloseBtn
wait 0.4
click Canvas/UINormal/CampPanel/CloseBtn
wait 0.8
click $LP/settleBtn
waitfor $AP/foodCardList/AddCardCell/ChooseBtn 10
wait 0.8
screenshot SHOTS-12-offer.png
click $AP/foodCardList/AddCardCell
waitfor $DLG/FoodDetailPanel/CloseBtn
wait 0.5
screenshot SHOTS-13-offer-detail.png
click $DLG/FoodDetailPanel/CloseBtn
wait 0.4
click $AP/CloseBtn
wait 0.8
screenshot SHOTS-14-offer-away.png
click $LP/openAddCardUIBtn
waitfor $AP/foodCardList/AddCardCell/ChooseBtn
wait 0.8
click $AP/refreshBtn
wait 0.5
screenshot SHOTS-15-offer-refreshed.png
click $AP/foodCardList/AddCardCell/ChooseBtn
wait 1
EOF
    fast
    play 6 16-round
    cat <<EOF
waitfor $LP/itemScroll/Viewport/Content/ItemCell 60
clickif $LP/itemScroll/Viewport/Content/ItemCell
wait 0.8
screenshot SHOTS-17-item-detail.png
clickif $DLG/ItemDetailPanel/CloseBtn
wait 0.5
EOF
    play 4 18-round
    cat <<EOF
wait 2
click $LP/settingBtn
waitfor $DLG/SettingDlg/BackBtn
wait 0.5
click $DLG/SettingDlg/BackBtn
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.5
screenshot SHOTS-19-start-with-run.png
EOF
} >"$WORK/1-first.txt"
D1=$WORK/data1
run 1-first "$D1"
cp "$D1/save.json" "$WORK/played.json"

# ---- 2: a restart on the same record: continue, then abandon ----
cat >"$WORK/2-continue.txt" <<EOF
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.5
click Canvas/UINormal/StartPanel/startBtn
waitfor $LP/settingBtn
wait 2
screenshot SHOTS-01-continued.png
clickif Canvas/UINormal/AddCardPanel/CloseBtn
wait 0.8
click $LP/settingBtn
waitfor $DLG/SettingDlg/AbandonBtn
wait 0.5
click $DLG/SettingDlg/AbandonBtn
waitfor Canvas/UINormal/LevelChoosePanel/CloseBtn
wait 0.6
screenshot SHOTS-02-abandoned.png
click Canvas/UINormal/LevelChoosePanel/CloseBtn
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.4
EOF
run 2-continue "$D1"

# ---- 3: a failed run (every offer skipped) ----
{
    challenge 1
    fast
    play 24 01-round skip
    cat <<EOF
waitfor $DLG/TipDlg/CloseBtn 60
wait 0.5
screenshot SHOTS-02-failed.png
click $DLG/TipDlg/CloseBtn
wait 1
screenshot SHOTS-03-after-fail.png
waitfor Canvas/UINormal/LevelChoosePanel/CloseBtn 10
EOF
} >"$WORK/3-fail.txt"
run 3-fail "$WORK/data3"

# ---- 4: a pass, its reward and unlock; talents, diamonds, stamina ----
D4=$WORK/data4
record "$WORK/played.json" "$D4" curLvlNum=1 curWeekNum=6 curDrawNum=5 curStockNum=99999 eatOpen=1 \
    drawOpen=0 curAddCrd='[]'
{
    meal 01-meal
    cat <<EOF
waitfor $DLG/PassLvlDlg/receiveBtn 20
wait 0.6
screenshot SHOTS-02-pass.png
click $DLG/PassLvlDlg/receiveBtn
waitfor $DLG/UnlockCardDlg/CloseBtn 10
wait 0.8
screenshot SHOTS-03-unlock.png
click $DLG/UnlockCardDlg/CloseBtn
wait 0.8
screenshot SHOTS-04-list-passed.png
click Canvas/UINormal/LevelChoosePanel/CloseBtn
waitfor Canvas/UINormal/StartPanel/talentBtn
wait 0.5
screenshot SHOTS-05-start-talent.png
click Canvas/UINormal/StartPanel/talentBtn
waitfor Canvas/UINormal/TalentPanel/CloseBtn
wait 0.8
screenshot SHOTS-06-talents.png
click Canvas/UINormal/TalentPanel/tabs/itemTab
wait 0.4
screenshot SHOTS-07-talents-item.png
click Canvas/UINormal/TalentPanel/CloseBtn
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.5
click Canvas/UINormal/StartPanel/DiamondSc/addDiamondBtn
waitfor $DLG/AddDiamondDlg/adBtn
wait 0.5
screenshot SHOTS-08-diamond.png
click $DLG/AddDiamondDlg/adBtn
waitfor AdOverlay/adFrame/closeBtn
wait 0.5
screenshot SHOTS-09-ad.png
wait 2.5
click AdOverlay/adFrame/closeBtn
wait 0.8
screenshot SHOTS-10-diamond-after.png
clickif $DLG/AddDiamondDlg/CloseBtn
wait 0.5
EOF
    # five challenges abandoned use the stamina up; the sixth opens the stamina dialog
    for _ in 1 2 3 4 5; do
        challenge 1
        cat <<EOF
click $LP/settingBtn
waitfor $DLG/SettingDlg/AbandonBtn
wait 0.4
click $DLG/SettingDlg/AbandonBtn
waitfor Canvas/UINormal/LevelChoosePanel/CloseBtn
wait 0.6
click Canvas/UINormal/LevelChoosePanel/CloseBtn
wait 0.5
EOF
    done
    cat <<EOF
waitfor Canvas/UINormal/StartPanel/startBtn
click Canvas/UINormal/StartPanel/startBtn
waitfor $LIST/lvl1 10
wait 0.6
click $LIST/lvl1
waitfor $DLG/LvlDetailDlg/challengeBtn
wait 0.5
click $DLG/LvlDetailDlg/challengeBtn
waitfor $DLG/AddStrenthDlg/adBtn 5
wait 0.5
screenshot SHOTS-11-stamina.png
# ads are at least 40 to 60 s apart: the diamond ad was the last one
wait 61
click $DLG/AddStrenthDlg/adBtn
waitfor AdOverlay/adFrame/closeBtn
wait 2.8
click AdOverlay/adFrame/closeBtn
wait 0.8
screenshot SHOTS-12-stamina-after.png
clickif $DLG/AddStrenthDlg/CloseBtn
wait 0.5
EOF
} >"$WORK/4-pass.txt"
run 4-pass "$D4"

# ---- 5: endless: level 10 passed into endless play, then a meal that cannot be eaten ----
D5=$WORK/data5
record "$WORK/played.json" "$D5" passedLvlNum=9 curLvlNum=10 curWeekNum=11 curDrawNum=5 \
    curStockNum=99999 eatOpen=1 drawOpen=0 curAddCrd='[]'
{
    meal
    cat <<EOF
waitfor $DLG/PassLvlDlg/endlessBtn 20
wait 0.6
screenshot SHOTS-01-pass-endless.png
click $DLG/PassLvlDlg/endlessBtn
wait 2
screenshot SHOTS-02-endless-banner.png
waitfor $AP/itemCardList/AddCardCell/ChooseBtn 20
wait 0.6
screenshot SHOTS-03-endless-offer.png
click $AP/itemCardList/AddCardCell/ChooseBtn
wait 1.5
screenshot SHOTS-04-endless-week.png
EOF
} >"$WORK/5-endless.txt"
run 5-endless "$D5"
D6=$WORK/data6
record "$D5/save.json" "$D6" curWeekNum=14 curStockNum=0 eatOpen=1 drawOpen=0 curAddCrd='[]'
{
    meal
    cat <<EOF
waitfor $DLG/EndlessOverDlg/receiveBtn 20
wait 0.6
screenshot SHOTS-01-endless-over.png
click $DLG/EndlessOverDlg/receiveBtn
waitfor Canvas/UINormal/LevelChoosePanel/CloseBtn 10
wait 0.8
screenshot SHOTS-02-list-record.png
EOF
} >"$WORK/6-endless-over.txt"
run 6-endless-over "$D6"
echo "walk: every stage passed; screenshots in $OUT"
