#include "common/Bmp.h"

#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "common/FileIo.h"
#include "common/TaggedFile.h"

namespace common {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kV5HeaderSize = 124;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
// Large enough for the largest picture taken plus its headers.
constexpr std::size_t kMaxFileSize = kMaxBmpPixels * 4 + 4096;

// Callers check that the bytes are there.
std::uint16_t u16At(std::string_view b, std::size_t at)
{
    return getLe16(b.data() + at);
}

std::uint32_t u32At(std::string_view b, std::size_t at)
{
    return getLe32(b.data() + at);
}

// One colour channel described by a bit mask: where its bits lie and how to widen them to 8.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static std::optional<Channel> from(std::uint32_t mask)
    {
        Channel c;
        c.mask = mask;
        if (mask == 0) {
            return c;
        }
        c.shift = std::countr_zero(mask);
        c.bits = std::popcount(mask);
        // The bits of a channel must be one run: 0x00FF00FF is no channel.
        if ((mask >> c.shift) != ((c.bits == 32) ? 0xFFFFFFFFu : ((1u << c.bits) - 1u))) {
            return std::nullopt;
        }
        return c;
    }

    std::uint8_t read(std::uint32_t pixel, std::uint8_t absent) const
    {
        if (mask == 0) {
            return absent;
        }
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits >= 8) {
            return static_cast<std::uint8_t>(v >> (bits - 8));
        }
        // Fewer bits: scale so that the largest value becomes 255.
        const std::uint32_t top = (1u << bits) - 1u;
        return static_cast<std::uint8_t>((v * 255u + top / 2) / top);
    }
};

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: top row first
    std::uint32_t compression = 0;
    std::array<std::uint32_t, 4> masks{};  // R, G, B, A
};

BmpResult fail(BmpProblem p)
{
    BmpResult r;
    r.problem = p;
    return r;
}

// The masks of a bit-field bitmap: inside a V2+ header, or right after a plain information
// header (three, or four with alpha bit fields).
BmpProblem readMasks(std::string_view b, std::uint32_t headerSize, Layout& l)
{
    if (l.compression == kBiRgb) {
        return BmpProblem::None;
    }
    if (l.compression != kBiBitfields && l.compression != kBiAlphaBitfields) {
        return BmpProblem::Unsupported;
    }
    const std::size_t at = kFileHeaderSize + kInfoHeaderSize;
    std::size_t count = 3;
    if (headerSize >= 56 || l.compression == kBiAlphaBitfields) {
        count = 4;
    }
    if (b.size() < at + count * 4) {
        return BmpProblem::Truncated;
    }
    for (std::size_t i = 0; i < count; ++i) {
        l.masks[i] = u32At(b, at + i * 4);
    }
    return BmpProblem::None;
}

BmpProblem readHeader(std::string_view b, Layout& l)
{
    if (b.size() < kFileHeaderSize + 4) {
        return (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') ? BmpProblem::Truncated : BmpProblem::NotBmp;
    }
    if (b[0] != 'B' || b[1] != 'M') {
        return BmpProblem::NotBmp;
    }
    const std::uint32_t headerSize = u32At(b, kFileHeaderSize);
    if (headerSize == kCoreHeaderSize) {
        // The oldest header knows at most 24 bits per pixel.
        return b.size() < kFileHeaderSize + kCoreHeaderSize ? BmpProblem::Truncated : BmpProblem::Not32Bit;
    }
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) {
        return BmpProblem::Unsupported;
    }
    if (b.size() < kFileHeaderSize + headerSize) {
        return BmpProblem::Truncated;
    }
    l.width = static_cast<std::int32_t>(u32At(b, 18));
    l.height = static_cast<std::int32_t>(u32At(b, 22));
    const std::uint16_t bitCount = u16At(b, 28);
    l.compression = u32At(b, 30);
    if (bitCount != 32) {
        return BmpProblem::Not32Bit;
    }
    const std::int64_t rows = l.height < 0 ? -l.height : l.height;
    if (l.width <= 0 || rows == 0 || l.width > kMaxBmpSide || rows > kMaxBmpSide ||
        static_cast<std::uint64_t>(l.width * rows) > kMaxBmpPixels) {
        return BmpProblem::BadSize;
    }
    return readMasks(b, headerSize, l);
}

void decodeRgb(std::string_view pixels, const Layout& l, BmpImage& img)
{
    const bool topDown = l.height < 0;
    bool anyAlpha = false;
    for (int y = 0; y < img.height; ++y) {
        const int fileRow = topDown ? y : img.height - 1 - y;
        const char* src =
            pixels.data() + static_cast<std::size_t>(fileRow) * static_cast<std::size_t>(img.width) * 4;
        std::uint8_t* dst = img.rgba.data() + img.pixelOffset(0, y);
        for (int x = 0; x < img.width; ++x, src += 4, dst += 4) {
            dst[0] = static_cast<std::uint8_t>(src[2]);
            dst[1] = static_cast<std::uint8_t>(src[1]);
            dst[2] = static_cast<std::uint8_t>(src[0]);
            dst[3] = static_cast<std::uint8_t>(src[3]);
            anyAlpha = anyAlpha || dst[3] != 0;
        }
    }
    if (!anyAlpha) {
        // Written by a program that leaves the fourth byte unused: every pixel is meant opaque.
        for (std::size_t i = 3; i < img.rgba.size(); i += 4) {
            img.rgba[i] = 0xFF;
        }
    }
}

