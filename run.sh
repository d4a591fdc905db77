#!/usr/bin/env bash
# Installs what is missing, builds Travik (Release) and starts it in the current directory.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
build="$here/build-release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAVIK_TESTS=OFF >/dev/null
cmake --build "$build" --target travik
exec "$build/src/travik" "$@"
