#!/usr/bin/env bash
# The includes run one way, app -> subsystem folders -> platform -> core. The subsystem folders
# stand in an order, each one above those before it: discovery, terminal, transfer, firmware,
# settings. A subsystem folder includes no header of app/, and of the other subsystem folders
# only those before it, so that no two folders include each other. core/ keeps the same order
# among its own folders.
#   subsystem_includes.sh SRC_DIR FOLDER...   (the folders held to the rule; SRC_DIR is src or
#                                              src/core)
set -u
src="$1"
shift
prefix=""
[[ "$(basename "$src")" == core ]] && prefix="core/"
subsystems=(discovery terminal transfer firmware settings)
rank() {
    local i
    for i in "${!subsystems[@]}"; do
        [[ "${subsystems[$i]}" == "$1" ]] && echo "$i" && return
    done
    echo -1
}
found=0
for folder in "$@"; do
    own=$(rank "$folder")
    for other in app "${subsystems[@]}"; do
        [[ "$other" == "$folder" ]] && continue
        if [[ "$other" != app ]] && (($(rank "$other") < own)); then
            continue
        fi
        if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$prefix$other/" "$src/$folder"; then
            found=1
        fi
    done
done
if ((found)); then
    echo "The includes above reach from a subsystem folder into app/ or into a subsystem folder"
    echo "that does not come before it (discovery, terminal, transfer, firmware, settings)."
fi
exit "$found"
