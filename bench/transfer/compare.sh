#!/usr/bin/env bash
# Sends random files over a paced serial line (paced_line: a line rate and a one-way latency)
# three ways: lrzsz's sb to rb, our sender to rb, and sb to our receiver, one after the other in
# every round, so a machine that grows busier weighs on all three alike. The lrzsz programs run
# on a pseudo-terminal each, as ours does (a terminal device costs every answer a hop through
# the kernel's tty layer that a pipe does not: see README.md). Every transfer is timed
# the same way from outside the programs: the wall time by this script's clock, the exchange on
# the line (block cycle, each end's answer time, the stretches the line stood still) by the
# relay's, the CPU time of each program by /usr/bin/time.
#   bench/transfer/compare.sh [runs] [sizes] [rates] [latencies]
#   defaults: 3 runs, 1 MiB, 115200 and 921600 baud, 0 1 16 ms
#   e.g. bench/transfer/compare.sh 1 16777215 921600 "0 1 16"   (16 MiB - 1; at 115200 each run
#   of it takes about 25 minutes)
# Prints the medians per way (see README.md for the columns) and the ratios of ours to lrzsz's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-3}"
sizes="${2:-1048576}"
rates="${3:-115200 921600}"
latencies="${4:-0 1 16}"
build="$root/build-bench"

source "$root/bench/build_bench.sh"
buildBench ymodem_cli paced_line
cli="$build/bench/transfer/ymodem_cli"
line="$build/bench/transfer/paced_line"

work="$(mktemp -d)"
relay=""
trap '[[ -n "$relay" ]] && kill "$relay" 2>/dev/null; rm -rf "$work"' EXIT

now() { date +%s%N; }
timed() { # cpu-file command...: the command, its user and system CPU seconds summed into the file
    /usr/bin/time -f "%U %S" -o "$1" "${@:2}"
}
cpuOf() { awk 'END {printf "%.3f", $1 + $2}' "$1"; }
export PACED_LINE_STATS="$work/stats"

# One transfer each. Every one prints
#   <wall s> <active s> <silent s> <cycle ms> <sender answer ms> <receiver answer ms>
#   <sender cpu s> <receiver cpu s>
# stats: active silent cycle answer_left answer_right (the relay's line, see paced_line.cpp).
sb_to_rb() { # rate latency
    rm -rf "$work/out" && mkdir "$work/out"
    local start end
    start=$(now)
    (cd "$work/out" && "$line" "$1" "$2" \
        "tty:/usr/bin/time -f '%U %S' -o $work/left.cpu sb --ymodem -k ../file 2>/dev/null" \
        "tty:/usr/bin/time -f '%U %S' -o $work/right.cpu rb --ymodem 2>/dev/null")
    end=$(now)
    cmp -s "$work/out/file" "$work/file" || { echo "sb -> rb: files differ" >&2; exit 1; }
    read -r _ active _ silent _ cycle _ left _ right _ < "$work/stats"
    echo "$(awk -v ns=$((end - start)) 'BEGIN {printf "%.3f", ns / 1e9}') $active $silent" \
        "$cycle $left $right $(cpuOf "$work/left.cpu") $(cpuOf "$work/right.cpu")"
}

