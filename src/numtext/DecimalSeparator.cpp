// The process-wide decimal separator shared by the three conversions.

#include "numtext/NumberText.h"

#include <atomic>

namespace zimbalo {

namespace {

// Atomic only so that a test changing it races with nobody; the program sets it
// once, to ".", before any number is converted.
std::atomic<char> separator{'.'};

} // namespace

char DecimalSeparator()
{
    return separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char newSeparator)
{
    separator.store(newSeparator, std::memory_order_relaxed);
}

} // namespace zimbalo