bool decodeBitfields(std::string_view pixels, const Layout& l, BmpImage& img)
{
    std::array<Channel, 4> ch;
    std::uint32_t seen = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<Channel> c = Channel::from(l.masks[i]);
        if (!c || (seen & l.masks[i]) != 0) {
            return false;  // a broken run, or two channels sharing bits
        }
        seen |= l.masks[i];
        ch[i] = *c;
    }
    const bool topDown = l.height < 0;
    for (int y = 0; y < img.height; ++y) {
        const int fileRow = topDown ? y : img.height - 1 - y;
        const std::size_t rowAt = static_cast<std::size_t>(fileRow) * static_cast<std::size_t>(img.width) * 4;
        std::uint8_t* dst = img.rgba.data() + img.pixelOffset(0, y);
        for (int x = 0; x < img.width; ++x, dst += 4) {
            const std::uint32_t p = u32At(pixels, rowAt + static_cast<std::size_t>(x) * 4);
            dst[0] = ch[0].read(p, 0);
            dst[1] = ch[1].read(p, 0);
            dst[2] = ch[2].read(p, 0);
            dst[3] = ch[3].read(p, 0xFF);
        }
    }
    return true;
}

}  // namespace

BmpResult decodeBmp(std::string_view bytes)
{
    Layout l;
    if (const BmpProblem p = readHeader(bytes, l); p != BmpProblem::None) {
        return fail(p);
    }
    const std::uint64_t offset = u32At(bytes, 10);
    const std::uint64_t rows = static_cast<std::uint64_t>(l.height < 0 ? -l.height : l.height);
    const std::uint64_t need = static_cast<std::uint64_t>(l.width) * rows * 4;
    if (offset > bytes.size() || bytes.size() - offset < need) {
        return fail(BmpProblem::Truncated);
    }
    BmpResult r;
    r.image.width = static_cast<int>(l.width);
    r.image.height = static_cast<int>(rows);
    r.image.rgba.resize(static_cast<std::size_t>(need));
    const std::string_view pixels =
        bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(need));
    if (l.compression == kBiRgb) {
        decodeRgb(pixels, l, r.image);
    } else if (!decodeBitfields(pixels, l, r.image)) {
        return fail(BmpProblem::Unsupported);
    }
    return r;
}

BmpResult loadBmp(const std::filesystem::path& path)
{
    const ReadResult file = readFile(path, kMaxFileSize);
    switch (file.status) {
        case ReadStatus::Ok:
            return decodeBmp(file.data);
        case ReadStatus::Missing:
            return fail(BmpProblem::Missing);
        case ReadStatus::TooLarge:
            return fail(BmpProblem::BadSize);
        case ReadStatus::Error:
            break;
    }
    return fail(BmpProblem::Unreadable);
}

std::string encodeBmp(int width, int height, const std::uint8_t* rgba)
{
    const std::uint32_t pixelBytes =
        static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4;
    const std::uint32_t offset = static_cast<std::uint32_t>(kFileHeaderSize + kV5HeaderSize);
    std::string out;
    out.reserve(offset + pixelBytes);
    out += "BM";
    putLe32(out, offset + pixelBytes);
    putLe32(out, 0);
    putLe32(out, offset);
    putLe32(out, static_cast<std::uint32_t>(kV5HeaderSize));
    putLe32(out, static_cast<std::uint32_t>(width));
    putLe32(out, static_cast<std::uint32_t>(height));  // positive: bottom row first
    putLe16(out, 1);                                   // planes
    putLe16(out, 32);
    putLe32(out, kBiBitfields);
    putLe32(out, pixelBytes);
    putLe32(out, 2835);  // 72 dpi, in pixels per metre
    putLe32(out, 2835);
    putLe32(out, 0);  // colours used
    putLe32(out, 0);  // colours important
    putLe32(out, 0x00FF0000);
    putLe32(out, 0x0000FF00);
    putLe32(out, 0x000000FF);
    putLe32(out, 0xFF000000);
    putLe32(out, 0x73524742);  // 'sRGB'
    out.append(36, '\0');      // end points, unused with sRGB
    putLe32(out, 0);           // gamma red, green, blue
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 4);  // intent: perceptual (LCS_GM_IMAGES)
    putLe32(out, 0);  // profile data
    putLe32(out, 0);  // profile size
    putLe32(out, 0);  // reserved
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x, row += 4) {
            out.push_back(static_cast<char>(row[2]));
            out.push_back(static_cast<char>(row[1]));
            out.push_back(static_cast<char>(row[0]));
            out.push_back(static_cast<char>(row[3]));
        }
    }
    return out;
}

std::string_view describe(BmpProblem problem)
{
    switch (problem) {
        case BmpProblem::None:
            return "";
        case BmpProblem::Missing:
            return "brak pliku";
        case BmpProblem::Unreadable:
            return "nie można odczytać pliku";
        case BmpProblem::NotBmp:
            return "plik nie jest obrazem BMP";
        case BmpProblem::Truncated:
            return "plik jest niekompletny";
        case BmpProblem::Unsupported:
            return "nieobsługiwany rodzaj obrazu BMP";
        case BmpProblem::Not32Bit:
            return "obraz nie ma 32 bitów na piksel";
        case BmpProblem::BadSize:
            return "nieprawidłowe wymiary obrazu";
    }
    return "";
}

}  // namespace common
