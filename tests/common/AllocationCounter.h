#pragma once
// Counts the bytes a program holds through operator new, for tests and benchmarks that bound
// the memory of an operation. Link AllocationCounter.cpp into the program: it replaces the
// global operator new and delete of the whole program, so it belongs only in programs of its
// own. The figures are what the allocator handed out (usable sizes), which also works under
// AddressSanitizer, whose own bookkeeping is not counted.
#include <cstddef>

namespace testing_support {

class AllocationCounter {
public:
    // Bytes held now.
    static std::size_t current();
    // The most bytes held at once since the last resetPeak() (or the start).
    static std::size_t peak();
    // Starts a new peak from what is held now.
    static void resetPeak();
};

// Measures the peak a scope adds to what was held when it began.
class PeakScope {
public:
    PeakScope() : base_(AllocationCounter::current()) { AllocationCounter::resetPeak(); }
    std::size_t growth() const
    {
        const std::size_t p = AllocationCounter::peak();
        return p > base_ ? p - base_ : 0;
    }

private:
    std::size_t base_;
};

}  // namespace testing_support
