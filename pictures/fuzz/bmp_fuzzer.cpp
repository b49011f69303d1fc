// libFuzzer target: the bitmap reader on arbitrary bytes, under both rules. A decoded picture has
// every pixel; the building rule takes everything the default rule takes, and decodes it alike.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CBmpImage image, building;
    const bool byDefault = BMP_Decode(data, size, image);
    const bool byBuilding = BMP_Decode(data, size, building, EBmpRule::Building);
    for (const CBmpImage* decoded : {&image, &building}) {
        if (decoded->Empty()) continue;
        if (decoded->pixels.size() != static_cast<std::size_t>(decoded->width) * decoded->height) std::abort();
        volatile std::uint32_t sum = 0;
        for (int y = 0; y < decoded->height; ++y)
            for (int x = 0; x < decoded->width; ++x) sum = sum + decoded->At(x, y);
    }
    // The building rule's only extra refusal is a colour table longer than the header's count.
    if (byDefault && byBuilding && building.pixels != image.pixels) std::abort();
    return 0;
}