# Our side on the pty end against an lrzsz program: rate latency peer-command result-file
# label ours-is-sender cli-arguments...
ours_against() {
    local rate=$1 latency=$2 peer=$3 received=$4 label=$5 oursSends=$6
    shift 6
    rm -rf "$work/out" "$work/tty" && mkdir "$work/out"
    local start end
    start=$(now)
    (cd "$work/out" &&
        exec "$line" "$rate" "$latency" "pty:$work/tty" \
            "tty:/usr/bin/time -f '%U %S' -o $work/right.cpu $peer 2>/dev/null") &
    relay=$!
    while [[ ! -e "$work/tty" ]]; do sleep 0.001; done
    local ours=0
    timed "$work/left.cpu" "$cli" "$1" "$work/tty" "$rate" "${@:2}" >/dev/null || ours=$?
    wait "$relay"
    relay=""
    end=$(now)
    cmp -s "$received" "$work/file" || { echo "$label: files differ" >&2; exit 1; }
    # rb flushes its terminal right after its last ACK, so on a pseudo-terminal that ACK is at
    # times gone before the relay reads it: rb has the whole file, our sender waits for the ACK
    # until the line goes. The exchange was whole; the run counts, and is counted.
    if [[ $ours != 0 ]]; then
        [[ $oursSends == 1 ]] || { echo "$label: our receiver failed" >&2; exit 1; }
        echo "$label: rb's last ACK lost in its flush (run kept)" >&2
    fi
    read -r _ active _ silent _ cycle _ left _ right _ < "$work/stats"
    local wall
    wall=$(awk -v ns=$((end - start)) 'BEGIN {printf "%.3f", ns / 1e9}')
    if [[ $oursSends == 1 ]]; then
        echo "$wall $active $silent $cycle $left $right $(cpuOf "$work/left.cpu")" \
            "$(cpuOf "$work/right.cpu")"
    else
        echo "$wall $active $silent $cycle $right $left $(cpuOf "$work/right.cpu")" \
            "$(cpuOf "$work/left.cpu")"
    fi
}

ours_to_rb() {
    ours_against "$1" "$2" "rb --ymodem" "$work/out/file" "ours -> rb" 1 send "$work/file" file
}

sb_to_ours() {
    ours_against "$1" "$2" "sb --ymodem -k ../file" "$work/out/received" "sb -> ours" 0 \
        receive "$work/out/received"
}

# Medians, column by column, of the result lines on stdin.
medians() {
    awk '{for (i = 1; i <= NF; i++) v[i, NR] = $i; n = NF}
         END {for (i = 1; i <= n; i++) {
                  m = 0; for (r = 1; r <= NR; r++) a[r] = v[i, r];
                  for (r = 2; r <= NR; r++) {x = a[r]; for (j = r - 1; j >= 1 && a[j] > x; j--)
                      a[j + 1] = a[j]; a[j + 1] = x}
                  printf "%s%s", a[int((NR + 1) / 2)], (i < n ? " " : "\n")}}'
}

echo "# $(date -u '+%F %H:%M UTC'), $runs run(s) each, interleaved; load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %-6s %-3s %-10s %7s %7s %7s %8s %8s %8s %8s %8s %8s\n' \
    size baud ms way wall_s outside silent xfer_s cycle_ms snd_ms rcv_ms snd_cpu rcv_cpu
for size in $sizes; do
    head -c "$size" /dev/urandom >"$work/file"
    mib=$(awk -v n="$size" 'BEGIN {print n / 1048576}')
    for rate in $rates; do
        for latency in $latencies; do
            : >"$work/sb_to_rb" && : >"$work/ours_to_rb" && : >"$work/sb_to_ours"
            for ((i = 0; i < runs; i++)); do
                for way in sb_to_rb ours_to_rb sb_to_ours; do
                    "$way" "$rate" "$latency" >>"$work/$way"
                done
            done
            for way in sb_to_rb ours_to_rb sb_to_ours; do
                medians <"$work/$way" | awk -v size="$size" -v rate="$rate" -v lat="$latency" \
                    -v way="$way" -v mib="$mib" \
                    '{printf "%-8s %-6s %-3s %-10s %7.2f %7.2f %7.2f %8.2f %8.3f %8.3f %8.3f %8.3f %8.3f\n",
                        size, rate, lat, way, $1, $1 - $2, $3, $2 - $3, $4, $5, $6, $7 / mib, $8 / mib}'
            done | tee "$work/table"
            # Ours against lrzsz's: the block cycle, the answer of our end, our CPU per MiB.
            awk '$4 == "sb_to_rb" {c = $9; s = $10; r = $11; sc = $12; rc = $13}
                 $4 == "ours_to_rb" {printf "   ours -> rb: cycle %.4f  sender answer %.3f ms vs sb %.3f  sender cpu/MiB %.3f vs sb %.3f\n",
                                     $9 / c, $10, s, $12, sc}
                 $4 == "sb_to_ours" {printf "   sb -> ours: cycle %.4f  receiver answer %.3f ms vs rb %.3f  receiver cpu/MiB %.3f vs rb %.3f\n",
                                     $9 / c, $11, r, $13, rc}' "$work/table"
        done
    done
done
