#pragma once
// A reply, event or error of XCB's, freed when it goes.

#include <cstdlib>
#include <memory>

namespace zimbalo {

struct FreeXcb {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeXcb>;

} // namespace zimbalo
