/* Phase marks for the start-up breakdown, preloaded into the program under study:
 *   START_MARKS=<file> LD_PRELOAD=<dir>/libstart_marks.so program
 * It stands in front of library functions the program calls through the dynamic linker and
 * writes, by CLOCK_MONOTONIC (the clock first_paint_watch stamps with), one line a mark:
 *   <ns> mark <name>                     a phase boundary (main, the QApplication, show, exec,
 *                                        the map request, the first image put to the server)
 *   <ns> call <name> <ns spent>          one call of a function worth seeing alone (dlopen with
 *                                        the file it opened, open and fopen with the path, the
 *                                        device scan, the update request)
 *   <ns> mark widgets <n>                the widgets alive at the first image (Qt 6 programs)
 *   <ns> total <name> <calls> <ns spent> at the first image put and at exit: calls and time,
 *                                        nested calls included, of the font, shaping and glyph
 *                                        functions, on the main thread
 * Marks cost two clock reads and, for a mark or a call, one write; totals cost no write until
 * they are printed. Functions of the program itself cannot be reached this way (the program calls
 * them directly); the sampled profile attributes those. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int marksFd = -1;
static int imagesPut;

static int64_t nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static int onMainThread(void) {
    return gettid() == getpid();
}

static void writeLine(const char* line) {
    if (marksFd >= 0 && write(marksFd, line, strlen(line)) < 0)
        marksFd = -1;
}

static void mark(const char* name) {
    char line[256];
    snprintf(line, sizeof line, "%lld mark %s%s\n", (long long)nowNs(), name,
             onMainThread() ? "" : " (thread)");
    writeLine(line);
}

static void call(const char* name, const char* detail, int64_t began) {
    char line[512];
    snprintf(line, sizeof line, "%lld call %s%s%s%s %lld\n", (long long)began, name,
             detail ? ":" : "", detail ? detail : "", onMainThread() ? "" : "(thread)",
             (long long)(nowNs() - began));
    writeLine(line);
}

/* Time spent in each summed function, on the main thread. */
enum Summed {
    kFcInit,
    kFcFontMatch,
    kFcFontSort,
    kFcFontList,
    kFcConfigSubstitute,
    kFcFreeTypeQueryFace,
    kFtNewFace,
    kFtNewMemoryFace,
    kFtLoadGlyph,
    kFtRenderGlyph,
    kHbShapeFull,
    kUdevScan,
    kSummedCount
};
static const char* const summedNames[kSummedCount] = {
    "FcInit",          "FcFontMatch",        "FcFontSort",
    "FcFontList",      "FcConfigSubstitute", "FcFreeTypeQueryFace",
    "FT_New_Face",     "FT_New_Memory_Face", "FT_Load_Glyph",
    "FT_Render_Glyph", "hb_shape_full",      "udev_enumerate_scan_devices"};
static int64_t summedNs[kSummedCount];
static long summedCalls[kSummedCount];
static int summedDepth[kSummedCount];

static void printTotals(void) {
    char line[256];
    const int64_t at = nowNs();
    for (int i = 0; i < kSummedCount; ++i) {
        snprintf(line, sizeof line, "%lld total %s %ld %lld\n", (long long)at, summedNames[i],
                 summedCalls[i], (long long)summedNs[i]);
        writeLine(line);
    }
}

/* The function after this library: in the libraries loaded with the program, or else in the one
 * named, which a plugin brought in later, out of the global scope. */
static void* nextIn(const char* name, const char* library) {
    void* function = dlsym(RTLD_NEXT, name);
    if (!function && library) {
        static void* (*realDlopen)(const char*, int);
        if (!realDlopen)
            realDlopen = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
        void* handle = realDlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            function = dlsym(handle, name);
    }
    if (!function) {
        fprintf(stderr, "start_marks: no %s after this library\n", name);
        abort();
    }
    return function;
}

static void* next(const char* name) {
    return nextIn(name, NULL);
}

