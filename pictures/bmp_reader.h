#pragma once
// The one reader of Windows bitmap files ("*.BMP") of the programs: map images of the location
// picker and the pictures of the dialogs. Qt-free, so the reader is fuzzed and tested without a
// display; the desktop turns the plain pixels into its own image type.
//
// Accepted, and nothing else: a 14-byte file header starting "BM"; a 40-byte information header;
// one plane; 1, 4, 8 or 24 bits per pixel; compression 0 (no bit-field masks, no run lengths); a
// colour table of whole 4-byte entries between the headers and the pixel rows; every pixel row
// inside the bytes present. Anything else leaves the picture empty.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A decoded picture: rows from the top, each pixel 0xFFRRGGBB.
struct CBmpImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool Empty() const { return pixels.empty(); }
    void Clear() {
        width = height = 0;
        pixels.clear();
    }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Largest picture accepted: a side of at most 8192 pixels, at most this many pixels and file bytes;
// far above any picture shipped, and low enough that a forged header cannot make the reader
// allocate without bound.
constexpr std::int32_t kBmpMaxSide = 8192;
constexpr std::int64_t kBmpMaxPixels = 32 * 1024 * 1024;
constexpr std::size_t kBmpMaxFileBytes = 64 * 1024 * 1024;

// Which files a caller takes. Default: the rule above. Building (the building pictures of the air
// handling dialog, which a user may replace with pictures of his own): also 8-bit run-length
// encoding (compression 1, rows from the bottom: encoded runs, absolute runs padded to 16 bits, end
// of line, delta, end of bitmap; pixels the stream does not reach take colour 0; a run or delta
// leaving the picture, or a stream ending before its end-of-bitmap mark, refuses the file), and a
// colour table of exactly the header's count when that count is not 0.
enum class EBmpRule { Default, Building };

// Decodes `size` bytes at `data` into `image`. On any deviation returns false and leaves `image`
// empty (a picture shown before is released, not kept).
bool BMP_Decode(const unsigned char* data, std::size_t size, CBmpImage& image,
                EBmpRule rule = EBmpRule::Default);

// Reads the file at `path` (either separator form, resolved as FILE_HostPath does). The name must
// end in ".BMP" in any letter case and the file must exist; false (and `image` empty) otherwise.
bool BMP_LoadFile(std::string_view path, CBmpImage& image, EBmpRule rule = EBmpRule::Default);
