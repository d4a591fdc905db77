// Throughput of the receive views' line indexing and formatting over a full receive buffer.
#include "core/terminal/receive_buffer.h"
#include "core/terminal/view_lines.h"
#include "memory.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

using namespace travik::terminal;
using travik::bench::mebibytes;
using travik::bench::memoryUse;

namespace {

// Each sample is as long as the receive buffer can hold, so every run indexes a full buffer.
constexpr std::size_t kBufferBytes = ReceiveBuffer::kMaxLength;
// About what a 100 ms display tick hands over at 921600 baud.
constexpr std::size_t kTickBytes = 9216;

// Repeats the 41-byte line cyclically: byte n is line[n % 41], so the final line may be cut short
// where the buffer ends.
std::vector<std::uint8_t> textLines() {
    const std::string line = "T=23.5C RH=41% status OK seq 0123456789\r\n";
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kBufferBytes);
    while (bytes.size() < kBufferBytes)
        bytes.push_back(std::uint8_t(line[bytes.size() % line.size()]));
    return bytes;
}

// The fixed seed gives the same bytes on every run, so results stay comparable; each cast keeps
// the low 8 bits of a 32-bit draw.
std::vector<std::uint8_t> randomBytes() {
    std::mt19937 random(1);
    std::vector<std::uint8_t> bytes(kBufferBytes);
    for (auto& b : bytes)
        b = std::uint8_t(random());
    return bytes;
}

// Both samples are built once, on the first call, outside any timed loop, and are shared by every
// benchmark case; kind 0 is text, anything else is binary.
const SharedBytes& sample(int kind) {
    static const SharedBytes text = sharedCopy(textLines());
    static const SharedBytes binary = sharedCopy(randomBytes());
    return kind == 0 ? text : binary;
}

// Lends the bytes to the view a tick's worth at a time, as the receive buffer does.
void lendByTicks(ViewLines& view, const SharedBytes& lent) {
    // The last chunk is whatever remains: 20,000 bytes would be lent as 9216, 9216 and 1568.
    const auto bytes = lent.bytes;
    for (std::size_t at = 0; at < bytes.size(); at += kTickBytes)
        view.append({lent.block, bytes.subspan(at, std::min(kTickBytes, bytes.size() - at))});
}

// Indexes the whole buffer tick by tick, then formats every line as the view would show it.
void indexAndFormat(benchmark::State& state, LineRule rule) {
    const auto& bytes = sample(int(state.range(0)));
    std::string shown;
    for (auto _ : state) {
        // A fresh view each iteration times indexing from empty every time.
        ViewLines view(rule);
        lendByTicks(view, bytes);
        std::size_t total = 0;
        for (std::size_t i = 0; i < view.lineCount(); ++i) {
            const LineSpan line = view.line(i);
            shown.clear();
            // The callback appends, so a line handed over in several runs is joined in shown.
            view.forEachRun(line.begin, line.end, [&](std::span<const std::uint8_t> lineBytes) {
                if (rule == LineRule::Hex)
                    appendHexText(shown, lineBytes);
                else
                    appendShownText(shown, lineBytes);
            });
            total += shown.size();
        }
        // Keeps the formatting work from being optimised away.
        benchmark::DoNotOptimize(total);
    }
    // Counting the whole buffer per iteration makes the reported rate read as buffer bytes per
    // second.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.bytes.size()));
    state.SetLabel(state.range(0) == 0 ? "text lines" : "random bytes");
}

void indexOnly(benchmark::State& state, LineRule rule) {
    const auto& bytes = sample(int(state.range(0)));
    for (auto _ : state) {
        ViewLines view(rule);
        lendByTicks(view, bytes);
        benchmark::DoNotOptimize(view.lineCount());
        // Overwritten on each iteration; the reported value is the last view's index size.
        state.counters["index_MiB"] = mebibytes(view.indexBytes());
    }
    // The process's peak so far, which includes both samples and earlier cases.
    state.counters["peak_MiB"] = mebibytes(memoryUse().peak);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.bytes.size()));
    state.SetLabel(state.range(0) == 0 ? "text lines" : "random bytes");
}

} // namespace

// Arg 0 runs the text sample and Arg 1 the random one.
BENCHMARK_CAPTURE(indexAndFormat, hex, LineRule::Hex)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(indexAndFormat, text, LineRule::Text)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(indexOnly, hex, LineRule::Hex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(indexOnly, text, LineRule::Text)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
