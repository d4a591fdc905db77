#!/usr/bin/env bash
# Where Travik's start-up time goes, beside the bare Qt 6 window's, under Xvfb.
#   bench/start/breakdown.sh [runs] [profile_runs] [languages]
#   defaults: 9 runs, 5 profiled runs, languages "en_US.UTF-8 zh_CN.UTF-8"
# View 1, phases. Travik, the bare window and the bare window at the size of Travik's window start in
#    turn (the one that goes first rotating), `runs` times in each language, each in a fresh copy
#    of a prepared folder as in start_time.sh, with libstart_marks.so preloaded (start_marks.c:
#    it stamps phase boundaries by the watcher's clock, and sums the time in the font, glyph,
#    shaping, dlopen and device-scan calls). phases.awk turns one start's marks into phases;
#    printed: the median of each phase, per language and program.
# View 2, the dynamic linker's own statistics (LD_DEBUG=statistics) for one start of each program.
# View 3, a sampled profile: `profile_runs` starts of Travik in each language under
#    perf record -k CLOCK_MONOTONIC -e cpu-clock -c <PERIOD_US µs> --call-graph dwarf,<stack>,
#    summed by profile.awk: per phase, the functions with the largest inclusive share of CPU.
#    Profiled starts run slower than the others (the unwinder copies the stack at each sample),
#    so the profile's milliseconds are shares to set against the phases of view 1.
# ROWS, FIRST_START and TRAVIK as in start_time.sh. PERIOD_US (250) and STACK (32768 bytes of
# stack copied a sample) tune the profile; profile_runs 0 leaves it out; KEEP=<directory> keeps
# each language's samples and marks there (profile-<language>.txt, for profile.awk or grep). Needs Xvfb, and perf
# (Debian: linux-perf) for view 3, with kernel.perf_event_paranoid at 2 or below.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-9}"
profileRuns="${2:-5}"
languages="${3:-en_US.UTF-8 zh_CN.UTF-8}"
periodUs="${PERIOD_US:-250}"
stack="${STACK:-32768}"
settleMs=300

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$root/bench/start/common.sh"
buildStartPrograms
startXvfb

programs=(travik bare bare_sized)
for language in $languages; do
    for program in travik bare; do
        prepareFolder "$work/template/$language/$program" "$language" "$program"
    done
    cp -a "$work/template/$language/bare" "$work/template/$language/bare_sized"
done
# Lines 15 and 16 of Travik's settings hold its window's height and width.
firstLanguage=${languages%% *}
bareSize="$(awk -F';' 'NR == 15 {h = $1 + 0} NR == 16 {w = $1 + 0} END {print w, h}' \
    "$work/template/$firstLanguage/travik/data/mConfig.ini" 2>/dev/null || true)"
[[ "$bareSize" =~ ^[1-9][0-9]*\ [1-9][0-9]*$ ]] || bareSize="934 728"

# folder language program [NAME=value...]: a fresh copy of the prepared folder, started once.
startFresh() {
    local language=$1 program=$2
    shift 2
    rm -rf "$work/run"
    cp -a "$work/template/$language/$program" "$work/run"
    startIn "$work/run" "$language" "$program" "$settleMs" "$@" || {
        echo "$program did not show its window ($language); its output:" >&2
        cat "$work/$program.log" >&2
        exit 1
    }
}

columns="map paint exec init before_app qapp window show loop server fonts glyphs shaping dlopen device_scan widgets"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); the bare window sized: $bareSize$(
    [[ -n "${ROWS:-}" ]] && echo "; Travik's send list at $ROWS rows")"
