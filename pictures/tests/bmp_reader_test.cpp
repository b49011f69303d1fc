/*
 * Exercises the bitmap reader on files built in memory. MakeBmp lays out an uncompressed bitmap
 * whose table entry i decodes to Grey(i), so the expected pixels follow from the indexes. MakeRle8
 * and EncodeRle8 wrap an 8-bit run-length stream around the same kind of table. The tests cover
 * each accepted depth, top-down storage, each refused header field, the size limits, every cut
 * prefix, loading by name, and the building rule's run lengths and refusals. The file tests write
 * their files into the current directory before loading them.
 */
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

// Little-endian writers matching the reader's U16 and U32.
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
    // Uses the same 4-byte row padding as the reader, so a padding mismatch shows up as a refused
    // or shifted picture.
    const std::size_t stride = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
    // Pixel rows start right after the 54 header bytes and the table.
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
    // A full table for the depth is stated as count 0, any other size as its count: 8 bits with
    // 256 entries writes 0, with 3 writes 3.
    Put32(b, 46, static_cast<std::uint32_t>(bits <= 8 && entries == (1 << bits) ? 0 : entries));
    // Entry i holds blue i, with green and red i*16 cut to a byte, which Grey(i) reproduces.
    for (int i = 0; i < entries; ++i) {
        b[54 + 4 * i] = static_cast<unsigned char>(i);           // blue
        b[54 + 4 * i + 1] = static_cast<unsigned char>(i * 16);  // green
        b[54 + 4 * i + 2] = static_cast<unsigned char>(i * 16);  // red
    }
    for (int y = 0; y < h; ++y) {
        // Picture row y goes to file row h-1-y, since the file stores rows from the bottom.
        unsigned char* row = b.data() + off + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = pixel(x, y);
            if (bits == 24) {
                row[3 * x] = v & 0xFF;
                row[3 * x + 1] = (v >> 8) & 0xFF;
                row[3 * x + 2] = (v >> 16) & 0xFF;
            } else {
                const int bit = x * bits;
                // ORs the index in from the most significant bit, as the reader unpacks it; v must
                // stay below 1 << bits.
                row[bit / 8] |= static_cast<unsigned char>(v << (8 - bits - bit % 8));
            }
        }
    }
    return b;
}

// The reader's colour for table entry i: i 3 gives 0xFF303003, i 20 gives 0xFF404014, because 320
// & 0xFF is 0x40.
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
        // colours is used only as the modulus for indexed pictures; at 24 bits the other branch of
        // pixel runs.
        const int colours = c.bits == 24 ? 0 : c.entries;
        auto pixel = [&](int x, int y) -> std::uint32_t {
            // For these sizes, x up to 2 and y up to 4 stay within 0xRRGGBB: at most 0x020406 +
            // 0xC00000.
            return c.bits == 24 ? static_cast<std::uint32_t>(x * 0x010203 + y * 0x300000)
                                : (x + 2 * y) % colours;
        };
        Bytes b = MakeBmp(c.w, c.h, c.bits, c.entries, pixel);
        CBmpImage img;
        // Each width needs row padding (13 bits, 28 bits, 40, 48 and 72 bits), and the 3-entry
        // case is a short table stated by its count.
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
    // Row 0 is red and row 1 blue; 2 pixels of 24 bits make 6 bytes, padded to 8, so the file rows
    // sit at bytes 54 and 62.
    Bytes b = MakeBmp(2, 2, 24, 0, [](int, int y) { return y == 0 ? 0xFF0000u : 0x0000FFu; });
    // Swap the two rows and flip the sign of the height.
    std::vector<unsigned char> row0(b.begin() + 54, b.begin() + 62);
    std::copy(b.begin() + 62, b.begin() + 70, b.begin() + 54);
    std::copy(row0.begin(), row0.end(), b.begin() + 62);
    // After the swap the first stored row is the top one, which the negative height tells the
    // reader.
    Put32(b, 22, static_cast<std::uint32_t>(-2));
    CBmpImage img;
    ASSERT_TRUE(BMP_Decode(b.data(), b.size(), img));
    EXPECT_EQ(img.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.At(1, 1), 0xFF0000FFu);
}

