#include "pictures/bmp_reader.h"

#include <cstring>
#include <string>

#include "maker/file.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;

std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Rgb(const unsigned char* bgr) {
    return 0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 |
           static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0];
}

bool Decode(const unsigned char* data, std::size_t size, CBmpImage& image) {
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
    if (planes != 1 || compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    // A negative height is a picture stored from the top row down.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return false;
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width > kBmpMaxSide || height > kBmpMaxSide) return false;
    if (static_cast<std::int64_t>(width) * height > kBmpMaxPixels) return false;

    // Colour table: whole 4-byte entries between the headers and the pixel rows.
    const std::size_t tableStart = kFileHeaderBytes + kInfoHeaderBytes;
    if (offBits < tableStart || offBits > size || (offBits - tableStart) % 4 != 0) return false;
    std::uint32_t entries = 0;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        if (coloursUsed > most) return false;
        entries = coloursUsed == 0 ? most : coloursUsed;
    } else if (coloursUsed > 256) {
        return false;
    }
    if (tableStart + static_cast<std::size_t>(entries) * 4 > offBits) return false;

    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (stride * static_cast<std::size_t>(height) > size - offBits) return false;

    std::vector<std::uint32_t> palette(entries);
    for (std::uint32_t i = 0; i < entries; ++i) palette[i] = Rgb(data + tableStart + 4 * i);

    image.width = width;
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (std::int64_t row = 0; row < height; ++row) {
        const std::int64_t y = topDown ? row : height - 1 - row;
        const unsigned char* src = data + offBits + stride * static_cast<std::size_t>(row);
        std::uint32_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            if (bits == 24) {
                dst[x] = Rgb(src + 3 * static_cast<std::size_t>(x));
                continue;
            }
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
            const std::uint32_t index = (src[bit / 8] >> shift) & ((1u << bits) - 1);
            // A colour table shorter than the depth allows: the missing colours draw black.
            dst[x] = index < entries ? palette[index] : 0xFF000000u;
        }
    }
    return true;
}

bool EndsWithBmp(std::string_view path) {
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

bool BMP_Decode(const unsigned char* data, std::size_t size, CBmpImage& image, EBmpRule /*rule*/) {
    image.Clear();
    if (Decode(data, size, image)) return true;
    image.Clear();
    return false;
}

bool BMP_LoadFile(std::string_view path, CBmpImage& image, EBmpRule rule) {
    image.Clear();
    if (!EndsWithBmp(path) || !FILE_FileExists(path)) return false;
    CFile file;
    if (FILE_Open(file, std::string(path), 0, 0) != 0 || GEN_GetRetCode() != 0) return false;
    const std::size_t size = file.Remaining();
    if (size > kBmpMaxFileBytes) return false;
    std::vector<unsigned char> bytes(size);
    const bool read = size > 0 && FILE_Read(file, bytes.data(), size, 0) == 0;
    FILE_Close(file);
    return read && BMP_Decode(bytes.data(), bytes.size(), image, rule);
}
