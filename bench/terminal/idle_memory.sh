#!/usr/bin/env bash
# Idle memory of Travik beside CuteCom's, measured the same way for both: each program is started
# alone in a fresh process, under Xvfb (its window mapped) and on Qt's offscreen platform, left
# until it is idle, and then its resident set (VmRSS of /proc/<pid>/status) and proportional set
# (Pss of /proc/<pid>/smaps_rollup) are read. The two programs take turns in every run, the one
# that goes first alternating, so that a machine growing busier weighs on both alike.
#   bench/terminal/idle_memory.sh [runs] [modes]
#   defaults: 9 runs, modes "xvfb offscreen"
# Idle: at least MIN_S seconds after the start (3; Travik's start-up countdown ends after 1.2 s)
# and the resident set unchanged over STABLE_S seconds (2), sampled every 100 ms; a program that
# does not settle within 30 s of its window is measured then and marked "unsettled". idle_s is
# the time from the start to the reading.
# TRAVIK=<executable> measures that build instead of building one in build-bench/.
# Installs nothing. CuteCom (Debian: apt-get install cutecom) is measured when it is on the PATH;
# Xvfb and xdotool (apt-get install xvfb xdotool) when they are. Prints every run, then per mode
# and program the median and the worst (largest) of each figure, the ratio of Travik's median to
# CuteCom's and the largest ratio of one run's pair.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-9}"
modes="${2:-xvfb offscreen}"
minSeconds="${MIN_S:-3}"
stableSeconds="${STABLE_S:-2}"
build="$root/build-bench"

travik="${TRAVIK:-}"
if [[ -z "$travik" ]]; then
    source "$root/bench/build_bench.sh"
    buildBench travik
    travik="$build/src/travik"
fi

programs=(travik)
if command -v cutecom >/dev/null; then
    programs+=(cutecom)
else
    echo "cutecom is not installed (Debian: apt-get install cutecom): Travik alone" >&2
fi

work="$(mktemp -d)"
xvfb=""
running=""
cleanup() {
    [[ -n "$running" ]] && kill "$running" 2>/dev/null
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

display=""
if [[ " $modes " == *" xvfb "* ]]; then
    if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
        # The server picks a free display number and writes it to fd 3 once it accepts clients.
        Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
        xvfb=$!
        for _ in $(seq 100); do
            [[ -s "$work/display" ]] && break
            sleep 0.1
        done
        display=":$(tr -d '\n' <"$work/display")"
    else
        echo "Xvfb or xdotool is not installed (Debian: apt-get install xvfb xdotool):" \
            "offscreen only" >&2
        modes="${modes//xvfb/}"
    fi
fi

# Every start sees the same directories: data (Travik's current directory), runtime, config and
# home, kept across runs so that only the first start of each program writes its settings.
mkdir -p "$work/data" "$work/runtime" "$work/config" "$work/home"
chmod 700 "$work/runtime"

rssOf() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
pssOf() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }
# An ended program lingers as a zombie until it is waited for; it holds no memory by then.
alive() { grep -q '^VmRSS:' "/proc/$1/status" 2>/dev/null; }

