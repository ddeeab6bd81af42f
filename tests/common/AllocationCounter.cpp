#include "common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

#ifdef _WIN32
#define ROVIZOV_USABLE_SIZE _msize
#else
#define ROVIZOV_USABLE_SIZE malloc_usable_size
#endif

namespace {

std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};

void* allocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        return nullptr;
    }
    const std::size_t usable = ROVIZOV_USABLE_SIZE(p);
    const std::size_t now = g_current.fetch_add(usable) + usable;
    std::size_t seen = g_peak.load();
    while (now > seen && !g_peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void release(void* p)
{
    if (p != nullptr) {
        g_current.fetch_sub(ROVIZOV_USABLE_SIZE(p));
        std::free(p);
    }
}

}  // namespace

namespace testing_support {

std::size_t AllocationCounter::current()
{
    return g_current.load();
}

std::size_t AllocationCounter::peak()
{
    return g_peak.load();
}

void AllocationCounter::resetPeak()
{
    g_peak.store(g_current.load());
}

}  // namespace testing_support

// The replaced global forms. Over-aligned allocations keep the library's own pair, which
// nothing measured here uses.
void* operator new(std::size_t size)
{
    if (void* p = allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void operator delete(void* p) noexcept
{
    release(p);
}

void operator delete[](void* p) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
