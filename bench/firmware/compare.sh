#!/usr/bin/env bash
# Loads one 16 MiB image, written as S37 and as Intel HEX, with our loader and with srec_cat:
# checks that both give the same bytes, then prints the median wall time of several runs each,
# the peak memory and how many times faster we are.
#   bench/firmware/compare.sh [runs]     (default 7 runs; builds build-bench/ in Release)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-7}"
build="$root/build-bench"

source "$root/bench/build_bench.sh"
buildBench firmware_image_to_bin
harness="$build/bench/firmware/firmware_image_to_bin"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
head -c 16777216 /dev/urandom >"$work/image.bin"
srec_cat "$work/image.bin" -binary -o "$work/image.srec" -address-length=4 -execution-start-address=0
srec_cat "$work/image.bin" -binary -o "$work/image.hex" -Intel -execution-start-address=0

# Runs a command under /usr/bin/time -v; prints its wall time in seconds and its peak resident
# memory in KiB.
measure() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    local peak
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    echo "$(( (end - start) / 1000 )) $peak"
}

# Median of the microsecond times and the highest peak of several runs: "seconds MiB".
summary() {
    local cmd=("$@") times=() peaks=() line
    for ((i = 0; i < runs; i++)); do
        line=$(measure "${cmd[@]}")
        times+=("${line% *}")
        peaks+=("${line#* }")
    done
    local median peak
    median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    peak=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)
    awk -v us="$median" -v kib="$peak" 'BEGIN {printf "%.4f %.1f\n", us / 1e6, kib / 1024}'
}

printf '%-6s %-9s %10s %10s\n' format tool median_s peak_MiB
for format in S37 Intel; do
    if [[ $format == S37 ]]; then
        input=("$work/image.srec")
    else
        input=("$work/image.hex" -Intel)
    fi
    "$harness" "${input[0]}" "$work/ours.bin" >/dev/null
    srec_cat "${input[@]}" -o "$work/theirs.bin" -binary
    cmp "$work/ours.bin" "$work/theirs.bin"
    cmp "$work/ours.bin" "$work/image.bin"

    read -r ours oursPeak < <(summary "$harness" "${input[0]}" "$work/ours.bin")
    read -r theirs theirsPeak < <(summary srec_cat "${input[@]}" -o "$work/theirs.bin" -binary)
    printf '%-6s %-9s %10s %10s\n' "$format" travik "$ours" "$oursPeak"
    printf '%-6s %-9s %10s %10s\n' "$format" srec_cat "$theirs" "$theirsPeak"
    awk -v a="$theirs" -v b="$ours" -v f="$format" \
        'BEGIN {printf "%-6s ratio: travik is %.1fx faster than srec_cat\n", f, a / b}'
done
