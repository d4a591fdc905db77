#!/usr/bin/env bash
# Sends random files over a paced serial line (paced_line: a line rate and a one-way latency)
# three ways: our sender to lrzsz's rb, lrzsz's sb to our receiver, and sb to rb beside them.
# Prints the median wall time of several runs of each, ours as a ratio to sb -> rb and as the
# fraction of the line-rate bound (the file's bytes at ten bit times each) it reaches, and the
# CPU time our side used.
#   bench/transfer/compare.sh [runs] [sizes] [rates] [latencies]
#   defaults: 3 runs, 1 MiB, 115200 and 921600 baud, 0 1 16 ms
#   e.g. bench/transfer/compare.sh 1 16777215 921600 "0 1 16"   (16 MiB - 1; at 115200 each run
#   of it takes about 25 minutes)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-3}"
sizes="${2:-1048576}"
rates="${3:-115200 921600}"
latencies="${4:-0 1 16}"
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAVIK_TESTS=OFF >/dev/null
cmake --build "$build" --target ymodem_cli paced_line >/dev/null
cli="$build/bench/transfer/ymodem_cli"
line="$build/bench/transfer/paced_line"

work="$(mktemp -d)"
relay=""
trap '[[ -n "$relay" ]] && kill "$relay" 2>/dev/null; rm -rf "$work"' EXIT

now() { date +%s%N; }

# One transfer each; every one prints "<wall seconds> <cpu seconds>" (cpu "-" for lrzsz alone).
sb_to_rb() { # size rate latency
    rm -rf "$work/out" && mkdir "$work/out"
    local start end
    start=$(now)
    (cd "$work/out" && "$line" "$2" "$3" "sb --ymodem -k ../file 2>/dev/null" \
        "rb --ymodem 2>/dev/null")
    end=$(now)
    cmp -s "$work/out/file" "$work/file" || { echo "sb -> rb: files differ" >&2; exit 1; }
    awk -v ns=$((end - start)) 'BEGIN {printf "%.3f -\n", ns / 1e9}'
}

# Our side against an lrzsz program over the paced line: rate latency peer-command result-file
# label cli-arguments...; the cli's arguments after the pty and the rate.
ours_against() {
    local rate=$1 latency=$2 peer=$3 received=$4 label=$5
    shift 5
    rm -rf "$work/out" && mkdir "$work/out"
    (cd "$work/out" && exec "$line" "$rate" "$latency" "pty:$work/tty" "$peer 2>/dev/null") &
    relay=$!
    while [[ ! -e "$work/tty" ]]; do sleep 0.01; done
    local result
    result=$("$cli" "$1" "$work/tty" "$rate" "${@:2}")
    wait "$relay"
    relay=""
    rm -f "$work/tty"
    cmp -s "$received" "$work/file" || { echo "$label: files differ" >&2; exit 1; }
    awk '{print $3, $6}' <<<"$result"
}

ours_to_rb() {
    ours_against "$2" "$3" "rb --ymodem" "$work/out/file" "ours -> rb" send "$work/file" file
}

sb_to_ours() {
    ours_against "$2" "$3" "sb --ymodem -k ../file" "$work/out/received" "sb -> ours" \
        receive "$work/out/received"
}

# The median wall time and the median CPU time of several runs: "wall cpu".
median_of() {
    local results=() i
    for ((i = 0; i < runs; i++)); do
        results+=("$("$@")")
    done
    local wall cpu
    wall=$(printf '%s\n' "${results[@]}" | awk '{print $1}' | sort -n |
        awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    cpu=$(printf '%s\n' "${results[@]}" | awk '{print $2}' | sort -n |
        awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$wall $cpu"
}

printf '%-9s %-7s %-5s %8s %9s | %9s %7s %6s %6s | %9s %7s %6s %6s\n' \
    size baud ms bound_s sb_rb_s ours_rb_s ratio bound cpu_s sb_ours_s ratio bound cpu_s
for size in $sizes; do
    head -c "$size" /dev/urandom >"$work/file"
    for rate in $rates; do
        for latency in $latencies; do
            bound=$(awk -v n="$size" -v r="$rate" 'BEGIN {printf "%.3f", n * 10 / r}')
            read -r base _ < <(median_of sb_to_rb "$size" "$rate" "$latency")
            read -r send sendCpu < <(median_of ours_to_rb "$size" "$rate" "$latency")
            read -r recv recvCpu < <(median_of sb_to_ours "$size" "$rate" "$latency")
            awk -v size="$size" -v rate="$rate" -v lat="$latency" -v bound="$bound" \
                -v base="$base" -v send="$send" -v sc="$sendCpu" -v recv="$recv" -v rc="$recvCpu" \
                'BEGIN {printf "%-9s %-7s %-5s %8.2f %9.2f | %9.2f %7.3f %6.3f %6.2f | %9.2f %7.3f %6.3f %6.2f\n",
                    size, rate, lat, bound, base, send, send / base, bound / send, sc,
                    recv, recv / base, bound / recv, rc}'
        done
    done
done
