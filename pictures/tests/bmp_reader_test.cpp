#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "pictures/bmp_reader.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A bitmap as a writer of the format lays it out: headers, `entries` colour table entries
// (entry i = grey i*16 with blue i), rows bottom-up padded to 4 bytes; `pixel(x, y)` is the
// colour index (indexed pictures) or 0xRRGGBB (24 bits) of the pixel at row y from the top.
Bytes MakeBmp(int w, int h, int bits, int entries,
              const std::function<std::uint32_t(int, int)>& pixel) {
    const std::size_t stride = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
    const std::size_t off = 54 + 4 * static_cast<std::size_t>(entries);
    Bytes b(off + stride * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(off));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(w));
    Put32(b, 22, static_cast<std::uint32_t>(h));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bits));
    Put32(b, 46, static_cast<std::uint32_t>(bits <= 8 && entries == (1 << bits) ? 0 : entries));
    for (int i = 0; i < entries; ++i) {
        b[54 + 4 * i] = static_cast<unsigned char>(i);           // blue
        b[54 + 4 * i + 1] = static_cast<unsigned char>(i * 16);  // green
        b[54 + 4 * i + 2] = static_cast<unsigned char>(i * 16);  // red
    }
    for (int y = 0; y < h; ++y) {
        unsigned char* row = b.data() + off + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = pixel(x, y);
            if (bits == 24) {
                row[3 * x] = v & 0xFF;
                row[3 * x + 1] = (v >> 8) & 0xFF;
                row[3 * x + 2] = (v >> 16) & 0xFF;
            } else {
                const int bit = x * bits;
                row[bit / 8] |= static_cast<unsigned char>(v << (8 - bits - bit % 8));
            }
        }
    }
    return b;
}

std::uint32_t Grey(int i) {
    return 0xFF000000u | static_cast<std::uint32_t>(i * 16 & 0xFF) << 16 |
           static_cast<std::uint32_t>(i * 16 & 0xFF) << 8 | static_cast<std::uint32_t>(i);
}

TEST(BmpReader, DecodesEveryAcceptedDepthWithPaddedRowsFromTheTop) {
    struct Case {
        int bits, entries, w, h;
    };
    // Widths chosen so that rows need padding and pixels straddle bytes.
    for (Case c : {Case{1, 2, 13, 3}, Case{4, 16, 7, 4}, Case{8, 256, 5, 3}, Case{8, 3, 6, 2},
                   Case{24, 0, 3, 5}}) {
        SCOPED_TRACE(c.bits);
        const int colours = c.bits == 24 ? 0 : c.entries;
        auto pixel = [&](int x, int y) -> std::uint32_t {
            return c.bits == 24 ? static_cast<std::uint32_t>(x * 0x010203 + y * 0x300000)
                                : (x + 2 * y) % colours;
        };
        Bytes b = MakeBmp(c.w, c.h, c.bits, c.entries, pixel);
        CBmpImage img;
        ASSERT_TRUE(BMP_Decode(b.data(), b.size(), img));
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const std::uint32_t want =
                    c.bits == 24 ? 0xFF000000u | pixel(x, y) : Grey(static_cast<int>(pixel(x, y)));
                ASSERT_EQ(img.At(x, y), want) << x << "," << y;
            }
    }
}

TEST(BmpReader, NegativeHeightIsStoredFromTheTop) {
    Bytes b = MakeBmp(2, 2, 24, 0, [](int, int y) { return y == 0 ? 0xFF0000u : 0x0000FFu; });
    // Swap the two rows and flip the sign of the height.
    std::vector<unsigned char> row0(b.begin() + 54, b.begin() + 62);
    std::copy(b.begin() + 62, b.begin() + 70, b.begin() + 54);
    std::copy(row0.begin(), row0.end(), b.begin() + 62);
    Put32(b, 22, static_cast<std::uint32_t>(-2));
    CBmpImage img;
    ASSERT_TRUE(BMP_Decode(b.data(), b.size(), img));
    EXPECT_EQ(img.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.At(1, 1), 0xFF0000FFu);
}

