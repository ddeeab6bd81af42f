#include "data/PbxPrefix.h"

#include <algorithm>

#include "common/Utf8.h"

namespace data {

namespace {

constexpr std::size_t kPrefixMax = 16;

bool unsafeInFileName(char c)
{
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

std::string pbxPrefixOf(std::string_view pbxName)
{
    const std::string_view word = pbxName.substr(0, pbxName.find_first_of(std::string_view(" \0", 2)));
    std::string prefix(common::utf8::truncate(word, kPrefixMax));
    std::replace_if(prefix.begin(), prefix.end(), unsafeInFileName, '_');
    return prefix;
}

}  // namespace data
