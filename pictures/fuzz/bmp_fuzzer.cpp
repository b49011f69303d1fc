#include <cstddef>
#include <cstdint>

#include "pictures/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CBmpImage image;
    if (BMP_Decode(data, size, image)) {
        // Every pixel of a decoded picture must be there.
        volatile std::uint32_t sum = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) sum = sum + image.At(x, y);
    }
    return 0;
}