// Each case spoils one field of a valid 9x4 8-bit file with 4 entries; the decode must fail and
// leave a pre-filled picture empty.
TEST(BmpReader, AnyDeviationLeavesThePictureEmpty) {
    const Bytes good =
        MakeBmp(9, 4, 8, 4, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 4); });
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // Numbers behind the cases: offBits is 70 and each row is 12 bytes, 48 in all. Count 5 needs
    // 74 bytes before the rows. Offset 68 leaves 14 table bytes, not whole entries. Height 5 needs
    // 60 row bytes, and width 13 needs 16-byte rows, 64 bytes.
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
             // Both sides exceed kBmpMaxSide, so the refusal comes before any allocation.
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
        // Pre-filled so the test sees a refusal release an earlier picture, width included.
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
    // Byte 70 is the first pixel of the bottom file row, picture pixel (0, height-1); index 7 is
    // past the 4 entries.
    outside[54 + 16] = 7;
    ASSERT_TRUE(BMP_Decode(outside.data(), outside.size(), img));
    // Only the colour bits are compared; black still carries alpha 0xFF.
    EXPECT_EQ(img.At(0, img.height - 1) & 0xFFFFFFu, 0u);
}

// A side of 8192 pixels is the most, even when every row is in the file.
TEST(BmpReader, SidesUpTo8192) {
    // Index 1 with a two-entry table, so each file is valid apart from its size.
    const auto grey = [](int, int) { return 1u; };
    for (const auto& [w, h, ok] : {std::tuple{8192, 1, true}, std::tuple{8193, 1, false},
                                   std::tuple{1, 8192, true}, std::tuple{1, 8193, false}}) {
        // 8193x1 is far below kBmpMaxPixels, so only the side limit refuses it.
        const Bytes b = MakeBmp(w, h, 8, 2, grey);
        CBmpImage img;
        EXPECT_EQ(BMP_Decode(b.data(), b.size(), img), ok) << w << " x " << h;
    }
}

TEST(BmpReader, EveryCutFileIsRefused) {
    const Bytes good =
        MakeBmp(5, 3, 4, 16, [](int x, int y) { return static_cast<std::uint32_t>(x * y % 16); });
    // For this 130-byte file (offBits 118, 4-byte rows): prefixes under 54 lack the headers, those
    // under 118 put offBits past the size, and the rest lack some of the 12 row bytes.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // A copy of exactly n bytes, so that a read past them is seen by the sanitizers.
        std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        CBmpImage img;
        EXPECT_FALSE(BMP_Decode(cut.data(), cut.size(), img)) << n;
    }
    CBmpImage img;
    // A null pointer is refused before any byte is read.
    EXPECT_FALSE(BMP_Decode(nullptr, 0, img));
}

TEST(BmpReader, LoadsOnlyExistingBmpFilesByName) {
    const Bytes good = MakeBmp(3, 2, 24, 0, [](int, int) { return 0x123456u; });
    // The same valid bytes under four names, so only the name decides the outcome.
    for (const char* name : {"map.bmp", "MAP2.BMP", "notes.txt", "map.bmpx"}) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()),
                   static_cast<std::streamsize>(good.size()));
    }
    CBmpImage img;
    EXPECT_TRUE(BMP_LoadFile("map.bmp", img));
    EXPECT_EQ(img.At(2, 1), 0xFF123456u);
    EXPECT_TRUE(BMP_LoadFile("map2.bmp", img)) << "letter case of the stored name is ignored";
    // notes.txt holds a valid bitmap but fails on its name alone, which also releases the picture
    // from map2.bmp.
    EXPECT_FALSE(BMP_LoadFile("notes.txt", img));
    EXPECT_TRUE(img.Empty()) << "a failed load releases the previous picture";
    EXPECT_FALSE(BMP_LoadFile("map.bmpx", img));
    EXPECT_FALSE(BMP_LoadFile("missing.BMP", img));
    // An empty file is refused because BMP_LoadFile reads nothing of size 0.
    std::ofstream("empty.bmp", std::ios::binary);
    EXPECT_FALSE(BMP_LoadFile("empty.bmp", img));
}

