#!/usr/bin/env bash
# Installs what is missing, builds Travik (Debug, assertions on) and runs every test.
#   ./test.sh          Debug build in build-debug/
#   ./test.sh --asan   the same with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
#   extra arguments after the option go to ctest (e.g. ./test.sh -L firmware)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"

build="$here/build-debug"
config=(-DCMAKE_BUILD_TYPE=Debug)
if [[ "${1:-}" == "--asan" ]]; then
    shift
    build="$here/build-asan"
    config+=(-DTRAVIK_SANITIZE=ON)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
fi

cmake -S "$here" -B "$build" -G Ninja "${config[@]}" -DTRAVIK_TESTS=ON >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
