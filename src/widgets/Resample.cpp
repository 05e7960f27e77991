#include "widgets/Resample.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zimbalo {

namespace {

// The source pixels under one target pixel along one axis, with their weights.
// A target pixel is 4 * sourceScale units wide and a source pixel `quarters`
// units: with both from 1..2 and 4..12 no target pixel lies over more than three.
struct Taps {
    int first = 0;
    int count = 0;
    std::array<std::uint32_t, 3> weight{};
};

// Floor of a / b for b > 0.
long long FloorDiv(long long a, long long b)
{
    const long long q = a / b;
    return q * b > a ? q - 1 : q;
}

// The taps of target pixels from..to-1 (screen indices) over a source of `length`
// pixels whose first pixel starts at screen unit `start`.
std::vector<Taps> AxisTaps(int from, int to, long long start, int length, int targetUnits,
                           int sourceUnits)
{
    std::vector<Taps> taps(static_cast<std::size_t>(std::max(to - from, 0)));
    for (int x = from; x < to; ++x) {
        const long long lo = static_cast<long long>(x) * targetUnits;
        const long long hi = lo + targetUnits;
        Taps& t = taps[static_cast<std::size_t>(x - from)];
        long long i = std::max<long long>(FloorDiv(lo - start, sourceUnits), 0);
        t.first = static_cast<int>(i);
        for (; i < length && t.count < 3; ++i) {
            const long long pixelLo = start + i * sourceUnits;
            const long long overlap = std::min(hi, pixelLo + sourceUnits) - std::max(lo, pixelLo);
            if (overlap <= 0) {
                break;
            }
            t.weight[static_cast<std::size_t>(t.count++)] = static_cast<std::uint32_t>(overlap);
        }
    }
    return taps;
}

} // namespace

void DrawScaled(Picture& target, const Rect& area, const Picture& source,
                const ScaledPlacement& placement, std::optional<Rgb> key)
{
    const Rect drawn = area.Intersected(target.Bounds());
    if (drawn.IsEmpty() || source.IsNull()) {
        return;
    }
    // Units: a window pixel is sourceScale * quarters of them; a target pixel
    // 4 * sourceScale, a source pixel quarters.
    const int quarters = placement.scale.Quarters();
    const int targetUnits = 4 * placement.sourceScale;
    const auto startOf = [&](int at) {
        return static_cast<long long>(at) * placement.sourceScale * quarters;
    };
    const std::vector<Taps> columns =
        AxisTaps(drawn.left + placement.offset.x, drawn.Right() + placement.offset.x,
                 startOf(placement.at.x), source.Width(), targetUnits, quarters);
    const std::vector<Taps> rows =
        AxisTaps(drawn.top + placement.offset.y, drawn.Bottom() + placement.offset.y,
                 startOf(placement.at.y), source.Height(), targetUnits, quarters);
    for (int y = drawn.top; y < drawn.Bottom(); ++y) {
        const Taps& row = rows[static_cast<std::size_t>(y - drawn.top)];
        if (row.count == 0) {
            continue;
        }
        Rgb* to = target.MutableRow(y);
        for (int x = drawn.left; x < drawn.Right(); ++x) {
            const Taps& column = columns[static_cast<std::size_t>(x - drawn.left)];
            if (column.count == 0) {
                continue;
            }
            std::uint32_t all = 0;
            std::uint32_t counted = 0;
            std::uint32_t red = 0;
            std::uint32_t green = 0;
            std::uint32_t blue = 0;
            for (int j = 0; j < row.count; ++j) {
                const Rgb* line = source.Row(row.first + j) + column.first;
                const std::uint32_t wy = row.weight[static_cast<std::size_t>(j)];
                for (int i = 0; i < column.count; ++i) {
                    const std::uint32_t w = wy * column.weight[static_cast<std::size_t>(i)];
                    const Rgb pixel = line[i];
                    all += w;
                    if (key && SameColour(pixel, *key)) {
                        continue;
                    }
                    counted += w;
                    red += w * static_cast<std::uint32_t>(RedOf(pixel));
                    green += w * static_cast<std::uint32_t>(GreenOf(pixel));
                    blue += w * static_cast<std::uint32_t>(BlueOf(pixel));
                }
            }
            if (counted * 2 <= all && key) {
                to[x] = *key | 0xFF000000u;
                continue;
            }
            const std::uint32_t half = counted / 2;
            to[x] = MakeRgb(static_cast<int>((red + half) / counted),
                            static_cast<int>((green + half) / counted),
                            static_cast<int>((blue + half) / counted));
        }
    }
}

} // namespace zimbalo
