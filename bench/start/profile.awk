# Sums sampled profiles of several starts by phase, for breakdown.sh.
# Input: for each start, a line "#run <marks file> <program>" and then that start's
#   perf script --ns --show-task-events -F comm,pid,tid,time,ip,sym,dso
# recorded with a fixed period of `period_ms` of CPU a sample (-c). Only the program's main
# thread is counted, from its exec to the first image it puts to the server (the marks file's
# first xcb_shm_put_image); each sample falls in the phase the marks put its time in.
# Prints, per phase, the CPU per start (ms) and the functions with the largest inclusive share
# (a function counts once a sample however often it is on the stack), leaving out those on the
# stack of nearly every sample of the phase, which only say where the phase is; then the same
# over the whole start, and the share of the leaf's library.
# Frames that only carry the call (the entry, the event delivery, the guard around each event,
# frames the unwinder could not name) are left out of the lists.
# Variables: period_ms, top (functions listed a phase, 25), top_all (50), share_max (0.95).
function flush() {
    if (!inSample)
        return
    inSample = 0
    phase = phaseAt(sampleTime)
    if (phase == "")
        return
    phaseSamples[phase]++
    totalSamples++
    delete seen
    for (i = 1; i <= depth; i++) {
        s = frames[i]
        if (s in seen)
            continue
        seen[s] = 1
        inclusive[phase SUBSEP s]++
        inclusiveAll[s]++
    }
    leafDso[leaf]++
}

function phaseAt(t, i) {
    if (t < execTime || t > endTime)
        return ""
    for (i = phaseCount; i >= 1; i--)
        if (t >= boundary[i])
            return phaseName[i]
    return "exec and dynamic linking"
}

function loadMarks(file, line, f, n, showDepth, name) {
    phaseCount = 0
    endTime = 9e18
    showDepth = 0
    delete markAt
    while ((getline line < file) > 0) {
        n = split(line, f, " ")
        if (f[2] != "mark")
            continue
        name = f[3]
        for (i = 4; i <= n; i++)
            name = name " " f[i]
        if (name == "show begins" && showDepth++ > 0)
            continue
        if (name == "show returns" && --showDepth > 0)
            continue
        if (name ~ /^xcb_shm_put_image/)
            name = "xcb_shm_put_image"
        if (!(name in markAt))
            markAt[name] = f[1] / 1e9
    }
    close(file)
    # The phases in the order they follow each other; a mark a program lacks leaves its phase out.
    split("libraries loaded|main|QApplication begins|QApplication made|show begins|show returns", order, "|")
    split("static initialisers|before the application|QApplication|main window built|show|event loop to the first image", names, "|")
    for (i = 1; i <= 6; i++)
        if (order[i] in markAt) {
            phaseCount++
            boundary[phaseCount] = markAt[order[i]]
            phaseName[phaseCount] = names[i]
            known[names[i]] = 1
        }
    if ("xcb_shm_put_image" in markAt)
        endTime = markAt["xcb_shm_put_image"]
}

BEGIN {
    if (top == "")
        top = 25
    if (top_all == "")
        top_all = 50
    if (share_max == "")
        share_max = 0.95
    known["exec and dynamic linking"] = 1
    # Frames that only say how a call arrived: the entry, the guard around every event, the
    # event delivery, and frames the unwinder could not name.
    wrappers = "^(_start|main|__libc_start_call_main|__libc_start_main_impl|main::.*|" \
        "travik::TravikApplication::(runGuarded|notify)|std::_Function_handler<.*|" \
        "QCoreApplication::notifyInternal2|QApplicationPrivate::notify_helper|QWidget::event|" \
        "\\[unknown in .*)$"
}

/^#run / {
    flush()
    runs++
    loadMarks($2)
    program = $3
    execTime = 9e18
    next
}

/PERF_RECORD_COMM exec:/ {
    flush()
    if ($0 ~ ("exec: " program ":")) {
        sub(/:$/, "", $3)
        execTime = $3
    }
    next
}

/^[ \t]*$/ {
    flush()
    next
}

# A sample's first line: comm pid/tid time:
/^ *[^ \t].* [0-9]+\/[0-9]+ +[0-9]+\.[0-9]+: *$/ {
    flush()
    n = split($0, f, " ")
    split(f[n - 1], ids, "/")
    t = f[n]
    sub(/:$/, "", t)
    if (ids[1] != ids[2] || f[1] != program)
        next
    inSample = 1
    sampleTime = t + 0
    depth = 0
    leaf = ""
    next
}

inSample {
    line = $0
    sub(/^[ \t]*[0-9a-f]+ /, "", line)
    dso = line
    sub(/.* \(/, "", dso)
    sub(/\)$/, "", dso)
    sub(/.*\//, "", dso)
    sym = line
    sub(/ \([^(]*\)$/, "", sym)
    sub(/\+0x[0-9a-f]+$/, "", sym)
    if (sym == "[unknown]")
        sym = "[unknown in " dso "]"
    frames[++depth] = sym
    if (depth == 1)
        leaf = dso
}

function report(title, samples, key, limit, n, i, j, s, share, list, count, tmp) {
    printf "\n%s: %.1f ms of CPU a start\n", title, samples * period_ms / runs
    n = 0
    for (s in inclusiveAll) {
        count = key == "" ? inclusiveAll[s] : inclusive[key SUBSEP s]
        if (count == "" || count + 0 == 0)
            continue
        share = count / samples
        if (share > share_max || s ~ wrappers)
            continue
        list[++n] = sprintf("%012d\t%s", count, s)
    }
    # Largest first.
    for (i = 2; i <= n; i++) {
        tmp = list[i]
        for (j = i - 1; j >= 1 && list[j] < tmp; j--)
            list[j + 1] = list[j]
        list[j + 1] = tmp
    }
    for (i = 1; i <= n && i <= limit; i++) {
        split(list[i], f, "\t")
        printf "  %6.1f ms %5.1f%%  %s\n", f[1] * period_ms / runs, 100 * f[1] / samples, f[2]
    }
}

END {
    flush()
    if (!runs || !totalSamples) {
        print "no samples"
        exit
    }
    printf "%d starts, %.2f ms of CPU a sample, main thread from exec to the first image\n", runs, period_ms
    split("exec and dynamic linking|static initialisers|before the application|QApplication|main window built|show|event loop to the first image", all, "|")
    for (p = 1; p <= 7; p++)
        if (all[p] in phaseSamples)
            report("phase: " all[p], phaseSamples[all[p]], all[p], top)
    report("whole start", totalSamples, "", top_all)
    printf "\nleaf library, whole start:\n"
    for (d in leafDso)
        printf "  %6.1f ms %5.1f%%  %s\n", leafDso[d] * period_ms / runs, 100 * leafDso[d] / totalSamples, d | "sort -rn"
    close("sort -rn")
}
