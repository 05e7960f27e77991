/*
 * Replaces the program's operator new and delete, so that the bytes held through them can be
 * counted. The new forms all end in Take, which writes the size in front of the block and adds it
 * to the count. The delete forms all end in Give, which reads that size back and subtracts it.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace zimbalo::bench {
namespace {

// One thread uses the store; plain counters suffice.
std::size_t live = 0;
std::size_t peak = 0;

// Each block starts with its size, kept in a header as aligned as malloc's.
constexpr std::size_t Header = alignof(std::max_align_t);

void* Take(std::size_t size) noexcept
{
    // Only `size` is counted, not the header. A request for 0 bytes still allocates the header, so
    // it too gets an address of its own.
    auto* block = static_cast<unsigned char*>(std::malloc(size + Header));
    if (block == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    live += size;
    if (live > peak) {
        peak = live;
    }
    return block + Header;
}

void Give(void* address) noexcept
{
    if (address == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(address) - Header;
    // The size must be read before the block is freed.
    live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

// The throwing forms of operator new may not return null, so a failed Take becomes an exception
// here.
void* TakeOrThrow(std::size_t size)
{
    void* address = Take(size);
    if (address == nullptr) {
        throw std::bad_alloc();
    }
    return address;
}

} // namespace

std::size_t LiveBytes()
{
    return live;
}

std::size_t PeakBytes()
{
    return peak;
}

void ResetPeak()
{
    // With 100 bytes live, taking 40 more and freeing them leaves a peak of 140, so a caller
    // subtracts the earlier LiveBytes() to get 40.
    peak = live;
}

} // namespace zimbalo::bench

void* operator new(std::size_t size)
{
    return zimbalo::bench::TakeOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return zimbalo::bench::TakeOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return zimbalo::bench::Take(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return zimbalo::bench::Take(size);
}

void operator delete(void* address) noexcept
{
    zimbalo::bench::Give(address);
}

void operator delete[](void* address) noexcept
{
    zimbalo::bench::Give(address);
}

// The size passed in is not needed: the header holds it.
void operator delete(void* address, std::size_t) noexcept
{
    zimbalo::bench::Give(address);
}

void operator delete[](void* address, std::size_t) noexcept
{
    zimbalo::bench::Give(address);
}

void operator delete(void* address, const std::nothrow_t&) noexcept
{
    zimbalo::bench::Give(address);
}

void operator delete[](void* address, const std::nothrow_t&) noexcept
{
    zimbalo::bench::Give(address);
}
