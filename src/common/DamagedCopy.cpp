#include "common/DamagedCopy.h"

#include "common/FileIo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace common {

namespace {

constexpr std::string_view kMarker = ".damaged-";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string stamp(const CallTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04u%02u%02u-%02u%02u%02u", static_cast<unsigned>(t.year) % 10000u,
                  static_cast<unsigned>(t.month) % 100u, static_cast<unsigned>(t.day) % 100u,
                  static_cast<unsigned>(t.hour) % 100u, static_cast<unsigned>(t.minute) % 100u,
                  static_cast<unsigned>(t.second) % 100u);
    return text;
}

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<prefix>YYYYMMDD-HHMMSS", optionally followed by "-N" for a second copy in the same second.
bool isCopyName(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix) || name.size() < prefix.size() + kStampLength) {
        return false;
    }
    const std::string_view s = name.substr(prefix.size());
    if (!allDigits(s.substr(0, 8)) || s[8] != '-' || !allDigits(s.substr(9, 6))) {
        return false;
    }
    const std::string_view rest = s.substr(kStampLength);
    return rest.empty() || (rest[0] == '-' && allDigits(rest.substr(1)));
}

// Compares two files in blocks, so that a large file never has to be held whole.
bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec1;
    std::error_code ec2;
    const auto sizeA = std::filesystem::file_size(a, ec1);
    const auto sizeB = std::filesystem::file_size(b, ec2);
    if (ec1 || ec2 || sizeA != sizeB) {
        return false;
    }
    std::ifstream inA(a, std::ios::binary);
    std::ifstream inB(b, std::ios::binary);
    std::array<char, 65536> blockA;
    std::array<char, 65536> blockB;
    while (inA && inB) {
        inA.read(blockA.data(), blockA.size());
        inB.read(blockB.data(), blockB.size());
        if (inA.gcount() != inB.gcount() ||
            !std::equal(blockA.begin(), blockA.begin() + inA.gcount(), blockB.begin())) {
            return false;
        }
    }
    return inA.eof() && inB.eof();
}

// The first free name for a copy made at `now`.
std::filesystem::path freeName(const std::filesystem::path& file, const CallTime& now)
{
    const std::filesystem::path base =
        folderOf(file) / (file.filename().string() + std::string(kMarker) + stamp(now));
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// Through the atomic writer, so that the copy is owner-only the same way everywhere (mode
// 0600, or on Windows an access list of the user alone): a configuration holds a password.
bool copyOwnerOnly(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const ReadResult bytes = readFile(from);
    return bytes.ok() && writeFileAtomic(to, bytes.data, FileMode::Private);
}

void prune(const std::filesystem::path& file, std::size_t keep)
{
    std::vector<std::filesystem::path> copies = damagedCopiesOf(file);
    std::error_code ec;
    for (std::size_t i = 0; i + keep < copies.size(); ++i) {
        std::filesystem::remove(copies[i], ec);
    }
}

}  // namespace

std::vector<std::filesystem::path> damagedCopiesOf(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + std::string(kMarker);
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(file), ec)) {
        if (isCopyName(entry.path().filename().string(), prefix)) {
            copies.push_back(entry.path());
        }
    }
    // The stamp sorts by time; copies of the same second by their number ("-2" after none).
    const auto order = [&](const std::filesystem::path& p) {
        const std::string name = p.filename().string();
        const std::string_view rest = std::string_view(name).substr(prefix.size() + kStampLength);
        return std::pair(name.substr(prefix.size(), kStampLength),
                         rest.empty() ? 1ul : std::stoul(std::string(rest.substr(1, 9))));
    };
    std::sort(copies.begin(), copies.end(),
              [&](const auto& a, const auto& b) { return order(a) < order(b); });
    return copies;
}

DamagedCopy keepDamagedCopy(const std::filesystem::path& file, const CallTime& now, std::size_t keep)
{
    DamagedCopy result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return result;
    }
    for (const std::filesystem::path& existing : damagedCopiesOf(file)) {
        if (sameContent(file, existing)) {
            result.status = CopyStatus::AlreadyKept;
            result.copy = existing;
            return result;
        }
    }
    const std::filesystem::path target = freeName(file, now);
    if (!copyOwnerOnly(file, target)) {
        return result;
    }
    result.status = CopyStatus::Made;
    result.copy = target;
    prune(file, keep < 1 ? 1 : keep);
    return result;
}

}  // namespace common
