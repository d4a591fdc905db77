// CRC throughput over 64 MiB; CRC32 beside zlib's crc32 on the same bytes, as a ratio.
#include "core/terminal/crc.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

using namespace travik::terminal;

namespace {

// 64 << 20 is 67,108,864 bytes, far more than the CPU caches hold.
constexpr std::size_t kBytes = 64u << 20;

// The buffer is filled once, from a fixed seed, so every benchmark and every run hashes the same
// bytes. Because run fetches it before its timed loop, building it is never timed.
const std::vector<std::uint8_t>& data() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::mt19937 random(3);
        std::vector<std::uint8_t> b(kBytes);
        for (auto& x : b)
            x = std::uint8_t(random());
        return b;
    }();
    return bytes;
}

// Each pass hashes the whole buffer. DoNotOptimize keeps the compiler from dropping the unused
// result. For example, 10 passes report 671,088,640 bytes, from which throughput is shown.
template <class Step> void run(benchmark::State& state, Step step) {
    const auto& bytes = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(step(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void travikCrc32(benchmark::State& state) {
    // The all-ones start value and the final inversion are applied here, so the result is
    // comparable with zlib's crc32, which does both itself from 0.
    run(state, [](const auto& b) { return ~Crc32Update(b, 0xFFFFFFFFu); });
}
void zlibCrc32(benchmark::State& state) {
    run(state, [](const auto& b) { return crc32(0L, b.data(), uInt(b.size())); });
}
void travikCrc16Ibm(benchmark::State& state) {
    run(state, [](const auto& b) { return Crc16IbmUpdate(b, 0xFFFF); });
}
void travikCrc16YModem(benchmark::State& state) {
    run(state, [](const auto& b) { return Crc16YModem(b); });
}

// Keeps each benchmark's time per pass so the CRC32 ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Times are in each benchmark's display unit (milliseconds here), so the ratio is unaffected.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            seconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Returns 0 for a benchmark that did not run, for instance one left out by a filter.
    double time(const std::string& name) const {
        const auto it = seconds_.find(name);
        return it == seconds_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

BENCHMARK(travikCrc32)->Unit(benchmark::kMillisecond);
BENCHMARK(zlibCrc32)->Unit(benchmark::kMillisecond);
BENCHMARK(travikCrc16Ibm)->Unit(benchmark::kMillisecond);
BENCHMARK(travikCrc16YModem)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("travikCrc32");
    const double zlib = reporter.time("zlibCrc32");
    // The ratio is zlib's time over ours, so above 1 means Travik is faster: 20 ms against 10 ms
    // prints 2.00.
    if (ours > 0 && zlib > 0)
        std::printf("CRC32 throughput, Travik / zlib: %.2f\n", zlib / ours);
    benchmark::Shutdown();
    return 0;
}
