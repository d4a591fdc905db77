#!/usr/bin/env bash
# Start-up time of Travik beside CuteCom's and a bare Qt 6 window's, under Xvfb, timed the same
# way for all three: from the command to the main window mapped, and to the first drawing in it.
#   bench/start/start_time.sh [runs] [languages]
#   defaults: 9 runs, languages "en_US.UTF-8 zh_CN.UTF-8" (LANG of the program: the desktop's
#   language, which chooses Travik's interface language)
# first_paint_watch (built here) starts each program and stamps, by CLOCK_MONOTONIC, the fork,
# the MapNotify of its first top-level window and the first DamageNotify on that window (see its
# header). After the first paint it waits SETTLE_MS (300) and closes the window as a window
# manager would (WM_DELETE_WINDOW), and waits for the program to end before the next one starts.
# Every start gets a fresh folder of its own: working directory (Travik's data folder), HOME,
# XDG_CONFIG_HOME and XDG_RUNTIME_DIR. The folder is a copy of one in which the same program, in
# the same language, was started once before and closed after 2 s (its settings files written),
# so the start measured is the everyday one, with its files there. FIRST_START=1 measures the
# first start instead: the folders are empty. ROWS=<n> gives Travik's send list n rows (default
# 32, at most 300) in its prepared folders, and starts it there once more before the copies.
# The programs take turns in every run, the one that goes first rotating from run to run, so
# that a machine growing busier weighs on all alike; each run goes through every language.
# TRAVIK=<executable> measures that build instead of building one in build-bench/ (Release).
# Installs nothing. CuteCom (Debian: apt-get install cutecom) is measured when it is on the PATH;
# Xvfb (apt-get install xvfb) is needed. Prints every run, then per language and program the
# median and the worst (largest) of each time, and the ratios of Travik's medians to CuteCom's
# and to the bare window's, with the largest ratio of one run's pair.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-9}"
languages="${2:-en_US.UTF-8 zh_CN.UTF-8}"
settleMs="${SETTLE_MS:-300}"

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$root/bench/start/common.sh"
buildStartPrograms

programs=(travik)
if command -v cutecom >/dev/null; then
    programs+=(cutecom)
else
    echo "cutecom is not installed (Debian: apt-get install cutecom): Travik and the bare window" >&2
fi
programs+=(bare)

startXvfb
for language in $languages; do
    for program in "${programs[@]}"; do
        prepareFolder "$work/template/$language/$program" "$language" "$program"
    done
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); $([[ -n "${FIRST_START:-}" ]] &&
    echo "first start, empty folders" || echo "settings files present from an earlier start")$(
    [[ -n "${ROWS:-}" ]] && echo ", Travik's send list at $ROWS rows")"
printf "%-12s %4s %-8s %9s %9s\n" language run program map_ms paint_ms
results="$work/results"
: >"$results"
for run in $(seq "$runs"); do
    shift=$(((run - 1) % ${#programs[@]}))
    order=("${programs[@]:shift}" "${programs[@]:0:shift}")
    for language in $languages; do
        for program in "${order[@]}"; do
            folder="$work/run"
            rm -rf "$folder"
            cp -a "$work/template/$language/$program" "$folder"
            if ! line=$(startIn "$folder" "$language" "$program" "$settleMs"); then
                echo "$program did not show its window ($language, run $run); its output:" >&2
                cat "$work/$program.log" >&2
                exit 1
            fi
            map=$(sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            paint=$(sed -n 's/.*paint_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            echo "$language $run $program $map $paint" >>"$results"
            printf "%-12s %4d %-8s %9.1f %9.1f\n" "$language" "$run" "$program" "$map" "$paint"
        done
    done
done
rm -rf "$work/run"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
column() { awk -v l="$1" -v p="$2" -v c="$3" '$1 == l && $3 == p {print $c}' "$results"; }
printf "%-12s %-8s %10s %9s %12s %11s\n" language program map_median map_worst paint_median \
    paint_worst
for language in $languages; do
    for program in "${programs[@]}"; do
        printf "%-12s %-8s %10.1f %9.1f %12.1f %11.1f\n" "$language" "$program" \
            "$(column "$language" "$program" 4 | median)" "$(column "$language" "$program" 4 | worst)" \
            "$(column "$language" "$program" 5 | median)" "$(column "$language" "$program" 5 | worst)"
    done
done
echo
for language in $languages; do
    for peer in "${programs[@]:1}"; do
        for c in 4 5; do
            t=$(column "$language" travik $c | median)
            p=$(column "$language" "$peer" $c | median)
            pairs=$(awk -v l="$language" -v q="$peer" -v c=$c '
                $1 == l && $3 == "travik" {t[$2] = $c}
                $1 == l && $3 == q {p[$2] = $c}
                END {for (r in t) if (t[r] / p[r] > w) w = t[r] / p[r]; print w}' "$results")
            printf "%-12s travik/%-8s %-5s median ratio %.2fx, worst pair %.2fx\n" "$language" \
                "$peer" "$([[ $c == 4 ]] && echo map || echo paint)" \
                "$(awk -v t="$t" -v p="$p" 'BEGIN {print t / p}')" "$pairs"
        done
    done
done
