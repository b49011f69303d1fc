#pragma once
// Fan operating schedules, selected by id: built-in schedules (ids 0..99) and user schedules read
// from the plain-text schedule library "schedules.txt" (ids 100 and up): the user's, in the user's
// data folder, when there is one, else the program folder's. The format of that file, where it is
// written and the list of built-in ids are in maker/SCHEDULES.md.
//
// A project stores the whole schedule record of each wall (id, name and both flag tables), so a
// project keeps its schedules when opened where the library differs; the simulation converts the
// stored record, never the library.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFile;
class CMessenger;

constexpr int kScheduleFirstLibraryId = 100;
constexpr const char* kScheduleLibraryFile = "schedules.txt";

// One entry of a schedule list (for a combo box).
struct CScheduleListEntry {
    int id = 0;
    std::string name;
};

class C_Schedule4Occ {
public:
    C_Schedule4Occ();  // schedule 0 (fans always on)

    int id = 0;
    std::string name;
    std::uint8_t halfMonth[24] = {};   // 1 if the fans run in half-month k (k = 0..23)
    std::uint8_t hours[24][7] = {};    // [hour 0..23][weekday 0..6]: 1 if the fans run

    // Selects built-in schedule `id`. Returns 0 on success; an unknown or library id leaves the
    // record unchanged and returns -1 (use ReadFromLib for library ids).
    int AssignSchedule(int id);
    // Fills the 24 half-month flags and the 24 x 7 hourly table (0/1) from this schedule.
    void Convert2BOOLs(std::int32_t halfMonthOut[24], std::int32_t hourlyOut[24][7]) const;
    // Name of the schedule, for the report.
    const char* GetPtr4Name() const { return name.c_str(); }
    // True when `id` names a schedule that must be read from the schedule library file.
    static bool IsChangable(int id) { return id >= kScheduleFirstLibraryId; }
    // Reads schedule `id` from the library file at `libraryPath` (host or stored form). Returns 0 on
    // success, -1 when the file cannot be opened, -2 when the id is not in it, -3 when the file is
    // malformed (`error` then names the line and what is wrong). The record is unchanged on failure.
    int ReadFromLib(int id, const std::string& libraryPath, std::string* error = nullptr);
    // The built-in schedules followed by those of the library file (when it can be read).
    static std::vector<CScheduleListEntry> MakeListOfOccScheds(const std::string& libraryPath);
    // The built-in schedules only.
    static std::vector<CScheduleListEntry> BuiltInList();

    // Stored form: 32-bit id, name as a FILE_WriteCString item, 24 half-month bytes, then 168
    // hour bytes (hour-major, weekday 0..6). Read4File returns 0 on success, leaves the record
    // unchanged on failure and fails on flag bytes other than 0 and 1.
    int Write2File(CFile& file) const;
    int Read4File(CFile& file);

    bool operator==(const C_Schedule4Occ&) const = default;
};

// Every schedule of the library file at `path`, in id order. Returns 0, -1 when the file cannot be
// opened, -3 when it is malformed; `error` then says why ("<path>, line N: what is wrong").
int ReadScheduleLibrary(const std::string& path, std::vector<C_Schedule4Occ>& schedules,
                        std::string* error = nullptr);

// The library file's text for `schedules` (in id order, no comments).
std::string FormatScheduleLibrary(const std::vector<C_Schedule4Occ>& schedules);

// Writes `schedules` as the library file at `path` (replacing it whole; the folder is made when
// missing). Refuses, writing nothing, a record the reader would not give back as it is (an id
// below 100 or given twice, a name against CheckScheduleName, a flag other than 0 and 1). 0 on
// success; otherwise `error` says why: "The schedule library "<path>" cannot be written: <reason>."
int WriteScheduleLibrary(const std::string& path, const std::vector<C_Schedule4Occ>& schedules,
                         std::string& error);

// The first id of 100 and up after every id of `schedules` and `alsoTaken` (when it is 100 or
// more); the lowest id of 100 and up not taken once the ids run out.
int NextFreeScheduleId(const std::vector<C_Schedule4Occ>& schedules, int alsoTaken = -1);

constexpr int kScheduleNameMaxChars = 100;
constexpr const char* kScheduleNameField = "Schedule name";

// Checks a schedule name typed by the user (UTF-8) and gives its stored form (Windows-1252):
// 1 to 100 characters, no line break, no blank at either end, Windows-1252 characters only. 0 when
// it may be stored; otherwise `error` is the refusal, naming the field.
int CheckScheduleName(std::string_view utf8, std::string& stored, std::string& error);
// The same rule on a name in its stored form.
int CheckStoredScheduleName(std::string_view stored, std::string& error);

// The schedule library every reader uses: the user's "schedules.txt" (user's data folder) when it
// is a file, else the program folder's.
std::string ScheduleLibraryPath();

// Where a change to the library goes: the file reading uses when that is the user's; else the
// program folder's when the program folder is the user's own (FILE_ProgramFolderIsUsers); else the
// user's file, made then from the library as read. Empty when none can be named (no user's data
// folder).
std::string ScheduleLibraryWritePath();

// The list of schedules offered for a wall: the built-ins, the library's, and `own` under its
// stored name when its id is in neither.
std::vector<CScheduleListEntry> ScheduleChoices(const C_Schedule4Occ& own);

// Puts `schedule` (id 100 or more) into the library, replacing the schedule of its id, through
// ScheduleLibraryWritePath (a new user's file starts from the library as read, so no schedule is
// lost). 0 on success; otherwise `error` is the message for the user and nothing was changed.
int SaveScheduleToLibrary(const C_Schedule4Occ& schedule, std::string& error);
// Removes schedule `id` from the library the same way. 0 on success.
int DeleteScheduleFromLibrary(int id, std::string& error);
