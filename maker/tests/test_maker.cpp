// The maker's libraries: program folder, stored-path translation, text items, schedules, client.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "maker/client.h"
#include "maker/cp1252.h"
#include "maker/file.h"
#include "maker/schedule.h"
#include "maker/str.h"

namespace fs = std::filesystem;

namespace {
// Gives each test an empty folder of its own under the working folder, with anything a previous
// run left removed first.
fs::path Scratch(const char* name) {
    fs::path p = fs::current_path() / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
// Makes any missing parent folders first, so a test can place a file several levels deep in one
// call.
void Touch(const fs::path& p, const std::string& text = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(Maker, ProgramFolderComesFromHalvoHome) {
    std::string folder;
    ASSERT_NE(FILE_GetModulePathName(folder), 0);
    const char* home = std::getenv("HALVO_HOME");  // set by the test runner
    // The program folder is HALVO_HOME when that is set, and otherwise the folder that holds the
    // running executable.
    EXPECT_EQ(folder, home ? fs::path(home).string() : fs::read_symlink("/proc/self/exe").parent_path().string());
    std::string out;
    // FILE_PathFile joins with a backslash, the stored separator, and does not double a leading
    // backslash already in the second part.
    FILE_PathFile(out, "/prog", "default.hvf");
    EXPECT_EQ(out, "/prog\\default.hvf");
    FILE_PathFile(out, "/prog", "\\Weather\\a.wsw");
    EXPECT_EQ(out, "/prog\\Weather\\a.wsw");
    // Empty text and text of only spaces and tabs are both blank.
    EXPECT_EQ(STR_IsBlank(""), 1);
    EXPECT_EQ(STR_IsBlank(" \t "), 1);
    EXPECT_EQ(STR_IsBlank(" a "), 0);
}

TEST(Maker, StoredPathsResolveIgnoringLetterCase) {
    fs::path root = Scratch("paths");
    // The names on disk mix letter case, so each stored path below can only match by ignoring
    // case.
    Touch(root / "Weather" / "Canada" / "Toronto.wsw");
    Touch(root / "Weather" / "exact.WSW");
    std::string r = root.string();
    struct Case { std::string in, out; };
    const Case cases[] = {
        {r + "\\Weather\\Canada\\Toronto.wsw", r + "/Weather/Canada/Toronto.wsw"},
        {r + "\\WEATHER\\canada\\TORONTO.WSW", r + "/Weather/Canada/Toronto.wsw"},
        {r + "/weather//Canada\\toronto.wsw", r + "/Weather/Canada/Toronto.wsw"},
        {r + "\\weather\\Exact.wsw", r + "/Weather/exact.WSW"},
        // Nothing beyond letter case is guessed; a missing part and what follows stay as given.
        {r + "\\weather\\Kanada\\Toronto.wsw", r + "/Weather/Kanada/Toronto.wsw"},
        {r + "\\weather\\new.hvf", r + "/Weather/new.hvf"},
    };
    // Each part that exists is replaced by its spelling on disk; backslashes and doubled
    // separators become single slashes.
    for (const Case& c : cases) EXPECT_EQ(FILE_HostPath(c.in), c.out) << c.in;
    EXPECT_EQ(FILE_FileExists(r + "\\WEATHER\\Canada\\toronto.wsw"), 1);
    EXPECT_EQ(FILE_FileExists(r + "\\Weather\\Canada\\Ottawa.wsw"), 0);

    const char* old = std::getenv("HALVO_HOME");
    std::string keep = old ? old : "";
    // A trailing slash on HALVO_HOME must not give a doubled separator in the resolved path.
    setenv("HALVO_HOME", (r + "/").c_str(), 1);
    EXPECT_EQ(FILE_ProgramPath("\\weather\\canada\\toronto.wsw"), r + "/Weather/Canada/Toronto.wsw");
    setenv("HALVO_HOME", keep.c_str(), 1);
}

TEST(Maker, TextItemsAndLinesNeverReadPastTheEnd) {
    std::vector<unsigned char> out;
    CFile w;
    FILE_OpenMemoryWrite(w, out);
    FILE_WriteCString(w, "hello");
    FILE_WriteStr(w, "line one\r\nline two");
    FILE_Close(w);
    // 4 bytes of length prefix plus 5 for "hello", then 18 for the two lines (8 + CR LF + 8),
    // written with no terminator.
    ASSERT_EQ(out.size(), 4u + 5 + 18);

    CFile f;
    FILE_OpenMemory(f, out.data(), out.size(), "mem");
    std::string s;
    EXPECT_EQ(FILE_ReadCString(f, s), 0);
    EXPECT_EQ(s, "hello");
    char line[32];
    // The CR LF is taken as the line end and left out of the result.
    EXPECT_EQ(FILE_ReadStr(f, line, 31, 0), 0);
    EXPECT_STREQ(line, "line one");
    // With a capacity of 4, the read stops after "line", and the next read continues from the same
    // spot.
    EXPECT_EQ(FILE_ReadStr(f, line, 4, 0), 0);  // capacity reached before the line end
    EXPECT_STREQ(line, "line");
    EXPECT_EQ(FILE_ReadStr(f, line, 31, 0), 0);
    EXPECT_STREQ(line, " two");
    // At the end of the data the read fails and also sets the general return code.
    EXPECT_NE(FILE_ReadStr(f, line, 31, 0), 0);
    EXPECT_NE(GEN_GetRetCode(), 0);

    // A length prefix larger than what follows fails and leaves the text alone.
    unsigned char bad[] = {6, 0, 0, 0, 'a', 'b', 'c'};
    FILE_OpenMemory(f, bad, sizeof bad, "bad");
    s = "kept";
    EXPECT_NE(FILE_ReadCString(f, s), 0);
    EXPECT_EQ(s, "kept");
    // Three bytes cannot hold a 32-bit integer, so the read fails and v keeps 9.
    unsigned char shortInt[] = {1, 2, 3};
    FILE_OpenMemory(f, shortInt, sizeof shortInt, "short");
    std::int32_t v = 9;
    EXPECT_NE(FILE_ReadI32(f, v), 0);
    EXPECT_EQ(v, 9);
}

TEST(Maker, BuiltInSchedules) {
    // Weekday columns are Monday..Sunday; hour h runs from h:00 to h+1:00.
    struct Case { int id; int hoursOnMonday; int hoursOnSaturday; int hoursOnSunday; int halfMonthsOn; };
    // Column 0 is Monday, 5 Saturday and 6 Sunday; schedules 5 to 7 run in 14 of the 24
    // half-months.
    const Case cases[] = {
        {0, 24, 24, 24, 24}, {1, 9, 0, 0, 24}, {2, 16, 0, 0, 24}, {3, 12, 12, 0, 24},
        {4, 16, 16, 16, 24}, {5, 24, 24, 24, 14}, {6, 9, 0, 0, 14}, {7, 16, 0, 0, 14},
    };
    // Every built-in id must appear in this table, so a new built-in schedule needs a row here.
    ASSERT_EQ(C_Schedule4Occ::BuiltInList().size(), std::size(cases));
    for (const Case& c : cases) {
        C_Schedule4Occ s;
        ASSERT_EQ(s.AssignSchedule(c.id), 0);
        std::int32_t half[24], hours[24][7];
        s.Convert2BOOLs(half, hours);
        int mon = 0, sat = 0, sun = 0, on = 0;
        for (int h = 0; h < 24; ++h) {
            mon += hours[h][0];
            sat += hours[h][5];
            sun += hours[h][6];
        }
        for (int k = 0; k < 24; ++k) on += half[k];
        EXPECT_EQ(mon, c.hoursOnMonday) << c.id;
        EXPECT_EQ(sat, c.hoursOnSaturday) << c.id;
        EXPECT_EQ(sun, c.hoursOnSunday) << c.id;
        EXPECT_EQ(on, c.halfMonthsOn) << c.id;
        EXPECT_FALSE(C_Schedule4Occ::IsChangable(c.id));
        EXPECT_STRNE(s.GetPtr4Name(), "");
    }
    C_Schedule4Occ s;
    s.AssignSchedule(6);
    // Half-month k covers month k / 2 + 1, so 7 is the second half of April; for schedule 6 halves
    // 0..7 and 18..23 are on, which gives the 14 in the table.
    EXPECT_EQ(s.halfMonth[7], 1);   // second half of April
    EXPECT_EQ(s.halfMonth[8], 0);   // first half of May
    EXPECT_EQ(s.halfMonth[17], 0);  // second half of September
    EXPECT_EQ(s.halfMonth[18], 1);  // first half of October
    // A library id is not built in: the call fails and the record keeps id 6.
    EXPECT_EQ(s.AssignSchedule(100), -1);
    EXPECT_EQ(s.id, 6);
    EXPECT_TRUE(C_Schedule4Occ::IsChangable(100));
}

TEST(Maker, ScheduleLibraryFile) {
    fs::path dir = Scratch("schedlib");
    std::string lib = (dir / "schedules.txt").string();
    // The text covers a comment line, a CR LF line end, a blank line between blocks and ids out of
    // order; hours with no HOUR line stay off.
    Touch(lib,
          "# night shift\n"
          "SCHEDULE 120 Night Shift\r\n"
          "HALFMONTHS 111111111111111111111111\n"
          "HOUR 22 1111100\n"
          "HOUR 23 1111100\n"
          "END\n"
          "\n"
          "SCHEDULE 101 Weekend Only\n"
          "HALFMONTHS 000000000000000000000011\n"
          "HOUR 10 0000011\n"
          "END\n");
    C_Schedule4Occ s;
    ASSERT_EQ(s.ReadFromLib(120, lib), 0);
    EXPECT_EQ(s.name, "Night Shift");
    // The 7 digits are Monday to Sunday, so "1111100" sets Friday (4) and clears Saturday (5).
    EXPECT_EQ(s.hours[22][4], 1);
    EXPECT_EQ(s.hours[22][5], 0);
    EXPECT_EQ(s.hours[21][0], 0);
    std::string problem;
    // An id that is not in the file gives -2 and leaves the record as it was (still 120).
    EXPECT_EQ(s.ReadFromLib(102, lib, &problem), -2);
    EXPECT_EQ(s.id, 120);
    auto list = C_Schedule4Occ::MakeListOfOccScheds(lib);
    ASSERT_EQ(list.size(), C_Schedule4Occ::BuiltInList().size() + 2);
    // The library schedules are listed in id order after the built-ins: 101, then 120.
    EXPECT_EQ(list[list.size() - 2].id, 101);
    EXPECT_EQ(list.back().name, "Night Shift");
    EXPECT_EQ(s.ReadFromLib(120, (dir / "none.txt").string()), -1);

    struct Bad { const char* text; const char* problem; };
    const Bad bads[] = {
        {"SCHEDULE 100 A\nHALFMONTHS 1111\nEND\n", "line 2: HALFMONTHS needs 24 digits 0 or 1"},
        {"SCHEDULE 99 A\n", "line 1: schedule id must be a whole number of at least 100"},
        {"SCHEDULE 100 A\nHALFMONTHS 111111111111111111111111\nHOUR 24 1111111\nEND\n",
         "line 3: HOUR needs an hour 0..23 and 7 digits 0 or 1"},
        {"SCHEDULE 100 A\nHALFMONTHS 111111111111111111111111\n", "line 2: last schedule has no END"},
        {"HOUR 1 1111111\n", "line 1: \"HOUR\" outside a SCHEDULE ... END block"},
        {"SCHEDULE 100 A\nHALFMONTHS 111111111111111111111111\nEND\nSCHEDULE 100 B\n",
         "line 4: schedule id 100 appears twice"},
    };
    for (const Bad& b : bads) {
        Touch(lib, b.text);
        C_Schedule4Occ t;
        // Every malformed text fails as a whole, even when id 100 itself could be read.
        EXPECT_EQ(t.ReadFromLib(100, lib, &problem), -3) << b.text;
        // The problem starts with the library path, then the 1-based line number.
        EXPECT_EQ(problem, lib + ", " + b.problem);  // the library file, then the line
        // A failed read leaves the record at its default, schedule 0.
        EXPECT_EQ(t.id, 0);
    }
}

TEST(Maker, ScheduleAndClientRecordsOnTheStream) {
    C_Schedule4Occ s;
    s.AssignSchedule(3);
    C_ClientData c;
    // Field i holds i copies of one letter, so field 0 is empty and the empty case round trips as
    // well.
    for (int i = 0; i < C_ClientData::kFieldCount; ++i) c.Field(i) = std::string(i, 'a' + i);
    std::vector<unsigned char> out;
    CFile w;
    FILE_OpenMemoryWrite(w, out);
    // Both records are written back to back into one stream, so each reader must consume exactly
    // its own bytes.
    ASSERT_EQ(s.Write2File(w), 0);
    ASSERT_EQ(c.Write2File(w), 0);
    FILE_Close(w);

    CFile f;
    FILE_OpenMemory(f, out.data(), out.size(), "mem");
    C_Schedule4Occ s2;
    C_ClientData c2;
    ASSERT_EQ(s2.Read4File(f), 0);
    ASSERT_EQ(c2.Read4File(f), 0);
    EXPECT_EQ(s2, s);
    EXPECT_EQ(c2, c);

    // A flag byte other than 0 or 1 marks a damaged record; nothing is taken over.
    std::vector<unsigned char> bad = out;
    // The offset skips the 4-byte id, the 4-byte length prefix and the name, which lands on the
    // first half-month byte; + 3 hits halfMonth[3].
    bad[4 + 4 + s.name.size() + 3] = 2;
    FILE_OpenMemory(f, bad.data(), bad.size(), "bad");
    C_Schedule4Occ s3;
    EXPECT_NE(s3.Read4File(f), 0);
    // The damaged read must leave s3 equal to a fresh default record.
    EXPECT_EQ(s3, C_Schedule4Occ());
}

// Windows-1252 <-> UTF-8. Expected bytes from the code page's published table: é is E9, € is 80,
// the 0x80-0x9F block maps to typographic characters, and 81, 8D, 8F, 90, 9D are unassigned.
TEST(Maker, Cp1252RoundTripsEveryAssignedByte) {
    struct Case { const char* utf8; std::string stored; };
    const Case cases[] = {
        {"Soci\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\x53\x6F\x63\x69\xE9\x74\xE9\x20\x80"},
        {"\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 \xC5\x93\xC5\xB8", "\x93q\x94 \x96 \x9C\x9F"},
        {"\xC3\xBF\xC2\xA0", "\xFF\xA0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string stored;
        ASSERT_TRUE(CP1252_FromUtf8(c.utf8, stored)) << c.utf8;
        EXPECT_EQ(stored, c.stored) << c.utf8;
        EXPECT_EQ(CP1252_ToUtf8(stored), c.utf8);
    }
    // Checks all 256 bytes: the five unassigned ones are reported, and every other byte
    // round-trips through UTF-8.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, char(b));
        std::size_t bad = 0;
        // bad starts at 0, so only a conversion that sets it to npos counts as finding no
        // unassigned byte.
        const std::string utf8 = CP1252_ToUtf8(one, &bad);
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(bad != std::string::npos, unassigned) << b;
        if (unassigned) continue;
        std::string back;
        ASSERT_TRUE(CP1252_FromUtf8(utf8, back)) << b;
        EXPECT_EQ(back, one) << b;
    }
}

TEST(Maker, Cp1252RefusesWhatItCannotStoreAndNamesIt) {
    struct Case { const char* utf8; const char* bad; };
    const Case cases[] = {
        {"Gda\xC5\x84sk", "\xC5\x84"},           // n with acute: not in the code page
        {"\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1"},  // CJK
        {"a\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},    // outside the BMP
        {"\xC2\x81", "\xC2\x81"},                // U+0081: a C1 control, not byte 81
        {"bad\xC3", "an invalid UTF-8 byte at offset 3"},
        {"\xC0\xA9", "an invalid UTF-8 byte at offset 0"},  // overlong
    };
    for (const Case& c : cases) {
        // On refusal the output keeps its old text, and bad gives either the offending character
        // or the offset of the invalid byte.
        std::string out = "kept", bad;
        EXPECT_FALSE(CP1252_FromUtf8(c.utf8, out, &bad)) << c.utf8;
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(bad, c.bad);
    }
}

TEST(Maker, Cp1252LossyMarksWhatItCannotStore) {
    struct Case { const char* utf8; const char* stored; int replaced; };
    const Case cases[] = {
        {"Montr\xC3\xA9" "al", "Montr\xE9" "al", 0},
        {"Gda\xC5\x84sk", "Gda?sk", 1},
        {"\xE5\x8C\x97\xE4\xBA\xAC", "??", 2},
        {"a\xFF" "b", "a?b", 1},
    };
    for (const Case& c : cases) {
        // Starting at -1 proves the count is always set, including 0 when nothing is replaced.
        int replaced = -1;
        EXPECT_EQ(CP1252_FromUtf8Lossy(c.utf8, &replaced), c.stored) << c.utf8;
        EXPECT_EQ(replaced, c.replaced) << c.utf8;
    }
}
