// What opening the biggest skin picture costs: reading a window definition that
// holds a store with one 1 MiB clMax item, then GetStream on it, against a bare
// zlib uncompress() of the same payload into a buffer of the known size, in the
// same run. Both inflate to the end of the zlib stream and verify its Adler-32
// check value, so the comparison is like for like. Machines differ, so the figure
// that counts is the ratio printed at the end (goal: 1.3 or less). The memory the
// path holds at its peak is measured with a counting operator new (zlib's state
// included) and set against the compressed plus the raw size (goal: no more, so
// no copy more than those two). A picture's own path, unpacking into room with
// spare bytes before it, is set against the same reference.

#include "AllocationCounter.h"

#include "common/RatioReport.h"

#include "store/Store.h"
#include "toolkit/Reader.h"
#include "toolkit/Writer.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zimbalo;

constexpr std::size_t FileSize = 1 << 20;

// A picture-like file: a bitmap header, then rows of 32-bit pixels in runs of a
// few colours with some noise, which zlib shrinks about as much as the skin.
std::vector<std::uint8_t> Picture()
{
    std::vector<std::uint8_t> bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    std::uint32_t state = 7;
    while (bytes.size() < FileSize) {
        state = state * 1664525u + 1013904223u;
        const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(state >> 8),
                                       static_cast<std::uint8_t>(state >> 16 & 0xF0), 134, 255};
        const std::size_t run = 1 + (state >> 29);
        for (std::size_t i = 0; i < run * 4 && bytes.size() < FileSize; ++i) {
            bytes.push_back(pixel[i % 4]);
        }
    }
    return bytes;
}

struct Fixture {
    std::vector<std::uint8_t> file = Picture();
    std::vector<std::uint8_t> definition;
    std::vector<std::uint8_t> payload;

    Fixture()
    {
        TDane store(nullptr);
        store.SetName("Grafika");
        auto& item = *static_cast<TDaneItem*>(store.StoredItems()->Add());
        item.SetName("menu");
        item.SetCompression(TCompressionLevel::clMax);
        TMemoryStream source(file);
        item.LoadFromStream(&source);
        payload.assign(item.Payload().Bytes().begin(), item.Payload().Bytes().end());
        TMemoryStream out;
        WriteComponent(out, store);
        definition.assign(out.Bytes().begin(), out.Bytes().end());
    }
};

const Fixture& Data()
{
    static const Fixture fixture;
    return fixture;
}

// The path of the program: the definition as embedded, read, then the item opened.
std::size_t ReadAndOpen(TMemoryStream& definition)
{
    definition.SetPosition(0);
    TDane store(nullptr);
    ReadComponent(definition, store);
    TMemoryStream* file = store.ItemByName("menu")->GetStream();
    return static_cast<std::size_t>(file->Size());
}

void ReadDefinitionAndGetStream(benchmark::State& state)
{
    RegisterDaneClasses();
    TMemoryStream definition(Data().definition);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadAndOpen(definition));
    }
    bench::ResetPeak();
    const std::size_t before = bench::LiveBytes();
    if (ReadAndOpen(definition) != FileSize) {
        state.SkipWithError("wrong size");
    }
    state.counters["peak_bytes"] = static_cast<double>(bench::PeakBytes() - before);
    state.counters["compressed"] = static_cast<double>(Data().payload.size());
    state.counters["raw"] = static_cast<double>(FileSize);
}
BENCHMARK(ReadDefinitionAndGetStream)->Unit(benchmark::kMillisecond);

void Reference_Uncompress(benchmark::State& state)
{
    const std::vector<std::uint8_t>& payload = Data().payload;
    for (auto _ : state) {
        uLongf size = 4 + FileSize;
        std::unique_ptr<Bytef[]> out(new Bytef[size]);
        if (uncompress(out.get(), &size, payload.data(), payload.size()) != Z_OK) {
            state.SkipWithError("uncompress failed");
        }
        benchmark::DoNotOptimize(out.get());
    }
}
BENCHMARK(Reference_Uncompress)->Unit(benchmark::kMillisecond);

// The path of a picture that keeps its file: the item unpacked into room with
// spare bytes before it, which lets the whole content be inflated in one go
// (libdeflate where the build has it, else zlib as GetStream does). The room is
// taken afresh each time, as each picture takes its own.
void UnpackIntoAPicturesRoom(benchmark::State& state)
{
    RegisterDaneClasses();
    TDane store(nullptr);
    TMemoryStream definition(Data().definition);
    ReadComponent(definition, store);
    TDaneItem& item = *store.ItemByName("menu");
    for (auto _ : state) {
        std::unique_ptr<std::uint8_t[]> room;
        item.Unpack(
            [&room](std::size_t size) {
                room.reset(new std::uint8_t[PayloadHeadBytes + size]);
                return std::span(room.get() + PayloadHeadBytes, size);
            },
            PayloadHeadBytes);
        benchmark::DoNotOptimize(room.get());
    }
}
BENCHMARK(UnpackIntoAPicturesRoom)->Unit(benchmark::kMillisecond);

// The ratio, then the counters of ReadDefinitionAndGetStream: the sizes and the
// memory the path held at its peak.
void PrintSummary(const bench::RatioReporter& reporter)
{
    const auto* ours = reporter.Find("ReadDefinitionAndGetStream");
    if (ours == nullptr || reporter.Find("Reference_Uncompress") == nullptr) {
        return;
    }
    reporter.PrintRatio("ReadDefinitionAndGetStream", "Reference_Uncompress", "goal 1.30 or less");
    if (reporter.Find("UnpackIntoAPicturesRoom") != nullptr) {
        reporter.PrintRatio("UnpackIntoAPicturesRoom", "Reference_Uncompress",
                            "below 1 with libdeflate built in");
    }
    const auto& counters = ours->counters;
    const double peak = counters.at("peak_bytes");
    const double compressed = counters.at("compressed");
    const double raw = counters.at("raw");
    std::printf("file %.0f bytes, payload %.0f bytes (%.2f%%)\n", raw, compressed,
                100.0 * compressed / raw);
    std::printf("peak held by the path: %.0f bytes = %.3f x (compressed + raw) "
                "(goal 1.0 plus fixed buffers and zlib's state)\n",
                peak, peak / (compressed + raw));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
