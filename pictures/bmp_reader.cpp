/*
 * Decodes Windows bitmap bytes into a CBmpImage whose rows run from the top and whose pixels are
 * 0xFFRRGGBB. The bytes come either from memory or from a named file. BMP_LoadFile checks the
 * name, reads the whole file and passes the bytes to BMP_Decode. BMP_Decode clears the picture,
 * runs Decode, and clears it again on refusal. Decode checks the headers and the colour table
 * against the chosen rule. It then unpacks uncompressed rows directly, or, under the building
 * rule, runs DecodeRle8 into an index buffer and flips that buffer to top-down order.
 */
#include "pictures/bmp_reader.h"

#include <cstring>
#include <string>

#include "maker/file.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;

// Reads a little-endian value; the caller must guarantee four readable bytes at p.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Table entries and 24-bit pixels store blue, green, red in that order, so bytes 10 20 30 give
// 0xFF302010.
std::uint32_t Rgb(const unsigned char* bgr) {
    return 0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 |
           static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0];
}

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;

// 8-bit run-length pixels from `src` (up to `end`) into `indexes` (rows from the bottom). Pixels
// the stream does not reach keep index 0. A run or delta that leaves the picture, a pixel past its
// last row, or a stream that ends before its end-of-bitmap mark refuses the picture.
bool DecodeRle8(const unsigned char* src, const unsigned char* end, std::int32_t width, std::int64_t height,
                std::vector<std::uint8_t>& indexes) {
    // Row 0 is the bottom row, the order the stream uses; Decode flips rows afterwards.
    std::int64_t x = 0, row = 0;
    // put has no bounds check of its own: each call site first checks row < height and x + count
    // <= width.
    auto put = [&](std::uint8_t index) {
        indexes[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = index;
        ++x;
    };
    while (end - src >= 2) {
        const unsigned count = src[0], value = src[1];
        src += 2;
        if (count > 0) {  // an encoded run
            // With width 4, a run of 5 from x 0 is refused; a run reaching exactly the width is
            // allowed and leaves x == width.
            if (row >= height || x + count > width) return false;
            for (unsigned i = 0; i < count; ++i) put(static_cast<std::uint8_t>(value));
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            // row may reach height (the line after the top one) as a last end of line before the
            // end mark; any pixel written there is refused by the row checks.
            if (++row > height) return false;
            break;
        case 1:  // end of bitmap
            return true;
        case 2:  // delta: right and up
            if (end - src < 2) return false;
            x += src[0];
            row += src[1];
            src += 2;
            // x may end equal to width, as after a full run, but row must stay inside the picture.
            if (x > width || row >= height) return false;
            break;
        default: {  // an absolute run of `value` indexes, padded to a whole 16-bit word
            // Rounds up to even: 3 indexes take 4 bytes, 4 take 4.
            const std::size_t padded = (value + 1u) & ~1u;
            // The padding byte must be present even after the last index, before anything is read.
            if (static_cast<std::size_t>(end - src) < padded) return false;
            if (row >= height || x + value > width) return false;
            for (unsigned i = 0; i < value; ++i) put(src[i]);
            src += padded;
        }
        }
    }
    return false;  // no end-of-bitmap mark before the bytes ran out
}

bool Decode(const unsigned char* data, std::size_t size, CBmpImage& image, EBmpRule rule) {
    // Both headers must be present before any field is read at its fixed offset.
    if (data == nullptr || size < kFileHeaderBytes + kInfoHeaderBytes) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t offBits = U32(data + 10);
    const unsigned char* info = data + kFileHeaderBytes;
    if (U32(info) != kInfoHeaderBytes) return false;
    const std::int32_t width = static_cast<std::int32_t>(U32(info + 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(U32(info + 8));
    const std::uint16_t planes = U16(info + 12);
    const std::uint16_t bits = U16(info + 14);
    const std::uint32_t compression = U32(info + 16);
    const std::uint32_t coloursUsed = U32(info + 32);
    const bool building = rule == EBmpRule::Building;
    // Compression 1 is recognised only under the building rule; under the default rule it falls to
    // the refusal below.
    const bool rle8 = building && compression == kCompressionRle8;
    if (planes != 1 || (compression != kCompressionNone && !rle8)) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    if (rle8 && bits != 8) return false;
    // A negative height is a picture stored from the top row down (never run-length encoded).
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return false;
    const bool topDown = rawHeight < 0;
    if (rle8 && topDown) return false;
    // INT32_MIN was refused above, so the negation fits; height stays 64-bit so width * height
    // cannot overflow.
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width > kBmpMaxSide || height > kBmpMaxSide) return false;
    // 8192 x 4096 is exactly kBmpMaxPixels and passes, while 8192 x 8192 does not.
    if (static_cast<std::int64_t>(width) * height > kBmpMaxPixels) return false;

    // Colour table: whole 4-byte entries between the headers and the pixel rows.
    const std::size_t tableStart = kFileHeaderBytes + kInfoHeaderBytes;
    // The subtraction cannot wrap once offBits >= tableStart; for example, offBits 70 leaves 16
    // bytes, four entries.
    if (offBits < tableStart || offBits > size || (offBits - tableStart) % 4 != 0) return false;
    std::uint32_t entries = 0;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        if (coloursUsed > most) return false;
        // Count 0 means the full table for the depth: 2, 16 or 256 entries; 24-bit pictures keep
        // entries 0 and ignore any table.
        entries = coloursUsed == 0 ? most : coloursUsed;
    } else if (coloursUsed > 256) {
        return false;
    }
    // A table implied by the depth (256 entries at 8 bits ends at byte 1078) must fit before the
    // rows; extra bytes after it are allowed here.
    if (tableStart + static_cast<std::size_t>(entries) * 4 > offBits) return false;
    // The building rule takes a stated count at its word: the table holds exactly that many.
    if (building && coloursUsed != 0 && tableStart + static_cast<std::size_t>(coloursUsed) * 4 != offBits)
        return false;

    std::vector<std::uint32_t> palette(entries);
    for (std::uint32_t i = 0; i < entries; ++i) palette[i] = Rgb(data + tableStart + 4 * i);
    auto colour = [&](std::uint32_t index) {
        // A colour table shorter than the depth allows: the missing colours draw black.
        return index < entries ? palette[index] : 0xFF000000u;
    };

    // Unreached indexes stay 0 and draw table entry 0; buffer row r lands at picture row
    // height-1-r.
    if (rle8) {
        std::vector<std::uint8_t> indexes(static_cast<std::size_t>(width) * height, 0);
        if (!DecodeRle8(data + offBits, data + size, width, height, indexes)) return false;
        image.width = width;
        image.height = static_cast<int>(height);
        image.pixels.assign(indexes.size(), 0);
        for (std::int64_t row = 0; row < height; ++row) {
            const std::size_t from = static_cast<std::size_t>(row) * width;
            const std::size_t to = static_cast<std::size_t>(height - 1 - row) * width;
            for (std::int32_t x = 0; x < width; ++x) image.pixels[to + x] = colour(indexes[from + x]);
        }
        return true;
    }

    // Rows are padded to multiples of 4 bytes: width 13 at 1 bit gives (13+31)/32*4 = 4 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // size - offBits cannot wrap because offBits <= size was checked; every row must be present.
    if (stride * static_cast<std::size_t>(height) > size - offBits) return false;

    image.width = width;
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (std::int64_t row = 0; row < height; ++row) {
        // A bottom-up file stores the last picture row first.
        const std::int64_t y = topDown ? row : height - 1 - row;
        const unsigned char* src = data + offBits + stride * static_cast<std::size_t>(row);
        std::uint32_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            if (bits == 24) {
                dst[x] = Rgb(src + 3 * static_cast<std::size_t>(x));
                continue;
            }
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            // Pixels are packed from the most significant bit: at 4 bits, x 3 starts at bit 12, so
            // the shift is 8-4-4 = 0, the low nibble of byte 1.
            const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
            dst[x] = colour((src[bit / 8] >> shift) & ((1u << bits) - 1));
        }
    }
    return true;
}