# program mode: starts it, waits for its window and for idle, and prints
#   <rss KiB> <pss KiB> <seconds to idle> <settled|unsettled|ended>
measure() {
    local program=$1 mode=$2 command platform
    command="$travik"
    [[ "$program" == cutecom ]] && command="$(command -v cutecom)"
    platform=offscreen
    [[ "$mode" == xvfb ]] && platform=xcb
    local began
    began=$(date +%s%N)
    (cd "$work/data" && exec env -u DISPLAY ${display:+DISPLAY="$display"} \
        QT_QPA_PLATFORM="$platform" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/config" "$command" >"$work/$program.log" 2>&1) &
    running=$!
    if [[ "$mode" == xvfb ]]; then
        DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --pid "$running" \
            >/dev/null || echo "$program: no window shown within 30 s" >&2
    fi
    local ticks=0 need=$((stableSeconds * 10)) last=-1 rss settled=unsettled
    for _ in $(seq 300); do
        sleep 0.1
        alive "$running" || break
        rss=$(rssOf "$running")
        if [[ "$rss" == "$last" ]]; then
            ticks=$((ticks + 1))
        else
            ticks=0
            last=$rss
        fi
        if ((ticks >= need && $(date +%s%N) - began >= minSeconds * 1000000000)); then
            settled=settled
            break
        fi
    done
    if ! alive "$running"; then
        wait "$running" 2>/dev/null || true
        running=""
        echo "0 0 0 ended"
        return
    fi
    local pss
    pss=$(pssOf "$running")
    rss=$(rssOf "$running")
    local seconds
    seconds=$(awk -v ns=$(($(date +%s%N) - began)) 'BEGIN {printf "%.1f", ns / 1e9}')
    kill "$running" 2>/dev/null
    wait "$running" 2>/dev/null || true
    running=""
    echo "$rss $pss $seconds $settled"
}

# Unmeasured first start of each: settings files written, page cache and font cache warm.
for mode in $modes; do
    for program in "${programs[@]}"; do
        measure "$program" "$mode" >/dev/null
    done
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-10s %4s %-8s %9s %9s %7s\n" mode run program rss_mib pss_mib idle_s
results="$work/results"
: >"$results"
for run in $(seq "$runs"); do
    order=("${programs[@]}")
    if ((run % 2 == 0 && ${#programs[@]} == 2)); then
        order=("${programs[1]}" "${programs[0]}")
    fi
    for mode in $modes; do
        for program in "${order[@]}"; do
            # In this shell, not a subshell: the exit trap must know the program it started.
            measure "$program" "$mode" >"$work/measured"
            read -r rss pss seconds settled <"$work/measured"
            if [[ "$settled" == ended ]]; then
                echo "$program ended before it was measured ($mode, run $run); its output:" >&2
                cat "$work/$program.log" >&2
                exit 1
            fi
            echo "$mode $run $program $rss $pss" >>"$results"
            printf "%-10s %4d %-8s %9.1f %9.1f %7s %s\n" "$mode" "$run" "$program" \
                "$(awk -v k="$rss" 'BEGIN {print k / 1024}')" \
                "$(awk -v k="$pss" 'BEGIN {print k / 1024}')" "$seconds" \
                "$([[ $settled == settled ]] || echo unsettled)"
        done
    done
done

echo
printf "%-10s %-8s %11s %10s %11s %10s\n" mode program rss_median rss_worst pss_median pss_worst
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
worst() { sort -n | tail -1; }
for mode in $modes; do
    for program in "${programs[@]}"; do
        column() { awk -v m="$mode" -v p="$program" -v c="$1" '$1 == m && $3 == p {print $c}' "$results"; }
        printf "%-10s %-8s %11.1f %10.1f %11.1f %10.1f\n" "$mode" "$program" \
            "$(column 4 | median | awk '{print $1 / 1024}')" \
            "$(column 4 | worst | awk '{print $1 / 1024}')" \
            "$(column 5 | median | awk '{print $1 / 1024}')" \
            "$(column 5 | worst | awk '{print $1 / 1024}')"
    done
    if ((${#programs[@]} == 2)); then
        awk -v m="$mode" '
            $1 == m && $3 == "travik" {t[$2] = $4; tp[$2] = $5}
            $1 == m && $3 == "cutecom" {c[$2] = $4; cp[$2] = $5}
            END {
                for (r in t) {
                    if (t[r] / c[r] > worst) worst = t[r] / c[r]
                    if (tp[r] / cp[r] > worstPss) worstPss = tp[r] / cp[r]
                }
                printf "%-10s travik/cutecom: rss worst pair %.2fx, pss worst pair %.2fx\n", m, worst, worstPss
            }' "$results"
        for c in 4 5; do
            t=$(awk -v m="$mode" -v c=$c '$1 == m && $3 == "travik" {print $c}' "$results" | median)
            p=$(awk -v m="$mode" -v c=$c '$1 == m && $3 == "cutecom" {print $c}' "$results" | median)
            printf "%-10s travik/cutecom: %s median ratio %.2fx\n" "$mode" \
                "$([[ $c == 4 ]] && echo rss || echo pss)" "$(awk -v t="$t" -v p="$p" 'BEGIN {print t / p}')"
        done
    fi
done
