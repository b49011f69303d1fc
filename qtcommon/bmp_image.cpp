#include "qtcommon/bmp_image.h"

#include <cstring>

#include "pictures/bmp_reader.h"

namespace qtcommon {

QImage ImageFromBmp(const CBmpImage& bmp) {
    if (bmp.Empty()) return {};
    // Both hold a row as 0xFFRRGGBB words, so a row is one copy.
    QImage image(bmp.width, bmp.height, QImage::Format_RGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(bmp.width) * sizeof(std::uint32_t);
    for (int y = 0; y < bmp.height; ++y)
        std::memcpy(image.scanLine(y), bmp.pixels.data() + static_cast<std::size_t>(y) * bmp.width, rowBytes);
    return image;
}

}  // namespace qtcommon
