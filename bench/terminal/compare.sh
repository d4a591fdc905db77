#!/usr/bin/env bash
# Runs the window's flood and view-action benches of one or more Release build trees, interleaved:
# in every round each tree in turn, so that a machine growing busier weighs on all alike. Prints
# each run's figures, then per tree the median and the worst of each.
#   bench/terminal/compare.sh [runs] build-dir...
#   QT_QPA_PLATFORM=xcb DISPLAY=:61 bench/terminal/compare.sh 9 build-before build-release
set -euo pipefail
runs="${1:-9}"
shift
trees=("$@")
[[ ${#trees[@]} -gt 0 ]] || trees=(build-release)
sizes=(1048576 4194304 16777215)
log="$(mktemp -d)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), platform ${QT_QPA_PLATFORM:-offscreen}"

figure() { # label file -> the first number after the label
    grep -m1 "$1" "$2" | sed -E "s/.*$1[^0-9]*([0-9.]+).*/\1/"
}

for ((run = 1; run <= runs; ++run)); do
    for tree in "${trees[@]}"; do
        name="$(basename "$tree")"
        for size in "${sizes[@]}"; do
            out="$log/$name.flood.$size.$run"
            "$tree/bench/terminal/window_reception_bench" "$size" >"$out" 2>&1 || echo "FAILED" >>"$out"
            printf '%-14s run %d flood %8d: stall %6s ms, grown %6s MiB, peak %6s MiB above the start %s\n' \
                "$name" "$run" "$size" "$(figure 'longest event-loop stall:' "$out")" \
                "$(figure 'grown' "$out")" "$(grep -m1 'above the start' "$out" | sed -E 's/.*\(([0-9.]+) MiB above.*/\1/')" \
                "$(grep -q FAILED "$out" && echo FAILED || true)"
        done
        out="$log/$name.actions.$run"
        "$tree/bench/terminal/view_actions_bench" >"$out" 2>&1 || echo "FAILED" >>"$out"
        grep -E "longest stall|peak of|FAILED|MISSED" "$out" | sed "s/^/$name run $run /"
    done
done

median_and_worst() { # values on stdin -> "median worst"
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "- -"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[NR] }'
}

echo
echo "median and worst over $runs runs"
for tree in "${trees[@]}"; do
    name="$(basename "$tree")"
    echo "$name:"
    for size in "${sizes[@]}"; do
        for what in 'longest event-loop stall:' 'grown'; do
            read -r median worst < <(for f in "$log/$name.flood.$size".*; do figure "$what" "$f"; done |
                median_and_worst)
            printf '  flood %8d %-28s median %8s worst %8s\n' "$size" "$what" "$median" "$worst"
        done
    done
    grep -h "longest stall" "$log/$name.actions".* | sed -E 's/ +longest stall.*//; s/^ +//' | sort -u |
        while read -r step; do
            for kind in binary text; do
                read -r median worst < <(for f in "$log/$name.actions".*; do
                    awk -v kind="$kind" -v step="$step" '/^after a flood/ { on = index($0, kind) > 0 }
                        on && index($0, step) { sub(/.*longest stall +/, ""); print $1; exit }' "$f"
                done | median_and_worst)
                printf '  %-6s %-36s stall median %8s worst %8s\n' "$kind" "$step" "$median" "$worst"
            done
        done
    for kind in binary text; do
        read -r median worst < <(for f in "$log/$name.actions".*; do
            awk -v kind="$kind" '/^after a flood/ { on = index($0, kind) > 0 }
                on && /select all and copy/ { sub(/.*peak \+/, ""); print $1 + 0; exit }' "$f"
        done | median_and_worst)
        printf '  %-6s %-36s peak median +%s worst +%s MiB\n' "$kind" "copy's peak" "$median" "$worst"
    done
    read -r median worst < <(for f in "$log/$name.actions".*; do figure 'peak of the process:' "$f"; done |
        median_and_worst)
    printf '  view actions: peak of the process median %s worst %s MiB\n' "$median" "$worst"
done
echo "logs: $log"
