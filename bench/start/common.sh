# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by the start-up benches (start_time.sh, breakdown.sh), so that both start the programs
# the same way. Needs `root`, the repository's top directory. Makes `work`, a temporary
# directory removed at exit with the Xvfb server startXvfb starts.
#   startXvfb                 starts a server of our own (pid in `xvfb`), sets `display`
#   buildStartPrograms        builds (Release, build-bench/) the watcher, the bare window and,
#                             unless TRAVIK names one, Travik; sets travik, watch, bare, marks
#   startIn <folder> <language> <program> <settle ms> [NAME=value...]
#                             (program: travik, cutecom, bare, or bare_sized: the bare window
#                             at the size `bareSize` holds)
#                             starts the program with the folder as its data, home, config and
#                             runtime, LANG=language, under the watcher; prints the watcher's line
#   prepareFolder <folder> <language> <program>
#                             an empty folder, in which the program is then started once and
#                             closed after 2 s, unless FIRST_START is set; with ROWS set,
#                             Travik's send list is then given that many rows and Travik is
#                             started once more, so that the files are as it leaves them
#   median, worst             of the numbers on stdin
# shellcheck source-path=SCRIPTDIR source=../build_bench.sh
source "$root/bench/build_bench.sh"
build="$root/build-bench"

work="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

startXvfb() {
    if ! command -v Xvfb >/dev/null; then
        echo "Xvfb is not installed (Debian: apt-get install xvfb)" >&2
        exit 1
    fi
    # The server picks a free display number and writes it to fd 3 once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    display=":$(tr -d '\n' <"$work/display")"
}

buildStartPrograms() {
    if [[ -n "${TRAVIK:-}" ]]; then
        buildBench first_paint_watch bare_window start_marks
        travik="$TRAVIK"
    else
        buildBench travik first_paint_watch bare_window start_marks
        travik="$build/src/travik"
    fi
    watch="$build/bench/start/first_paint_watch"
    bare="$build/bench/start/bare_window"
    marks="$build/bench/start/libstart_marks.so"
}

# The command of a program, one word a line; bare_sized is the bare window at the size of
# Travik's window (bareSize, "width height").
commandOf() {
    case "$1" in
    travik) echo "$travik" ;;
    cutecom) command -v cutecom ;;
    bare) echo "$bare" ;;
    bare_sized) printf '%s\n' "$bare" "${bareSize% *}" "${bareSize#* }" ;;
    esac
}

startIn() {
    local folder=$1 language=$2 program=$3 settle=$4 command
    shift 4
    mapfile -t command < <(commandOf "$program")
    (cd "$folder/data" && exec env -u LC_ALL -u LANGUAGE -u LC_MESSAGES DISPLAY="$display" \
        QT_QPA_PLATFORM=xcb LANG="$language" HOME="$folder/home" \
        XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" \
        "$watch" --settle "$settle" -- "$@" "${command[@]}" 2>>"$work/$program.log")
}

# Line 17 of the settings file holds the number of send-list rows.
setRowCount() {
    local settings=$1/data/mConfig.ini
    awk -v rows="$2" 'BEGIN {FS = ";"; OFS = ";"}
        NR == 17 {sub(/^[^;]*/, sprintf("%-15s", rows))} {print}' "$settings" >"$settings.new"
    mv "$settings.new" "$settings"
}

prepareFolder() {
    local folder=$1 language=$2 program=$3
    mkdir -p "$folder/data" "$folder/home" "$folder/config" "$folder/runtime"
    chmod 700 "$folder/runtime"
    [[ -n "${FIRST_START:-}" ]] && return
    local pass
    for pass in first rows; do
        if [[ $pass == rows ]]; then
            [[ -n "${ROWS:-}" && $program == travik ]] || break
            setRowCount "$folder" "$ROWS"
        fi
        startIn "$folder" "$language" "$program" 2000 >/dev/null || {
            echo "$program did not show its window ($language); its output:" >&2
            cat "$work/$program.log" >&2
            exit 1
        }
    done
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
worst() { sort -n | tail -1; }
