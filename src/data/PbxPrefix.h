#pragma once
#include <string>
#include <string_view>

namespace data {

// The part of an exchange name that the per-exchange files put in front of their base names:
// up to the first blank (or zero byte), at most 16 characters. The name comes from the
// network or from a file, so characters no file name may hold (/ \ : * ? " < > |, controls)
// become '_' and the file can never land outside its folder.
std::string pbxPrefixOf(std::string_view pbxName);

}  // namespace data
