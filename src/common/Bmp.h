#pragma once
// Windows bitmaps with 32 bits per pixel, the format of the face's pictures. The reader treats
// every file as hostile: it checks each size, offset and mask against the bytes it was given
// and never reads outside them. Pixels come out as straight (not premultiplied) RGBA, top row
// first, whatever the file's row order.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A

    std::size_t pixelOffset(int x, int y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               4;
    }
};

enum class BmpProblem {
    None,
    Missing,      // no such file
    Unreadable,   // not a regular file, or reading failed
    NotBmp,       // does not start like a bitmap
    Truncated,    // the headers or the pixels run past the end of the file
    Unsupported,  // a header, compression or mask layout the reader does not take
    Not32Bit,     // a bitmap, but not 32 bits per pixel
    BadSize,      // zero, negative or absurdly large dimensions
};

struct BmpResult {
    BmpProblem problem = BmpProblem::None;
    BmpImage image;
    bool ok() const { return problem == BmpProblem::None; }
};

// The largest picture taken: far above any face picture, small enough that the pixel buffer
// can always be allocated.
inline constexpr int kMaxBmpSide = 8192;
inline constexpr std::uint64_t kMaxBmpPixels = 16u * 1024u * 1024u;

// Decodes the bytes of a file. Takes the information header and its V2..V5 extensions,
// uncompressed pixels (the fourth byte is alpha; a picture whose alpha bytes are all zero
// was written without alpha and is opaque) and bit-field masks (an absent alpha mask means
// opaque).
BmpResult decodeBmp(std::string_view bytes);
// Reads and decodes a file.
BmpResult loadBmp(const std::filesystem::path& path);

// The file bytes of a 32-bit bitmap with a V5 header, bit-field masks for all four channels
// and straight alpha, bottom row first. `rgba` must hold width * height * 4 bytes.
std::string encodeBmp(int width, int height, const std::uint8_t* rgba);

// A short Polish description of a problem, for the message that names the file.
std::string_view describe(BmpProblem problem);

}  // namespace common
