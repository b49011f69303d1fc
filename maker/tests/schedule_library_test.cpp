// The schedule library: where it is read and written, the writer, the name rule.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "maker/file.h"
#include "maker/schedule.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, so tests can check that a refused write left the file byte
// for byte as it was.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds a library schedule that differs from every built-in: half-months 0, 3, …, 21 are on (8 of
// 24), and only three hours are on (hour 22 Monday, hour 23 Friday, hour 0 Sunday).
C_Schedule4Occ Night(int id, const std::string& name = "Night Shift") {
    // The default record is schedule 0 with every hour on, so the hourly table has to be cleared
    // before the three flags are set.
    C_Schedule4Occ s;
    s.id = id;
    s.name = name;
    for (int k = 0; k < 24; ++k) s.halfMonth[k] = k % 3 == 0;
    for (auto& row : s.hours)
        for (auto& f : row) f = 0;
    s.hours[22][0] = s.hours[23][4] = s.hours[0][6] = 1;
    return s;
}

// A program folder and a user's data folder of the case's own, named by HALVO_HOME and HALVO_DATA.
class ScheduleLibrary : public ::testing::Test {
protected:
    // root is unique to each test case; program and user are the two folders the library code
    // finds through HALVO_HOME and HALVO_DATA.
    fs::path root, program, user;
    std::string keepHome, keepData;
    void SetUp() override {
        // The folder is named after the running test and emptied first, so no case sees files
        // another case or an earlier run left behind.
        root = fs::current_path() / ("schedlib-" + std::string(
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        program = root / "program";
        user = root / "user";
        // Only the program folder is made here; the user's data folder stays absent until a save
        // has to create it.
        fs::create_directories(program);
        // The caller's HALVO_HOME and HALVO_DATA are kept so that TearDown can put them back for
        // the tests that run later.
        if (const char* h = std::getenv("HALVO_HOME")) keepHome = h;
        if (const char* d = std::getenv("HALVO_DATA")) keepData = d;
        setenv("HALVO_HOME", program.c_str(), 1);
        setenv("HALVO_DATA", user.c_str(), 1);
    }
    void TearDown() override {
        setenv("HALVO_HOME", keepHome.c_str(), 1);
        setenv("HALVO_DATA", keepData.c_str(), 1);
    }
    // The marker makes the program folder count as an installed tree rather than the user's own,
    // which moves saves into the user's file.
    void Install() { std::ofstream(program / kFileInstalledTreeMarker) << "installed\n"; }
    // Writes the program folder's library through the formatter alone, bypassing
    // WriteScheduleLibrary and its checks.
    void ProgramLibrary(const std::vector<C_Schedule4Occ>& s) {
        std::ofstream(program / kScheduleLibraryFile, std::ios::binary) << FormatScheduleLibrary(s);
    }
};

}  // namespace

TEST_F(ScheduleLibrary, WrittenLibraryReadsBackEqualAndRefusesWhatWouldNot) {
    // The folder "a" does not exist yet, so the write must create it.
    const fs::path lib = root / "a" / "schedules.txt";
    // Ids are given out of order (130 before 101), and the second name holds non-ASCII bytes
    // already in stored form.
    const std::vector<C_Schedule4Occ> in = {Night(130, "Zeta"), Night(101, "Caf\xE9 \xE0 l'heure")};
    std::string error;
    // The writer sorts the records by id, so the record read back first is in[1].
    ASSERT_EQ(WriteScheduleLibrary(lib.string(), in, error), 0) << error;
    std::vector<C_Schedule4Occ> back;
    ASSERT_EQ(ReadScheduleLibrary(lib.string(), back, &error), 0) << error;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], in[1]);  // in id order
    EXPECT_EQ(back[1], in[0]);
    C_Schedule4Occ one;
    // A single id read from the same file must give back the whole record unchanged.
    ASSERT_EQ(one.ReadFromLib(130, lib.string()), 0);
    EXPECT_EQ(one, in[0]);

    // Each refused write below is checked against this snapshot: a refusal must leave the file
    // exactly as it was.
    const std::string before = Slurp(lib);
    C_Schedule4Occ badFlag = Night(140);
    // Flag 2 is in no way a name or id problem; only the flag check can refuse this record.
    badFlag.hours[3][3] = 2;
    struct Case {
        std::vector<C_Schedule4Occ> schedules;
        const char* why;
    };
    // The name cases only require "Schedule name: " in the error, because the rest of that text is
    // the refusal CheckScheduleName gives.
    const Case refused[] = {
        {{Night(99)}, "schedule 99 has an id outside 100 to 999999"},
        {{Night(120), Night(120)}, "schedule 120 is given twice"},
        {{Night(120, " lead")}, "Schedule name: "},
        {{Night(120, "two\nlines")}, "Schedule name: "},
        {{Night(120, std::string(101, 'x'))}, "Schedule name: please enter at most 100 characters."},
        {{Night(120, "")}, "Schedule name: "},
        {{badFlag}, "schedule 140 has a flag other than 0 and 1"},
    };
    for (const Case& c : refused) {
        EXPECT_NE(WriteScheduleLibrary(lib.string(), c.schedules, error), 0) << c.why;
        // Every refusal uses the "cannot be written: <reason>" message, and the reason follows the
        // prefix.
        EXPECT_NE(error.find("cannot be written: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(Slurp(lib), before);
    }
}

// The expected errors are matched as prefixes, using rfind at position 0; an empty expected error
// means the name must be accepted.
TEST_F(ScheduleLibrary, NameRuleNamesTheField) {
    struct Case {
        std::string utf8;
        const char* error;  // empty: accepted
    };
    // 99 ASCII letters plus two 2-byte characters make 103 bytes but 101 characters, so the limit
    // counts characters, not bytes.
    const Case cases[] = {
        {std::string(100, 'x'), ""},
        {"Caf\xC3\xA9 \xE2\x82\xAC", ""},  // é and € are Windows-1252
        {std::string(101, 'x'), "Schedule name: please enter at most 100 characters."},
        {std::string(99, 'x') + "\xC3\xA9\xC3\xA9", "Schedule name: please enter at most 100 characters."},
        {"two\nlines", "Schedule name: please enter the name on one line."},
        {"cr\r", "Schedule name: please enter the name on one line."},
        {" lead", "Schedule name: please enter the name without blanks at its start or end."},
        {"trail ", "Schedule name: please enter the name without blanks at its start or end."},
        {"", "Schedule name: please enter a name."},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Schedule name: the character \"\xC5\x81\" cannot be stored"},
    };
    for (const Case& c : cases) {
        std::string stored, error;
        const int rc = CheckScheduleName(c.utf8, stored, error);
        if (*c.error == '\0') {
            EXPECT_EQ(rc, 0) << c.utf8 << ": " << error;
        } else {
            EXPECT_NE(rc, 0) << c.utf8;
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
    std::string stored, error;
    // An accepted name comes back in its stored, single-byte form.
    ASSERT_EQ(CheckScheduleName("Caf\xC3\xA9", stored, error), 0);
    EXPECT_EQ(stored, "Caf\xE9");
}

TEST_F(ScheduleLibrary, InstalledTreeSendsTheFirstSaveToTheUsersFileStartingFromTheProgramsSchedules) {
    // With the marker present, the program folder is not the user's own, so the first save has to
    // go to the user's file.
    Install();
    ProgramLibrary({Night(105, "Shipped")});
    // No user's file exists yet, so reading falls back to the program folder's library.
    EXPECT_EQ(ScheduleLibraryPath(), (program / kScheduleLibraryFile).string());
    EXPECT_EQ(ScheduleLibraryWritePath(), (user / kScheduleLibraryFile).string());
    const std::string shipped = Slurp(program / kScheduleLibraryFile);

    std::string error;
    // The new user's file starts from the library as read, so the shipped schedule 105 is carried
    // over next to the new 106.
    ASSERT_EQ(SaveScheduleToLibrary(Night(106, "Mine"), error), 0) << error;
    // The program folder's file is never touched by the save.
    EXPECT_EQ(Slurp(program / kScheduleLibraryFile), shipped);
    EXPECT_EQ(ScheduleLibraryPath(), (user / kScheduleLibraryFile).string());
    std::vector<C_Schedule4Occ> now;
    ASSERT_EQ(ReadScheduleLibrary(ScheduleLibraryPath(), now, &error), 0) << error;
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].name, "Shipped");
    EXPECT_EQ(now[1], Night(106, "Mine"));

    // From now on the user's file is read over the program's, and changed in place.
    ProgramLibrary({Night(105, "Shipped again"), Night(107, "Other")});
    const auto list = C_Schedule4Occ::MakeListOfOccScheds(ScheduleLibraryPath());
    EXPECT_EQ(list[list.size() - 2].name, "Shipped");
    EXPECT_EQ(list.back().id, 106);
    // The delete changes the user's file in place, leaving only 106.
    ASSERT_EQ(DeleteScheduleFromLibrary(105, error), 0) << error;
    ASSERT_EQ(ReadScheduleLibrary(ScheduleLibraryPath(), now, &error), 0);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].id, 106);
    // Deleting an id that is no longer there fails with -1 and a message that names the id.
    EXPECT_EQ(DeleteScheduleFromLibrary(105, error), -1);
    EXPECT_EQ(error, "Schedule 105 is not in the schedule library.");
}

