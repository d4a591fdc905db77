#!/usr/bin/env bash
# Installs the Debian packages Travik needs to build, run and test, skipping what is there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
    qt6-base-dev qt6-translations-l10n libgl-dev libudev-dev libxlsxwriter-dev libzip-dev
    libpugixml-dev
    libgsf-1-dev libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
    lrzsz srecord socat umockdev libumockdev-dev time xvfb xdotool
    fonts-noto-cjk
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