// The building rule: 8-bit run-length encoded files (rows from the bottom) and an exact colour count.

// An 8-bit run-length encoded bitmap of `entries` colours (as MakeBmp's) around `stream`.
Bytes MakeRle8(int w, int h, int entries, const Bytes& stream) {
    // MakeBmp supplies the headers and table; its pixel rows are cut off and replaced by stream.
    Bytes b = MakeBmp(w, h, 8, entries, [](int, int) { return 0u; });
    b.resize(54 + 4 * static_cast<std::size_t>(entries));
    // Compression 1 with an explicit count, which the building rule requires the table to match
    // exactly.
    Put32(b, 30, 1);
    Put32(b, 46, static_cast<std::uint32_t>(entries));
    b.insert(b.end(), stream.begin(), stream.end());
    // Kept consistent with the new length, though Decode never reads this field.
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

// Encodes rows of colour indexes (from the top) as a writer does: repeats as encoded runs, the
// rest as absolute runs (of 3 or more, padded) or single runs, each row closed by an end of line.
Bytes EncodeRle8(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    Bytes out;
    // Rows go out bottom first, as the reader fills them.
    for (int y = h - 1; y >= 0; --y) {
        int x = 0;
        while (x < w) {
            int same = 1;
            while (x + same < w && same < 255 && pixel(x + same, y) == pixel(x, y)) ++same;
            // Two or more equal indexes make an encoded run of at most 255, so a row of 300 equal
            // indexes would become 255 and 45.
            if (same >= 2) {
                out.push_back(static_cast<unsigned char>(same));
                out.push_back(static_cast<unsigned char>(pixel(x, y)));
                x += same;
                continue;
            }
            int n = 1;
            while (x + n < w && n < 255 && pixel(x + n, y) != pixel(x + n - 1, y)) ++n;
            // After a 0 byte, a count of 1 or 2 would read as end of bitmap or delta, so short
            // stretches go out as single runs.
            if (n < 3) {
                out.push_back(1);
                out.push_back(static_cast<unsigned char>(pixel(x, y)));
                ++x;
                continue;
            }
            out.push_back(0);
            out.push_back(static_cast<unsigned char>(n));
            for (int i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(pixel(x + i, y)));
            // Odd lengths take a pad byte so the next pair starts where the reader's rounded
            // length expects.
            if (n % 2) out.push_back(0);
            x += n;
        }
        // After the top row this end of line moves row to height, which the reader allows before
        // the end-of-bitmap mark.
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

TEST(BmpReader, BuildingRuleDecodesRunLengthsToThePixelsOfTheUncompressedTwin) {
    struct Case {
        int w, h;
        std::function<std::uint32_t(int, int)> pixel;
    };
    const Case cases[] = {
        {7, 3, [](int x, int y) { return static_cast<std::uint32_t>((x * 5 + y) % 7); }},     // absolute runs
        {9, 4, [](int x, int y) { return static_cast<std::uint32_t>(x < 4 ? y : 9 + x); }},  // both kinds
        {300, 2, [](int x, int) { return static_cast<std::uint32_t>(x / 100); }},            // runs over 255
    };
    for (const Case& c : cases) {
        // The uncompressed twin gives the expected pixels; indexes above 15 in the second case
        // draw black in both files.
        const Bytes twin = MakeBmp(c.w, c.h, 8, 16, c.pixel);
        const Bytes rle = MakeRle8(c.w, c.h, 16, EncodeRle8(c.w, c.h, c.pixel));
        CBmpImage a, b;
        ASSERT_TRUE(BMP_Decode(twin.data(), twin.size(), a, EBmpRule::Building));
        ASSERT_TRUE(BMP_Decode(rle.data(), rle.size(), b, EBmpRule::Building)) << c.w;
        EXPECT_EQ(a.pixels, b.pixels) << c.w;
        // The default rule refuses compression 1 outright.
        EXPECT_FALSE(BMP_Decode(rle.data(), rle.size(), b)) << "the default rule takes no run lengths";
    }
    // A delta skips pixels, an early end of line ends a row, an early end of bitmap the rest: the
    // pixels not reached take colour 0.
    const Bytes skipped = MakeRle8(4, 3, 16, {2, 5, 0, 2, 1, 1, 1, 6, 0, 0, 1, 7, 0, 1});
    // Traced: a run of 2 of index 5 fills the bottom row at x 0-1. Delta (1, 1) moves to x 3 one
    // row up, where a run of 1 sets 6. End of line goes to the top row, 7 lands at x 0, then end
    // of bitmap; the twin draws these indexes with 0 elsewhere.
    const Bytes twin = MakeBmp(4, 3, 8, 16, [](int x, int y) -> std::uint32_t {
        if (y == 2) return x < 2 ? 5 : 0;
        if (y == 1) return x == 3 ? 6 : 0;
        return x == 0 ? 7 : 0;
    });
    CBmpImage a, b;
    ASSERT_TRUE(BMP_Decode(twin.data(), twin.size(), a, EBmpRule::Building));
    ASSERT_TRUE(BMP_Decode(skipped.data(), skipped.size(), b, EBmpRule::Building));
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST(BmpReader, BuildingRuleRefusesRunsLeavingThePictureAndCutStreams) {
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"run past its row", {5, 1, 0, 1}},
        {"absolute run past its row", {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}},
        {"run after a run filled the row", {4, 1, 1, 1, 0, 1}},
        {"delta right of the picture", {0, 2, 5, 0, 0, 1}},
        {"delta above the picture", {0, 2, 0, 3, 0, 1}},
        {"pixel above the last row", {0, 0, 0, 0, 0, 0, 1, 1, 0, 1}},
        {"no end of bitmap", {4, 1, 0, 0}},
        {"cut absolute run", {0, 3, 1, 2}},
        {"absolute run without its padding", {0, 3, 1, 2, 3}},
        {"cut delta", {0, 2, 1}},
        {"odd byte at the end", {4, 1, 0}},
        {"empty stream", {}},
    };
    // On a 4x3 picture: delta 0,2,0,3 puts row at 3, not below height. Three ends of line bring
    // row to 3, so the next run is refused. After 4,1 the odd trailing 0 ends the loop with no end
    // mark.
    for (const auto& c : cases) {
        const Bytes b = MakeRle8(4, 3, 16, c.stream);
        CBmpImage img;
        EXPECT_FALSE(BMP_Decode(b.data(), b.size(), img, EBmpRule::Building)) << c.what;
        EXPECT_TRUE(img.Empty()) << c.what;
    }
    // Run-length encoding is for 8-bit pictures stored from the bottom only.
    Bytes rle = MakeRle8(4, 3, 16, {4, 1, 0, 1});
    CBmpImage img;
    ASSERT_TRUE(BMP_Decode(rle.data(), rle.size(), img, EBmpRule::Building));
    Bytes topDown = rle;
    // The same stream with height -3 is refused because run-length data must run from the bottom.
    Put32(topDown, 22, static_cast<std::uint32_t>(-3));
    EXPECT_FALSE(BMP_Decode(topDown.data(), topDown.size(), img, EBmpRule::Building));
}

// Files as a user would put them among the building pictures: what the building rule loads.
TEST(BmpReader, BuildingRuleOnCraftedFiles) {
    // Indexes 0 to 9 fit both the 256-entry and the 12-entry tables.
    const auto index = [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 10); };
    const Bytes eight = MakeBmp(6, 4, 8, 256, index);
    const Bytes counted = MakeBmp(6, 4, 8, 12, index);  // the header says 12, the table holds 12
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"rle4.bmp",
         [] {
             Bytes b = MakeBmp(6, 4, 4, 16, [](int, int) { return 1u; });
             // Compression 2 is accepted by neither rule.
             Put32(b, 30, 2);
             return b;
         },
         false},
        {"16bit.bmp",
         [&] {
             Bytes b = MakeBmp(6, 4, 24, 0, [](int, int) { return 0x102030u; });
             // A 16-bit depth is refused before the row layout is checked.
             Put16(b, 28, 16);
             return b;
         },
         false},
        {"32bit.bmp",
         [&] {
             Bytes b = MakeBmp(6, 4, 24, 0, [](int, int) { return 0x102030u; });
             Put16(b, 28, 32);
             return b;
         },
         false},
        {"planes.bmp",
         [&] {
             Bytes b = eight;
             Put16(b, 26, 2);
             return b;
         },
         false},
        {"v5header.bmp",
         [&] {
             Bytes b = eight;
             Put32(b, 14, 124);
             return b;
         },
         false},
        {"count10.bmp",
         [&] {
             Bytes b = counted;
             // Count 10 against a 12-entry table fails the building rule's exact count; the
             // default rule accepts it, as checked at the end.
             Put32(b, 46, 10);
             return b;
         },
         false},
        {"parttable.bmp",
         [&] {
             Bytes b = counted;
             Put32(b, 46, 0);
             // Offset 100 leaves 46 table bytes, not whole entries, and count 0 would mean 256
             // entries besides.
             Put32(b, 10, 54 + 4 * 12 - 2);
             return b;
         },
         false},
        {"nomagic.bmp",
         [&] {
             Bytes b = eight;
             b[0] = 'X';
             return b;
         },
         false},
        {"picture.png", [&] { return eight; }, false},
        {"cut.bmp",
         [&] {
             Bytes b = eight;
             // Three bytes short of the last row.
             b.resize(b.size() - 3);
             return b;
         },
         false},
        {"runpast.bmp", [] { return MakeRle8(4, 3, 16, {5, 1, 0, 1}); }, false},
        {"eight.bmp", [&] { return eight; }, true},
        {"counted.bmp", [&] { return counted; }, true},
        {"rgb.bmp", [] { return MakeBmp(6, 4, 24, 0, [](int x, int) { return 0x010101u * x; }); }, true},
        {"rle8.bmp", [&] { return MakeRle8(6, 4, 12, EncodeRle8(6, 4, index)); }, true},
        {"Mixed.Bmp", [&] { return eight; }, true},
    };
    // Each file is written under its own name and loaded under the building rule; a refusal must
    // also leave the picture empty.
    for (const Case& c : cases) {
        const Bytes b = c.make();
        std::ofstream(c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        CBmpImage img;
        EXPECT_EQ(BMP_LoadFile(c.name, img, EBmpRule::Building), c.accepted) << c.name;
        EXPECT_EQ(img.Empty(), !c.accepted) << c.name;
    }
    // The counted file decodes alike both ways; the default rule also takes a table longer than
    // the count.
    CBmpImage a, b;
    ASSERT_TRUE(BMP_LoadFile("rle8.bmp", a, EBmpRule::Building));
    ASSERT_TRUE(BMP_LoadFile("counted.bmp", b, EBmpRule::Building));
    // Both files hold the same indexes and a 12-entry table, so run-length and uncompressed
    // decoding agree.
    EXPECT_EQ(a.pixels, b.pixels);
    // The default rule has no exact-count check, so a table longer than the count passes.
    EXPECT_TRUE(BMP_LoadFile("count10.bmp", b));
}

}  // namespace
