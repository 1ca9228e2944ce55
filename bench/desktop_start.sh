#!/bin/sh
# The desktop's start and memory, on the demo data in the month view, inside a desktop of its
# own (scripts/desktop-session.sh: Xvfb with Composite, openbox, xcompmgr, a tray):
# - the time from the program's start until its window is on the screen with the first page
#   (the window is mapped only once that page has loaded), median of the runs;
# - the memory of the program with all its web engine processes (PSS, from smaps_rollup),
#   two seconds after the page is shown, median of the runs;
# - the CPU time the idle program (page shown, nothing changing) uses in ten seconds.
#
#   bench/desktop_start.sh [RUNS]     (default 5; BUILD names the build folder, default build)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build}
runs=${1:-5}

if [ "${INSIDE_DESKTOP_SESSION:-}" != yes ]; then
    cmake --build "$build" --target planwarte -j "$(nproc)" >/dev/null
    INSIDE_DESKTOP_SESSION=yes exec "$root/scripts/desktop-session.sh" -s 1920x1080 "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/config" "$work/data"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarvolen\\Merkfalter\\Kalender]\r\n"UseDelay"=dword:00000000\r\n"VORLAGE"=dword:00000000\r\n' \
    >"$work/settings.reg"
export PLANWARTE_SETTINGS="$work/settings.reg" TEMP="$work/temp" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" PLANWARTE_SPEECH_OUTPUT=none
program="$build/bin/planwarte"
# The demo is made at the first start; that start is not measured.
"$program" --list-folders >/dev/null

now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# A process, its children and grandchildren (the web engine's zygote starts the renderers).
process_tree() {
    echo "$1"
    for child in $(pgrep -P "$1"); do
        echo "$child"
        pgrep -P "$child" || true
    done
}
# The sum over a process tree of what an awk program reads from each process's file in /proc.
sum_over_tree() {
    total=0
    for process in $(process_tree "$1"); do
        value=$(awk "$3" "/proc/$process/$2" 2>/dev/null || echo 0)
        total=$((total + ${value:-0}))
    done
    echo "$total"
}
# PSS in KiB.
pss_tree() { sum_over_tree "$1" smaps_rollup '/^Pss:/ { print $2 }'; }
# User and system CPU time, in clock ticks.
cpu_ticks_tree() { sum_over_tree "$1" stat '{ print $14 + $15 }'; }

: >"$work/start"
: >"$work/pss"
: >"$work/idle"
run=1
while [ "$run" -le "$runs" ]; do
    started=$(now_ms)
    "$program" >"$work/output" 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" --name '^Planwarte$' >/dev/null
    shown=$(now_ms)
    echo $((shown - started)) >>"$work/start"
    sleep 2
    pss_tree "$pid" >>"$work/pss"
    before=$(cpu_ticks_tree "$pid")
    sleep 10
    after=$(cpu_ticks_tree "$pid")
    echo $((after - before)) >>"$work/idle"
    kill -TERM "$pid"
    wait "$pid" || true
    run=$((run + 1))
done

echo "setup: $(nproc) cores, Xvfb 1920x1080 with openbox and xcompmgr, demo data, month view"
echo "start until the first page is on the screen: median $(median <"$work/start") ms" \
    "(runs: $(tr '\n' ' ' <"$work/start"))"
echo "memory of the program and its web engine processes (PSS): median" \
    "$(($(median <"$work/pss") / 1024)) MiB"
echo "CPU time of the idle program in 10 s: median $(($(median <"$work/idle") * 10)) ms" \
    "(runs: $(tr '\n' ' ' <"$work/idle")ticks of 10 ms)"