TEST(BmpReader, AnyDeviationLeavesThePictureEmpty) {
    const Bytes good =
        MakeBmp(9, 4, 8, 4, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 4); });
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    const std::vector<Case> cases = {
        {"magic", [](Bytes& b) { b[1] = 'A'; }},
        {"core header", [](Bytes& b) { Put32(b, 14, 12); }},
        {"version 4 header", [](Bytes& b) { Put32(b, 14, 108); }},
        {"two planes", [](Bytes& b) { Put16(b, 26, 2); }},
        {"16 bits", [](Bytes& b) { Put16(b, 28, 16); }},
        {"32 bits", [](Bytes& b) { Put16(b, 28, 32); }},
        {"2 bits", [](Bytes& b) { Put16(b, 28, 2); }},
        {"run lengths", [](Bytes& b) { Put32(b, 30, 1); }},
        {"bit-field masks", [](Bytes& b) { Put32(b, 30, 3); }},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { Put32(b, 18, static_cast<std::uint32_t>(-9)); }},
        {"zero height", [](Bytes& b) { Put32(b, 22, 0); }},
        {"smallest height", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
        {"height past the bytes", [](Bytes& b) { Put32(b, 22, 5); }},
        {"width past the bytes", [](Bytes& b) { Put32(b, 18, 13); }},
        {"huge size",
         [](Bytes& b) {
             Put32(b, 18, 0x7FFFFFFF);
             Put32(b, 22, 0x7FFFFFFF);
         }},
        {"more colours than the depth has", [](Bytes& b) { Put32(b, 46, 257); }},
        {"table longer than the room", [](Bytes& b) { Put32(b, 46, 5); }},
        {"table of part entries", [](Bytes& b) { Put32(b, 10, 54 + 4 * 4 - 2); }},
        {"rows inside the headers", [](Bytes& b) { Put32(b, 10, 40); }},
        {"rows after the end", [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.spoil(b);
        CBmpImage img;
        img.width = 1;
        img.height = 1;
        img.pixels = {1};
        EXPECT_FALSE(BMP_Decode(b.data(), b.size(), img)) << c.what;
        EXPECT_TRUE(img.Empty()) << c.what;
        EXPECT_EQ(img.width, 0) << c.what;
    }
    CBmpImage img;
    EXPECT_TRUE(BMP_Decode(good.data(), good.size(), img));
    // An index past a short colour table is not a fault of the file's layout: it draws black.
    Bytes outside = good;
    outside[54 + 16] = 7;
    ASSERT_TRUE(BMP_Decode(outside.data(), outside.size(), img));
    EXPECT_EQ(img.At(0, img.height - 1) & 0xFFFFFFu, 0u);
}

// A side of 8192 pixels is the most, even when every row is in the file.
TEST(BmpReader, SidesUpTo8192) {
    const auto grey = [](int, int) { return 1u; };
    for (const auto& [w, h, ok] : {std::tuple{8192, 1, true}, std::tuple{8193, 1, false},
                                   std::tuple{1, 8192, true}, std::tuple{1, 8193, false}}) {
        const Bytes b = MakeBmp(w, h, 8, 2, grey);
        CBmpImage img;
        EXPECT_EQ(BMP_Decode(b.data(), b.size(), img), ok) << w << " x " << h;
    }
}

TEST(BmpReader, EveryCutFileIsRefused) {
    const Bytes good =
        MakeBmp(5, 3, 4, 16, [](int x, int y) { return static_cast<std::uint32_t>(x * y % 16); });
    for (std::size_t n = 0; n < good.size(); ++n) {
        // A copy of exactly n bytes, so that a read past them is seen by the sanitizers.
        std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        CBmpImage img;
        EXPECT_FALSE(BMP_Decode(cut.data(), cut.size(), img)) << n;
    }
    CBmpImage img;
    EXPECT_FALSE(BMP_Decode(nullptr, 0, img));
}

TEST(BmpReader, LoadsOnlyExistingBmpFilesByName) {
    const Bytes good = MakeBmp(3, 2, 24, 0, [](int, int) { return 0x123456u; });
    for (const char* name : {"map.bmp", "MAP2.BMP", "notes.txt", "map.bmpx"}) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()),
                   static_cast<std::streamsize>(good.size()));
    }
    CBmpImage img;
    EXPECT_TRUE(BMP_LoadFile("map.bmp", img));
    EXPECT_EQ(img.At(2, 1), 0xFF123456u);
    EXPECT_TRUE(BMP_LoadFile("map2.bmp", img)) << "letter case of the stored name is ignored";
    EXPECT_FALSE(BMP_LoadFile("notes.txt", img));
    EXPECT_TRUE(img.Empty()) << "a failed load releases the previous picture";
    EXPECT_FALSE(BMP_LoadFile("map.bmpx", img));
    EXPECT_FALSE(BMP_LoadFile("missing.BMP", img));
    std::ofstream("empty.bmp", std::ios::binary);
    EXPECT_FALSE(BMP_LoadFile("empty.bmp", img));
}

}  // namespace