TEST_F(ScheduleLibrary, UsersOwnProgramFolderTakesTheSaveBesideTheProgram) {
    // Without the marker, the program folder counts as the user's own, so the save lands beside
    // the program and no user's file is made.
    std::string error;
    ASSERT_EQ(SaveScheduleToLibrary(Night(100), error), 0) << error;
    EXPECT_TRUE(fs::is_regular_file(program / kScheduleLibraryFile));
    EXPECT_FALSE(fs::exists(user / kScheduleLibraryFile));
    C_Schedule4Occ s;
    ASSERT_EQ(s.ReadFromLib(100, ScheduleLibraryPath()), 0);
    EXPECT_EQ(s, Night(100));
    // Saving the same id again replaces it.
    ASSERT_EQ(SaveScheduleToLibrary(Night(100, "Renamed"), error), 0) << error;
    std::vector<C_Schedule4Occ> now;
    ASSERT_EQ(ReadScheduleLibrary(ScheduleLibraryPath(), now, &error), 0);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].name, "Renamed");
}

TEST_F(ScheduleLibrary, ASaveThatCannotBeWrittenSaysWhyAndChangesNothing) {
    Install();
    ProgramLibrary({Night(105, "Shipped")});
    // The user's data folder lies below a regular file.
    std::ofstream(root / "plain") << "x";
    // A data folder below a regular file can never be created, so the save fails, and the message
    // names the user's file it tried to write.
    setenv("HALVO_DATA", (root / "plain" / "data").c_str(), 1);
    std::string error;
    EXPECT_NE(SaveScheduleToLibrary(Night(106), error), 0);
    EXPECT_EQ(error.rfind("The schedule library \"" + (root / "plain" / "data" / kScheduleLibraryFile).string() +
                              "\" cannot be written: ",
                          0),
              0u)
        << error;
    // A folder in place of the user's file.
    setenv("HALVO_DATA", user.c_str(), 1);
    // A folder in the place of the user's file is refused as a target; reading still uses the
    // program's library because the user's file is not a regular file.
    fs::create_directories(user / kScheduleLibraryFile);
    EXPECT_NE(SaveScheduleToLibrary(Night(106), error), 0);
    EXPECT_NE(error.find("cannot be written: "), std::string::npos) << error;
    std::vector<C_Schedule4Occ> now;
    ASSERT_EQ(ReadScheduleLibrary(ScheduleLibraryPath(), now, &error), 0);
    // The failed saves left the program's library with its one shipped schedule.
    EXPECT_EQ(now.size(), 1u);
    // Skipped when running as root, because root is not stopped by folder permissions.
    if (::geteuid() != 0) {
        fs::remove_all(user);
        fs::create_directories(user);
        // Read and search rights only: the user's file cannot be created in the folder.
        fs::permissions(user, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(SaveScheduleToLibrary(Night(106), error), 0);
        EXPECT_NE(error.find("cannot be written: Permission denied."), std::string::npos) << error;
        // Write rights are restored so the next SetUp can remove the folder.
        fs::permissions(user, fs::perms::owner_all);
    }
}

TEST_F(ScheduleLibrary, AMalformedLibraryIsNeverWrittenOver) {
    // One HALFMONTHS digit instead of 24 makes the program's library malformed.
    std::ofstream(program / kScheduleLibraryFile) << "SCHEDULE 100 A\nHALFMONTHS 1\nEND\n";
    std::string error;
    // A save reads the library first, and it refuses rather than replace a file it cannot parse,
    // which would lose its schedules.
    EXPECT_NE(SaveScheduleToLibrary(Night(101), error), 0);
    EXPECT_EQ(error.rfind("The schedule library cannot be read: ", 0), 0u) << error;
    EXPECT_EQ(Slurp(program / kScheduleLibraryFile), "SCHEDULE 100 A\nHALFMONTHS 1\nEND\n");
}

TEST_F(ScheduleLibrary, NextFreeIdAndTheWallsChoices) {
    // With no schedules, the first library id is 100.
    EXPECT_EQ(NextFreeScheduleId({}), 100);
    EXPECT_EQ(NextFreeScheduleId({Night(100), Night(104)}), 105);
    // alsoTaken of 300 is above every listed id, so the next id follows it.
    EXPECT_EQ(NextFreeScheduleId({Night(100)}, 300), 301);
    // alsoTaken below 100 is ignored.
    EXPECT_EQ(NextFreeScheduleId({Night(100)}, 3), 101);
    // 999999 is the highest id allowed, so nothing follows it; the lowest free id of 100 and up is
    // 101.
    EXPECT_EQ(NextFreeScheduleId({Night(999999), Night(100)}), 101);

    ProgramLibrary({Night(120, "Library")});
    const std::size_t builtIns = C_Schedule4Occ::BuiltInList().size();
    C_Schedule4Occ wall = Night(120, "Stored name");
    // The wall's id 120 is already in the library, so no extra entry is added and the library's
    // name wins over the wall's stored one.
    auto choices = ScheduleChoices(wall);
    ASSERT_EQ(choices.size(), builtIns + 1);
    EXPECT_EQ(choices.back().name, "Library");
    wall.id = 150;
    // Id 150 is neither built in nor in the library, so the wall's own record is appended under
    // its stored name.
    choices = ScheduleChoices(wall);
    ASSERT_EQ(choices.size(), builtIns + 2);
    EXPECT_EQ(choices.back().id, 150);
    EXPECT_EQ(choices.back().name, "Stored name");
    // A built-in id is already among the choices, so nothing is added.
    wall.AssignSchedule(3);
    EXPECT_EQ(ScheduleChoices(wall).size(), builtIns + 1);
}
