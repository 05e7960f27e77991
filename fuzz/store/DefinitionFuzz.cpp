// Arbitrary bytes as a window definition holding a store, then every item opened:
// each step gives a value or one of our exceptions, never a crash, a hang or room
// taken on a length field's word. The first byte chooses whether the bytes are a
// whole definition or the properties of a store entry (so that most inputs reach
// the store).

#include "FuzzLimits.h"

#include "store/Store.h"
#include "toolkit/Reader.h"

#include <cstdint>
#include <vector>

namespace {

using namespace zimbalo;

void OpenEveryItem(TComponent& root)
{
    for (std::int32_t i = 0; i < root.ComponentCount(); ++i) {
        auto* store = dynamic_cast<TDane*>(root.Components(i));
        if (store == nullptr) {
            continue;
        }
        (void)store->Ratio();
        for (std::int32_t j = 0; j < store->StoredItems()->Count(); ++j) {
            TDaneItem* item = store->ItemByIndex(j);
            (void)item->Ratio();
            try {
                item->GetStream();
            } catch (const Exception&) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (RegisterDaneClasses(), true);
    (void)registered;
    if (size == 0) {
        return 0;
    }
    std::vector<std::uint8_t> definition;
    if (data[0] & 1) {
        // "TPF0", a window TW named W holding store G, then the fuzz bytes.
        const std::uint8_t prefix[] = {'T', 'P', 'F', '0', 2,   'T', 'W', 1, 'W',
                                       0,   5,   'T', 'D', 'a', 'n', 'e', 1, 'G'};
        definition.assign(std::begin(prefix), std::end(prefix));
    }
    definition.insert(definition.end(), data + 1, data + size);

    bench::ResetPeak();
    {
        TComponent root(nullptr);
        TMemoryStream stream(definition);
        ReadOptions options;
        options.keepUnboundHandlers = true;
        try {
            ReadComponent(stream, root, options);
            OpenEveryItem(root);
        } catch (const Exception&) {
        }
    }
    fuzz::CheckPeak(size);
    return 0;
}