bool EndsWithBmp(std::string_view path) {
    // Compares the last four characters with ASCII-only lower-casing, so x.Bmp passes and map.bmpx
    // does not.
    if (path.size() < 4) return false;
    std::string_view ext = path.substr(path.size() - 4);
    static const char kExt[] = ".bmp";
    for (int i = 0; i < 4; ++i) {
        char c = ext[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kExt[i]) return false;
    }
    return true;
}

}  // namespace

bool BMP_Decode(const unsigned char* data, std::size_t size, CBmpImage& image, EBmpRule rule) {
    // Clearing both before and after Decode leaves image empty on refusal, wherever Decode
    // stopped.
    image.Clear();
    if (Decode(data, size, image, rule)) return true;
    image.Clear();
    return false;
}

bool BMP_LoadFile(std::string_view path, CBmpImage& image, EBmpRule rule) {
    image.Clear();
    if (!EndsWithBmp(path) || !FILE_FileExists(path)) return false;
    CFile file;
    // A non-zero result or a non-zero GEN_GetRetCode both count as a failed open.
    if (FILE_Open(file, std::string(path), 0, 0) != 0 || GEN_GetRetCode() != 0) return false;
    const std::size_t size = file.Remaining();
    // Oversized files are refused before a buffer of their size is allocated.
    if (size > kBmpMaxFileBytes) return false;
    std::vector<unsigned char> bytes(size);
    // An empty file is refused without a read.
    const bool read = size > 0 && FILE_Read(file, bytes.data(), size, 0) == 0;
    FILE_Close(file);
    // The file is already closed here, whether or not the read succeeded.
    return read && BMP_Decode(bytes.data(), bytes.size(), image, rule);
}
