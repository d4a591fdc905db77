# One start's phases from its marks file (start_marks.c), for breakdown.sh. Variables: start_ns,
# map_ms and paint_ms from the watcher's line. Prints one line of milliseconds in the order of
# `columns` below; a phase whose marks are missing is printed as -1.
# The phases follow each other: exec (the fork to the end of the dynamic linking), static
# initialisers, the program's work before its QApplication, the QApplication, the main window's
# construction (from the QApplication's end to show()), show() (polish, layouts, the native
# window, the show handlers, the map request), the event loop up to the first image put to the
# server, the server until it reports the damage. The totals of the font, glyph and shaping
# functions, of dlopen and of the device scan overlap the phases; they are counted up to the
# first image, on the main thread; `widgets` is the count of widgets alive at the first image.
BEGIN {
    columns = "map paint exec init before_app qapp window show loop server fonts glyphs shaping dlopen device_scan widgets"
    showDepth = 0
}

function at(name) {
    return name in mark ? mark[name] : -1
}

function span(from, to) {
    return (from < 0 || to < 0) ? -1 : (to - from) / 1e6
}

$2 == "mark" && $3 == "widgets" {
    widgets = $4
    next
}

$2 == "mark" {
    name = $3
    for (i = 4; i <= NF; i++)
        name = name " " $i
    if (name == "show begins" && showDepth++ > 0)
        next
    if (name == "show returns" && --showDepth > 0)
        next
    if (name ~ /^xcb_shm_put_image/)
        name = "first image"
    if (!(name in mark))
        mark[name] = $1
    next
}

$2 == "call" && !put {
    if ($3 ~ /^dlopen:/ && $3 !~ /\(thread\)$/)
        dlopenNs += $NF
    if ($3 == "device" && $4 == "scan")
        scanNs += $NF
    next
}

$2 == "total" && !put {
    put = 1
    total[$3] = $5
    next
}

# Only the first block of totals, printed at the first image, counts.
$2 == "total" && put == 1 && !($3 in total) {
    total[$3] = $5
}

END {
    fonts = total["FcInit"] + total["FcFontMatch"] + total["FcFontSort"] + total["FcFontList"] + \
        total["FcConfigSubstitute"] + total["FcFreeTypeQueryFace"]
    glyphs = total["FT_New_Face"] + total["FT_New_Memory_Face"] + total["FT_Load_Glyph"] + \
        total["FT_Render_Glyph"]
    image = at("first image")
    printf "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %d\n", \
        map_ms, paint_ms, \
        span(start_ns, at("libraries loaded")), span(at("libraries loaded"), at("main")), \
        span(at("main"), at("QApplication begins")), \
        span(at("QApplication begins"), at("QApplication made")), \
        span(at("QApplication made"), at("show begins")), \
        span(at("show begins"), at("show returns")), span(at("exec"), image), \
        image < 0 ? -1 : paint_ms - (image - start_ns) / 1e6, \
        fonts / 1e6, glyphs / 1e6, total["hb_shape_full"] / 1e6, dlopenNs / 1e6, scanNs / 1e6, \
        widgets
}