results="$work/phases"
: >"$results"
for run in $(seq "$runs"); do
    shift=$(((run - 1) % ${#programs[@]}))
    order=("${programs[@]:shift}" "${programs[@]:0:shift}")
    for language in $languages; do
        for program in "${order[@]}"; do
            rm -f "$work/marks"
            line=$(startFresh "$language" "$program" START_MARKS="$work/marks" LD_PRELOAD="$marks")
            startNs=$(sed -n 's/.*start_ns=\([0-9]*\).*/\1/p' <<<"$line")
            map=$(sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            paint=$(sed -n 's/.*paint_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            echo "$language $program $(awk -v start_ns="$startNs" -v map_ms="$map" \
                -v paint_ms="$paint" -f "$root/bench/start/phases.awk" "$work/marks")" >>"$results"
        done
    done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "Phases, median of $runs starts (ms). exec: the fork to the end of the dynamic linking;"
echo "init: static initialisers; before_app: the program before its QApplication; qapp: the"
echo "QApplication; window: the main window built; show: show() up to the map request and its"
echo "return; loop: the event loop up to the first image; server: the server drawing it. fonts,"
echo "glyphs, shaping, dlopen and device_scan are the time in those calls, within the phases;"
echo "widgets: the widgets alive at the first image."
for language in $languages; do
    printf "\n%-11s" "$language"
    for c in $columns; do
        printf " %7.7s" "$c"
    done
    echo
    for program in "${programs[@]}"; do
        printf "%-11s" "$program"
        i=3
        for _ in $columns; do
            printf " %7.1f" "$(awk -v l="$language" -v p="$program" -v c=$i \
                '$1 == l && $2 == p {print $c}' "$results" | median)"
            i=$((i + 1))
        done
        echo
    done
done

echo
echo "The dynamic linker (LD_DEBUG=statistics), one start each, $firstLanguage:"
for program in travik bare cutecom; do
    [[ $program == cutecom ]] && ! command -v cutecom >/dev/null && continue
    if [[ $program == cutecom && ! -d "$work/template/$firstLanguage/cutecom" ]]; then
        prepareFolder "$work/template/$firstLanguage/cutecom" "$firstLanguage" cutecom
    fi
    rm -f "$work"/ld.*
    startFresh "$firstLanguage" "$program" LD_DEBUG=statistics LD_DEBUG_OUTPUT="$work/ld" >/dev/null
    objects=$(ldd "$(commandOf "$program" | head -1)" | grep -c '=>' || true)
    awk -v p="$program" -v o="$objects" '
        /number of relocations:/ && !r {r = $NF}
        /number of relocations from cache:/ && !c {c = $NF}
        /relative relocations:/ {rel = $NF}
        /total startup time in dynamic loader:/ {cycles = $(NF - 1)}
        END {printf "  %-8s %3d libraries at start, %6d symbol relocations (%d from cache), %6d relative, %.1f M cycles in the loader\n", p, o, r, c, rel, cycles / 1e6}' "$work"/ld.*
done

((profileRuns > 0)) || exit 0
if ! command -v perf >/dev/null; then
    echo "perf is not installed (Debian: apt-get install linux-perf): no profile" >&2
    exit 0
fi
for language in $languages; do
    : >"$work/profile"
    for run in $(seq "$profileRuns"); do
        rm -f "$work/marks.$run"
        startFresh "$language" travik perf record -q -k CLOCK_MONOTONIC -e cpu-clock \
            -c $((periodUs * 1000)) --call-graph "dwarf,$stack" -o "$work/perf.data" -- \
            env START_MARKS="$work/marks.$run" LD_PRELOAD="$marks" >/dev/null
        echo "#run $work/marks.$run travik" >>"$work/profile"
        perf script -i "$work/perf.data" --ns --show-task-events \
            -F comm,pid,tid,time,ip,sym,dso >>"$work/profile" 2>/dev/null
    done
    if [[ -n "${KEEP:-}" ]]; then
        mkdir -p "$KEEP"
        for run in $(seq "$profileRuns"); do
            cp "$work/marks.$run" "$KEEP/marks-$language.$run"
        done
        sed "s|^#run $work/marks\.\([0-9]*\)|#run $KEEP/marks-$language.\1|" "$work/profile" \
            >"$KEEP/profile-$language.txt"
    fi
    echo
    echo "Profile, $language:"
    awk -v period_ms="$(awk -v u="$periodUs" 'BEGIN {print u / 1000}')" \
        -f "$root/bench/start/profile.awk" "$work/profile"
done
