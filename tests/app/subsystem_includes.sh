#!/usr/bin/env bash
# The includes run one way, app -> subsystem folders -> platform -> core: a subsystem folder
# includes no header of app/ and none of another subsystem folder. What it needs of them comes
# through an interface of its own, implemented in app/.
#   subsystem_includes.sh SRC_DIR FOLDER...   (the folders held to the rule)
set -u
src="$1"
shift
subsystems=(discovery firmware settings terminal transfer)
found=0
for folder in "$@"; do
    for other in app "${subsystems[@]}"; do
        [[ "$other" == "$folder" ]] && continue
        if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$other/" "$src/$folder"; then
            found=1
        fi
    done
done
if ((found)); then
    echo "The includes above reach from a subsystem folder into app/ or another subsystem."
fi
exit "$found"