/* SUMMED(enum, return type, name, (parameters), (arguments)) */
#define SUMMED(which, type, name, parameters, arguments)                                           \
    type name parameters {                                                                         \
        static type(*real) parameters;                                                             \
        if (!real)                                                                                 \
            real = (type(*) parameters)next(#name);                                                \
        if (!onMainThread() || summedDepth[which]++)                                               \
            return real arguments;                                                                 \
        const int64_t began = nowNs();                                                             \
        type result = real arguments;                                                              \
        summedNs[which] += nowNs() - began;                                                        \
        ++summedCalls[which];                                                                      \
        --summedDepth[which];                                                                      \
        return result;                                                                             \
    }

typedef void* P;
SUMMED(kFcInit, int, FcInit, (void), ())
SUMMED(kFcFontMatch, P, FcFontMatch, (P c, P p, P r), (c, p, r))
SUMMED(kFcFontSort, P, FcFontSort, (P c, P p, int t, P cs, P r), (c, p, t, cs, r))
SUMMED(kFcFontList, P, FcFontList, (P c, P p, P os), (c, p, os))
SUMMED(kFcConfigSubstitute, int, FcConfigSubstitute, (P c, P p, int k), (c, p, k))
SUMMED(kFcFreeTypeQueryFace, P, FcFreeTypeQueryFace, (P f, P file, unsigned id, P b),
       (f, file, id, b))
SUMMED(kFtNewFace, int, FT_New_Face, (P l, const char* path, long i, P f), (l, path, i, f))
SUMMED(kFtNewMemoryFace, int, FT_New_Memory_Face, (P l, P b, long s, long i, P f), (l, b, s, i, f))
SUMMED(kFtLoadGlyph, int, FT_Load_Glyph, (P f, unsigned g, int flags), (f, g, flags))
SUMMED(kFtRenderGlyph, int, FT_Render_Glyph, (P s, int m), (s, m))
SUMMED(kHbShapeFull, int, hb_shape_full, (P f, P b, P fe, unsigned n, P s), (f, b, fe, n, s))
SUMMED(kUdevScan, int, udev_enumerate_scan_devices, (P e), (e))

/* The device scan: from the enumeration's creation to its release, which brackets the walk over
 * every tty device and the reading of its properties. */
static int64_t scanBegan;

P udev_enumerate_new(P context) {
    static P (*real)(P);
    if (!real)
        real = (P(*)(P))next(__func__);
    scanBegan = nowNs();
    return real(context);
}

P udev_enumerate_unref(P scan) {
    static P (*real)(P);
    if (!real)
        real = (P(*)(P))next(__func__);
    P result = real(scan);
    call("device scan", NULL, scanBegan);
    return result;
}

/* Files opened, for the order of the reads in time (a file's read follows its open); not the
 * hundreds of sysfs and procfs files (and "/") the device scan and the process scan open, whose
 * lines would cost more than the opens. */
static void openCall(const char* path, int64_t began) {
    if (path && strcmp(path, "/") != 0 && strncmp(path, "/sys/", 5) != 0 &&
        strncmp(path, "/proc/", 6) != 0)
        call("open", path, began);
}

int open(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (!real)
        real = (int (*)(const char*, int, ...))next(__func__);
    va_list rest;
    va_start(rest, flags);
    const unsigned mode = va_arg(rest, unsigned);
    va_end(rest);
    const int64_t began = nowNs();
    const int fd = real(path, flags, mode);
    openCall(path, began);
    return fd;
}

int open64(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (!real)
        real = (int (*)(const char*, int, ...))next(__func__);
    va_list rest;
    va_start(rest, flags);
    const unsigned mode = va_arg(rest, unsigned);
    va_end(rest);
    const int64_t began = nowNs();
    const int fd = real(path, flags, mode);
    openCall(path, began);
    return fd;
}

FILE* fopen(const char* path, const char* mode) {
    static FILE* (*real)(const char*, const char*);
    if (!real)
        real = (FILE * (*)(const char*, const char*)) next(__func__);
    const int64_t began = nowNs();
    FILE* file = real(path, mode);
    openCall(path, began);
    return file;
}

void* dlopen(const char* file, int mode) {
    static void* (*real)(const char*, int);
    if (!real)
        real = (void* (*)(const char*, int))next("dlopen");
    const int64_t began = nowNs();
    void* handle = real(file, mode);
    const char* base = file ? strrchr(file, '/') : NULL;
    call("dlopen", base ? base + 1 : file, began);
    return handle;
}

int getaddrinfo(const char* node, const char* service, const void* hints, void** result) {
    static int (*real)(const char*, const char*, const void*, void**);
    if (!real)
        real = (int (*)(const char*, const char*, const void*, void**))next("getaddrinfo");
    const int64_t began = nowNs();
    const int status = real(node, service, hints, result);
    call("getaddrinfo", node, began);
    return status;
}

/* QNetworkAccessManager::get(const QNetworkRequest&); Qt Network may come with a module the
 * program loads on its own (RTLD_LOCAL), out of reach of RTLD_NEXT. */
void* _ZN21QNetworkAccessManager3getERK15QNetworkRequest(void* self, const void* request) {
    static void* (*real)(void*, const void*);
    if (!real)
        real = (void* (*)(void*, const void*))nextIn(__func__, "libQt6Network.so.6");
    const int64_t began = nowNs();
    void* reply = real(self, request);
    call("QNetworkAccessManager::get", NULL, began);
    return reply;
}

/* QApplication::QApplication(int&, char**, int), complete and base object */
#define APPLICATION(symbol)                                                                        \
    void symbol(void* self, int* argc, char** argv, int flags) {                                   \
        static void (*real)(void*, int*, char**, int);                                             \
        if (!real)                                                                                 \
            real = (void (*)(void*, int*, char**, int))next(#symbol);                              \
        mark("QApplication begins");                                                               \
        real(self, argc, argv, flags);                                                             \
        mark("QApplication made");                                                                 \
    }
APPLICATION(_ZN12QApplicationC1ERiPPci)
APPLICATION(_ZN12QApplicationC2ERiPPci)

/* QMainWindow::QMainWindow(QWidget*, Qt::WindowFlags): the main window's constructor begins */
#define MAIN_WINDOW(symbol)                                                                        \
    void symbol(void* self, void* parent, int flags) {                                             \
        static void (*real)(void*, void*, int);                                                    \
        if (!real)                                                                                 \
            real = (void (*)(void*, void*, int))next(#symbol);                                     \
        mark("QMainWindow begins");                                                                \
        real(self, parent, flags);                                                                 \
    }
MAIN_WINDOW(_ZN11QMainWindowC1EP7QWidget6QFlagsIN2Qt10WindowTypeEE)
MAIN_WINDOW(_ZN11QMainWindowC2EP7QWidget6QFlagsIN2Qt10WindowTypeEE)

/* QWidget::show() */
void _ZN7QWidget4showEv(void* self) {
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))next(__func__);
    mark("show begins");
    real(self);
    mark("show returns");
}

/* QApplication::exec() */
int _ZN12QApplication4execEv(void) {
    static int (*real)(void);
    if (!real)
        real = (int (*)(void))next(__func__);
    mark("exec");
    return real();
}

/* The widgets alive at the first image, in a Qt 6 program: QApplication::allWidgets() returns a
 * QList<QWidget*> (its data, first element and size) through a hidden pointer; the list is left
 * to leak. */
static void markWidgetCount(void) {
    const char* (*version)(void) = (const char* (*)(void))dlsym(RTLD_DEFAULT, "qVersion");
    void (*allWidgets)(void*) =
        (void (*)(void*))dlsym(RTLD_DEFAULT, "_ZN12QApplication10allWidgetsEv");
    if (!version || !allWidgets || version()[0] != '6')
        return;
    struct {
        void* data;
        void* first;
        long long size;
    } list;
    allWidgets(&list);
    char name[64];
    snprintf(name, sizeof name, "widgets %lld", list.size);
    mark(name);
}

/* The platform plugin's requests: the window's creation, its map and its first image. */
unsigned xcb_create_window(P c, uint8_t depth, uint32_t wid, uint32_t parent, int16_t x, int16_t y,
                           uint16_t w, uint16_t h, uint16_t border, uint16_t cls, uint32_t visual,
                           uint32_t mask, const void* values) {
    static unsigned (*real)(P, uint8_t, uint32_t, uint32_t, int16_t, int16_t, uint16_t, uint16_t,
                            uint16_t, uint16_t, uint32_t, uint32_t, const void*);
    if (!real)
        real = (unsigned (*)(P, uint8_t, uint32_t, uint32_t, int16_t, int16_t, uint16_t, uint16_t,
                             uint16_t, uint16_t, uint32_t, uint32_t, const void*))next(__func__);
    char name[64];
    snprintf(name, sizeof name, "xcb_create_window %ux%u", w, h);
    mark(name);
    return real(c, depth, wid, parent, x, y, w, h, border, cls, visual, mask, values);
}

unsigned xcb_map_window(P c, uint32_t window) {
    static unsigned (*real)(P, uint32_t);
    if (!real)
        real = (unsigned (*)(P, uint32_t))next(__func__);
    mark("xcb_map_window");
    return real(c, window);
}

unsigned xcb_shm_put_image(P c, uint32_t drawable, uint32_t gc, uint16_t totalWidth,
                           uint16_t totalHeight, uint16_t srcX, uint16_t srcY, uint16_t srcWidth,
                           uint16_t srcHeight, int16_t dstX, int16_t dstY, uint8_t depth,
                           uint8_t format, uint8_t sendEvent, uint32_t shmseg, uint32_t offset) {
    static unsigned (*real)(P, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                            uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t,
                            uint32_t);
    if (!real)
        real = (unsigned (*)(P, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                             uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                             uint32_t, uint32_t))nextIn(__func__, "libxcb-shm.so.0");
    if (imagesPut++ < 3) {
        char name[64];
        snprintf(name, sizeof name, "xcb_shm_put_image %ux%u", srcWidth, srcHeight);
        mark(name);
        if (imagesPut == 1) {
            printTotals();
            markWidgetCount();
        }
    }
    return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, shmseg, offset);
}

/* The program's entry: main itself, wrapped. */
typedef int (*MainFunction)(int, char**, char**);
static MainFunction programMain;

static int markedMain(int argc, char** argv, char** environment) {
    mark("main");
    return programMain(argc, argv, environment);
}

int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(void),
                      void (*fini)(void), void (*rtldFini)(void), void* stackEnd) {
    int (*real)(MainFunction, int, char**, void (*)(void), void (*)(void), void (*)(void), void*) =
        (int (*)(MainFunction, int, char**, void (*)(void), void (*)(void), void (*)(void),
                 void*))next(__func__);
    programMain = main;
    return real(markedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

__attribute__((constructor)) static void openMarks(void) {
    const char* path = getenv("START_MARKS");
    if (path)
        marksFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    mark("libraries loaded");
}

__attribute__((destructor)) static void closeMarks(void) {
    printTotals();
    mark("exit");
}
