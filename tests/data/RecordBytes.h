#pragma once
// Builds the bytes of a record file by hand, for golden and malformed-file tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string le32(std::uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}

// A bare tag 0: the start of a record.
inline std::string rec()
{
    return le32(0);
}

inline std::string fld(std::uint32_t tag, std::string_view value)
{
    return le32(tag) + le32(static_cast<std::uint32_t>(value.size())) + std::string(value);
}

inline std::string fld32(std::uint32_t tag, std::uint32_t value)
{
    return fld(tag, le32(value));
}

// `unit` as many times as fits in `size` bytes: hostile files of endless empty records.
inline std::string repeated(std::string_view unit, std::size_t size)
{
    std::string out;
    out.reserve(size);
    while (out.size() + unit.size() <= size) {
        out += unit;
    }
    return out;
}

}  // namespace testing_support
