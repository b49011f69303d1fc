/*
 * Provides occupancy schedules: eight built-in ones generated from hour and weekday ranges, and
 * user schedules parsed from a line-based text library (SCHEDULE id name, HALFMONTHS, HOUR lines,
 * END). ParseOpen is the single parser, and reading, listing and writing all go through it: a
 * write formats the library, parses that text back in memory and compares it before the file is
 * replaced. A change (save or delete) reads the whole library, edits the list and rewrites it at
 * the write path, which prefers the user's existing library, then a user-owned program folder,
 * then the user data folder.
 */
#include "maker/schedule.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "maker/cp1252.h"
#include "maker/file.h"
#include "maker/refusals.h"

namespace fs = std::filesystem;

namespace {
// Weekday columns 0..6 are Monday..Sunday; hour h is the hour from h:00 to h+1:00.
struct CBuiltIn {
    int id;
    const char* name;
    int firstHour;     // first operating hour (inclusive)
    int endHour;       // operating hours end before this hour
    int days;          // operating weekdays: 0..days-1 (5 = Mon-Fri, 6 = Mon-Sat, 7 = every day)
    bool heatingOnly;  // only the half-months of October to April
};

// kBuiltIns[0] is what the constructor fills a new schedule with, and this table order is the
// order BuiltInList reports.
constexpr CBuiltIn kBuiltIns[] = {
    {0, "24 Hours, 7 Days, All Year", 0, 24, 7, false},
    {1, "Weekdays 8:00-17:00, All Year", 8, 17, 5, false},
    {2, "Two Shifts, Weekdays 6:00-22:00, All Year", 6, 22, 5, false},
    {3, "Six Days 7:00-19:00, All Year", 7, 19, 6, false},
    {4, "Seven Days 7:00-23:00, All Year", 7, 23, 7, false},
    {5, "24 Hours, 7 Days, Heating Season Only", 0, 24, 7, true},
    {6, "Weekdays 8:00-17:00, Heating Season Only", 8, 17, 5, true},
    {7, "Two Shifts, Weekdays 6:00-22:00, Heating Season Only", 6, 22, 5, true},
};

// Half-months 0..7 (January-April) and 18..23 (October-December).
bool InHeatingSeason(int k) { return k <= 7 || k >= 18; }

// Linear search by id; nullptr for any id not in the table, which AssignSchedule turns into -1
// without touching the schedule.
const CBuiltIn* FindBuiltIn(int id) {
    for (const CBuiltIn& b : kBuiltIns)
        if (b.id == id) return &b;
    return nullptr;
}

// Overwrites every flag, so nothing earlier survives. Example: entry 1 (8, 17, 5) sets
// hours[8..16][0..4] to 1, Monday to Friday from 8:00 to 17:00; with heatingOnly, half-months
// 8..17 (May to September) become 0.
void Fill(C_Schedule4Occ& s, const CBuiltIn& b) {
    s.id = b.id;
    s.name = b.name;
    for (int k = 0; k < 24; ++k) s.halfMonth[k] = (!b.heatingOnly || InHeatingSeason(k)) ? 1 : 0;
    for (int h = 0; h < 24; ++h)
        for (int d = 0; d < 7; ++d) s.hours[h][d] = (h >= b.firstHour && h < b.endHour && d < b.days) ? 1 : 0;
}

// Strips spaces, tabs and carriage returns at both ends only; inner blanks, as in a schedule name,
// stay.
std::string Trim(std::string_view s) {
    std::size_t a = 0, e = s.size();
    while (a < e && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(a, e - a));
}

// Requires exactly n characters, each '0' or '1'; it may have written part of `out` before failing
// on a later character, so a false return must be treated as a failed parse.
bool ParseFlags(std::string_view text, std::uint8_t* out, std::size_t n) {
    if (text.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != '0' && text[i] != '1') return false;
        out[i] = static_cast<std::uint8_t>(text[i] - '0');
    }
    return true;
}

// Digits only, no sign; at most 9 digits keeps v below 10^9, so it cannot overflow int. Leading
// zeros are accepted: "0100" reads as 100.
bool ParseInt(std::string_view text, int lo, int hi, int& out) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// Reads every schedule of a library file. Returns 0, -1 (cannot open) or -3 (malformed).
int ParseOpen(CFile& file, const std::string& path, std::map<int, C_Schedule4Occ>& out, std::string* error);

// On failure to open, `out` is untouched and -1 is returned; otherwise the parser's result is
// passed on.
int ParseLibrary(const std::string& path, std::map<int, C_Schedule4Occ>& out, std::string* error) {
    CFile file;
    if (FILE_Open(file, path, 0, 0) != 0) {
        if (error) *error = "cannot open the schedule library " + path;
        return -1;
    }
    return ParseOpen(file, path, out, error);
}

// `path` names the file in the messages only.
int ParseOpen(CFile& file, const std::string& path, std::map<int, C_Schedule4Occ>& out, std::string* error) {
    // Every syntax error yields -3 and a message with the path and the 1-based number of the
    // offending line.
    auto fail = [&](int line, const std::string& what) {
        if (error) *error = path + ", line " + std::to_string(line) + ": " + what;
        return -3;
    };
    // A line longer than 1024 characters is read in pieces, and its remainder is parsed as a line
    // of its own with the next line number.
    constexpr int kLineMax = 1024;
    char buf[kLineMax + 1];
    int lineNo = 0;
    C_Schedule4Occ cur;
    bool open = false, haveHalfMonths = false;
    // Records which HOUR lines the open schedule has given, to refuse a repeated hour; hours never
    // named stay all 0.
    bool hourSeen[24] = {};
    // A read error also ends the loop; after that, only a still-open schedule is reported.
    while (file.Remaining() > 0) {
        if (FILE_ReadStr(file, buf, kLineMax, 0) != 0) break;
        ++lineNo;
        std::string line = Trim(buf);
        // Blank lines and lines starting with '#' after trimming are skipped but still counted for
        // line numbers.
        if (line.empty() || line[0] == '#') continue;
        // The keyword runs to the first space or tab; `rest` is everything after it, trimmed, or
        // empty when the line holds the keyword alone.
        std::size_t sp = line.find_first_of(" \t");
        std::string key = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : Trim(std::string_view(line).substr(sp));
        // The id must lie between kScheduleFirstLibraryId and 999999 and not already be in this
        // file; the name is the rest of the line, inner blanks included.
        if (key == "SCHEDULE") {
            if (open) return fail(lineNo, "SCHEDULE before END of the previous schedule");
            std::size_t sp2 = rest.find_first_of(" \t");
            int id = 0;
            if (!ParseInt(rest.substr(0, sp2), kScheduleFirstLibraryId, 999999, id))
                return fail(lineNo, "schedule id must be a whole number of at least 100");
            // `out` holds only schedules already closed by END, so a repeat is caught against
            // earlier complete blocks.
            if (out.count(id)) return fail(lineNo, "schedule id " + std::to_string(id) + " appears twice");
            cur = C_Schedule4Occ();
            cur.id = id;
            cur.name = sp2 == std::string::npos ? "" : Trim(std::string_view(rest).substr(sp2));
            if (cur.name.empty()) return fail(lineNo, "schedule name missing");
            // The constructor fills a schedule with built-in 0 (all flags 1), so the flags are
            // cleared here; without this, hours with no HOUR line would read as operating.
            std::memset(cur.halfMonth, 0, sizeof cur.halfMonth);
            std::memset(cur.hours, 0, sizeof cur.hours);
            std::memset(hourSeen, 0, sizeof hourSeen);
            open = true;
            haveHalfMonths = false;
        } else if (!open) {
            return fail(lineNo, "\"" + key + "\" outside a SCHEDULE ... END block");
        } else if (key == "HALFMONTHS") {
            if (haveHalfMonths) return fail(lineNo, "HALFMONTHS given twice");
            if (!ParseFlags(rest, cur.halfMonth, 24)) return fail(lineNo, "HALFMONTHS needs 24 digits 0 or 1");
            haveHalfMonths = true;
        } else if (key == "HOUR") {
            std::size_t sp2 = rest.find_first_of(" \t");
            int h = 0;
            // When sp2 is npos, the hour has no flags after it.
            if (sp2 == std::string::npos || !ParseInt(rest.substr(0, sp2), 0, 23, h))
                return fail(lineNo, "HOUR needs an hour 0..23 and 7 digits 0 or 1");
            if (hourSeen[h]) return fail(lineNo, "hour " + std::to_string(h) + " given twice");
            // Columns 0..6 are Monday..Sunday: "HOUR 8 1111100" marks 8:00 to 9:00 on weekdays.
            if (!ParseFlags(Trim(std::string_view(rest).substr(sp2)), cur.hours[h], 7))
                return fail(lineNo, "HOUR needs 7 digits 0 or 1 (Monday..Sunday)");
            hourSeen[h] = true;
        } else if (key == "END") {
            if (!haveHalfMonths) return fail(lineNo, "schedule without HALFMONTHS");
            // A schedule is committed only at END. If a later line fails, `out` keeps the
            // schedules committed so far, but every caller here discards them on a non-zero
            // result.
            out[cur.id] = cur;
            open = false;
        } else {
            return fail(lineNo, "unknown keyword \"" + key + "\"");
        }
    }
    // An unterminated last block fails even when all its lines were valid; lineNo is then the last
    // line read.
    if (open) return fail(lineNo, "last schedule has no END");
    return 0;
}
}  // namespace

// A default schedule is built-in 0, with every half-month and hour on.
C_Schedule4Occ::C_Schedule4Occ() { Fill(*this, kBuiltIns[0]); }

// Only built-in ids are accepted; any other id, a library id included, returns -1 and leaves the
// schedule unchanged.
int C_Schedule4Occ::AssignSchedule(int newId) {
    const CBuiltIn* b = FindBuiltIn(newId);
    if (b == nullptr) return -1;
    Fill(*this, *b);
    return 0;
}

// Widens the byte flags into 32-bit arrays, with any non-zero flag becoming 1.
void C_Schedule4Occ::Convert2BOOLs(std::int32_t halfMonthOut[24], std::int32_t hourlyOut[24][7]) const {
    for (int k = 0; k < 24; ++k) halfMonthOut[k] = halfMonth[k] ? 1 : 0;
    for (int h = 0; h < 24; ++h)
        for (int d = 0; d < 7; ++d) hourlyOut[h][d] = hours[h][d] ? 1 : 0;
}

// Parses the whole library on each call and copies in only the wanted schedule. On -1, -3 or -2
// (id absent), *this is unchanged because the parse fills a local map.
int C_Schedule4Occ::ReadFromLib(int wantedId, const std::string& libraryPath, std::string* error) {
    std::map<int, C_Schedule4Occ> all;
    int rc = ParseLibrary(libraryPath, all, error);
    if (rc != 0) return rc;
    auto it = all.find(wantedId);
    if (it == all.end()) {
        if (error) *error = "schedule " + std::to_string(wantedId) + " is not in the schedule library";
        return -2;
    }
    *this = it->second;
    return 0;
}

// Id and name of each built-in, in table order.
std::vector<CScheduleListEntry> C_Schedule4Occ::BuiltInList() {
    std::vector<CScheduleListEntry> list;
    for (const CBuiltIn& b : kBuiltIns) list.push_back({b.id, b.name});
    return list;
}

// Built-ins come first, then library schedules in ascending id order (the map's order). An
// unreadable or malformed library adds nothing and reports no error, so the list then holds just
// the built-ins.
std::vector<CScheduleListEntry> C_Schedule4Occ::MakeListOfOccScheds(const std::string& libraryPath) {
    std::vector<CScheduleListEntry> list = BuiltInList();
    std::map<int, C_Schedule4Occ> all;
    if (ParseLibrary(libraryPath, all, nullptr) == 0)
        for (const auto& [id, s] : all) list.push_back({id, s.name});
    return list;
}

// Binary record: 32-bit id, length-prefixed name, 24 half-month bytes, then the 24x7 hour bytes
// row by row, the order Read4File expects.
int C_Schedule4Occ::Write2File(CFile& file) const {
    if (FILE_WriteI32(file, id) != 0 || FILE_WriteCString(file, name) != 0) return -1;
    if (FILE_Write(file, halfMonth, sizeof halfMonth) != 0) return -1;
    return FILE_Write(file, hours, sizeof hours);
}

// Reads into a local copy and assigns only after every field is read and each flag is checked to
// be 0 or 1. A short or bad record leaves *this unchanged, though the fields read before the
// failure have advanced the file position.
int C_Schedule4Occ::Read4File(CFile& file) {
    C_Schedule4Occ read;
    std::int32_t storedId = 0;
    if (FILE_ReadI32(file, storedId) != 0 || FILE_ReadCString(file, read.name) != 0) return -1;
    if (FILE_Read(file, read.halfMonth, sizeof read.halfMonth, 0) != 0) return -1;
    if (FILE_Read(file, read.hours, sizeof read.hours, 0) != 0) return -1;
    for (std::uint8_t f : read.halfMonth)
        if (f > 1) return -1;
    for (auto& row : read.hours)
        for (std::uint8_t f : row)
            if (f > 1) return -1;
    read.id = storedId;
    *this = std::move(read);
    return 0;
}

namespace {

// Host path of the library file in the user's data folder, or empty when no data folder is known;
// the file need not exist.
std::string UserLibraryPath() {
    std::string user, path;
    if (!FILE_GetUserDataPath(user)) return {};
    FILE_PathFile(path, user, kScheduleLibraryFile);
    return FILE_HostPath(path);
}

// The library beside the program, given in the stored backslash form that FILE_ProgramPath
// translates.
std::string ProgramLibraryPath() { return FILE_ProgramPath(std::string("\\") + kScheduleLibraryFile); }

// An error counts as "not a regular file", and an empty path is never one.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Any non-zero byte prints as '1'.
std::string Digits(const std::uint8_t* flags, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += flags[i] ? '1' : '0';
    return out;
}

// The library as read, for a change: a missing file is an empty library; an unreadable or
// malformed one is refused, since writing over it would lose the schedules it holds.
int LibraryForChange(std::vector<C_Schedule4Occ>& schedules, std::string& error) {
    schedules.clear();
    const std::string path = ScheduleLibraryPath();
    std::error_code ec;
    // symlink_status makes a dangling link count as present, so it is read and refused rather than
    // taken as an empty library.
    if (!fs::exists(fs::symlink_status(path, ec))) return 0;
    std::string why;
    if (ReadScheduleLibrary(path, schedules, &why) != 0) {
        error = "The schedule library cannot be read: " + why + ".";
        return -1;
    }
    return 0;
}

// The write path may differ from the read path: when the user has no library and the program
// folder is not theirs, the program folder's library is read and the changed copy goes to the
// user's data folder. The target is empty only when no user data folder is known.
int WriteLibraryForChange(const std::vector<C_Schedule4Occ>& schedules, std::string& error) {
    const std::string target = ScheduleLibraryWritePath();
    if (target.empty()) {
        error = "The schedule library cannot be written: there is no user data folder (HOME is not set).";
        return -1;
    }
    return WriteScheduleLibrary(target, schedules, error);
}

}  // namespace

// Schedules come out in ascending id order; on any failure `schedules` is left as it was.
int ReadScheduleLibrary(const std::string& path, std::vector<C_Schedule4Occ>& schedules, std::string* error) {
    std::map<int, C_Schedule4Occ> all;
    const int rc = ParseLibrary(path, all, error);
    if (rc != 0) return rc;
    schedules.clear();
    for (auto& [id, s] : all) schedules.push_back(std::move(s));
    return 0;
}

// Sorted by id through a map, so of two entries with the same id the later wins;
// WriteScheduleLibrary refuses such duplicates first. An hour with no operating day is left out
// because the parser reads an absent HOUR as all 0; hour 8 with flags 1,1,1,1,1,0,0 gives "HOUR 8
// 1111100".
std::string FormatScheduleLibrary(const std::vector<C_Schedule4Occ>& schedules) {
    std::map<int, const C_Schedule4Occ*> byId;
    for (const C_Schedule4Occ& s : schedules) byId[s.id] = &s;
    std::string text;
    for (const auto& [id, s] : byId) {
        text += "SCHEDULE " + std::to_string(id) + " " + s->name + "\n";
        text += "HALFMONTHS " + Digits(s->halfMonth, 24) + "\n";
        for (int h = 0; h < 24; ++h) {
            const std::string days = Digits(s->hours[h], 7);
            if (days != "0000000") text += "HOUR " + std::to_string(h) + " " + days + "\n";
        }
        text += "END\n";
    }
    return text;
}

int WriteScheduleLibrary(const std::string& path, const std::vector<C_Schedule4Occ>& schedules,
                         std::string& error) {
    // Messages name the host path, the file as it lies on disk.
    const std::string host = FILE_HostPath(path);
    auto fail = [&](const std::string& why) {
        error = "The schedule library \"" + host + "\" cannot be written: " + why + ".";
        return -1;
    };
    std::map<int, const C_Schedule4Occ*> byId;
    for (const C_Schedule4Occ& s : schedules) {
        const std::string which = "schedule " + std::to_string(s.id);
        // The upper bound matches the 999999 the parser accepts, so no id that is written fails to
        // read back.
        if (!C_Schedule4Occ::IsChangable(s.id) || s.id > 999999)
            return fail(which + " has an id outside 100 to 999999");
        if (!byId.emplace(s.id, &s).second) return fail(which + " is given twice");
        std::string why;
        // The name is checked in its stored bytes: a name the parser would trim, split or find
        // empty would not read back as written.
        if (CheckStoredScheduleName(s.name, why) != 0) return fail(which + ": " + why);
        const auto bad = [](std::uint8_t f) { return f > 1; };
        if (std::any_of(std::begin(s.halfMonth), std::end(s.halfMonth), bad) ||
            std::any_of(&s.hours[0][0], &s.hours[0][0] + 24 * 7, bad))
            return fail(which + " has a flag other than 0 and 1");
    }
    const std::string text = FormatScheduleLibrary(schedules);
    // What is written must read back as it is; anything else would change a schedule behind the
    // user's back the next time the library is read.
    std::vector<unsigned char> bytes(text.begin(), text.end());
    CFile view;
    std::map<int, C_Schedule4Occ> back;
    std::string why;
    // The text is parsed from memory with the same parser that reads the file, so any disagreement
    // between formatter and parser shows before the disk is touched; `why` carries the parser's
    // line message.
    if (FILE_OpenMemory(view, bytes.data(), bytes.size(), host) != 0 || ParseOpen(view, host, back, &why) != 0)
        return fail(why.empty() ? "it would not read back" : why);
    // std::equal pairs both maps in ascending id order; the size check comes first so that it
    // cannot run past the end of byId.
    const bool same = back.size() == byId.size() &&
                      std::equal(back.begin(), back.end(), byId.begin(),
                                 [](const auto& a, const auto& b) { return a.second == *b.second; });
    if (!same) return fail("it would not read back as it is");

    std::error_code ec;
    // An empty parent (a bare file name) means the current folder, which is neither created nor
    // checked.
    const fs::path folder = fs::path(host).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        // create_directories also creates missing ancestors, and its error message becomes the
        // reason.
        fs::create_directories(folder, ec);
        if (ec) return fail(ec.message());
    }
    // Tests the folder's write permission for the real user id; the errno text, such as
    // "Permission denied", becomes the reason.
    if (!folder.empty() && ::access(folder.c_str(), W_OK) != 0) return fail(std::strerror(errno));
    // On failure the old library stays exactly as it was.
    if (FILE_ReplaceContents(host, bytes.data(), bytes.size(), why) != 0) return fail(why);
    return 0;
}

// Returns one past the highest id taken, at least kScheduleFirstLibraryId, with `alsoTaken`
// counted as used when it is in the library range. Example: ids 100 and 105 give 106. When that
// passes 999999, the lowest free id from kScheduleFirstLibraryId upward is returned instead.
int NextFreeScheduleId(const std::vector<C_Schedule4Occ>& schedules, int alsoTaken) {
    std::set<int> taken;
    for (const C_Schedule4Occ& s : schedules) taken.insert(s.id);
    if (alsoTaken >= kScheduleFirstLibraryId) taken.insert(alsoTaken);
    const int after = taken.empty() ? kScheduleFirstLibraryId : std::max(kScheduleFirstLibraryId, *taken.rbegin() + 1);
    if (after <= 999999) return after;
    int id = kScheduleFirstLibraryId;
    while (taken.count(id)) ++id;
    return id;
}

// Checks in this order: not empty, length limit, one line, no zero byte, no blank at either end.
// The first failure sets the refusal, naming the field; " Office" is refused for its leading
// blank.
int CheckStoredScheduleName(std::string_view stored, std::string& error) {
    auto refuse = [&](std::string sentence) {
        error = MSG_FieldRefusal(kScheduleNameField, std::move(sentence));
        return -1;
    };
    if (stored.empty()) return refuse("Please enter a name.");
    // The limit counts bytes, which for Windows-1252 text is one per character.
    if (stored.size() > static_cast<std::size_t>(kScheduleNameMaxChars)) {
        error = MSG_LengthRefusal(kScheduleNameField, kScheduleNameMaxChars);
        return -1;
    }
    if (stored.find_first_of("\r\n") != std::string_view::npos) return refuse("Please enter the name on one line.");
    if (stored.find('\0') != std::string_view::npos) return refuse("Please enter the name without zero characters.");
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(stored.front()) || blank(stored.back()))
        return refuse("Please enter the name without blanks at its start or end.");
    return 0;
}

// Converts the UTF-8 input to Windows-1252, naming the character that has no such byte, then
// checks the stored form; `stored` is set only on success.
int CheckScheduleName(std::string_view utf8, std::string& stored, std::string& error) {
    std::string bytes, bad;
    if (!CP1252_FromUtf8(utf8, bytes, &bad)) {
        error = MSG_CharacterRefusal(kScheduleNameField, bad);
        return -1;
    }
    if (CheckStoredScheduleName(bytes, error) != 0) return -1;
    stored = std::move(bytes);
    return 0;
}

// Reads prefer the user's library when it is a regular file, otherwise the program folder's,
// whether or not that one exists.
std::string ScheduleLibraryPath() {
    const std::string user = UserLibraryPath();
    return IsFile(user) ? user : ProgramLibraryPath();
}

// Writes go to the user's existing library; without one, to the program folder's when that folder
// is the user's, else to the user's data folder (empty when it is unknown).
std::string ScheduleLibraryWritePath() {
    const std::string user = UserLibraryPath();
    if (IsFile(user)) return user;
    std::string program;
    if (FILE_GetModulePathName(program) && FILE_ProgramFolderIsUsers(program)) return ProgramLibraryPath();
    return user;
}

// Appends `own` when neither the built-ins nor the library offer its id, so that the current
// schedule always appears in the list.
std::vector<CScheduleListEntry> ScheduleChoices(const C_Schedule4Occ& own) {
    std::vector<CScheduleListEntry> list = C_Schedule4Occ::MakeListOfOccScheds(ScheduleLibraryPath());
    bool found = false;
    for (const CScheduleListEntry& e : list) found = found || e.id == own.id;
    if (!found) list.push_back({own.id, own.name});
    return list;
}

// Built-in ids are refused before the library is read; otherwise the entry with the same id is
// replaced or the schedule is appended, and the whole library is rewritten.
int SaveScheduleToLibrary(const C_Schedule4Occ& schedule, std::string& error) {
    if (!C_Schedule4Occ::IsChangable(schedule.id)) {
        error = "Schedule " + std::to_string(schedule.id) + " is built in; it cannot be saved to the library.";
        return -1;
    }
    std::vector<C_Schedule4Occ> schedules;
    if (LibraryForChange(schedules, error) != 0) return -1;
    bool replaced = false;
    for (C_Schedule4Occ& s : schedules)
        if (s.id == schedule.id) {
            s = schedule;
            replaced = true;
        }
    if (!replaced) schedules.push_back(schedule);
    return WriteLibraryForChange(schedules, error);
}

// remove_if moves the entries that keep their place to the front; when it returns end(), no entry
// had `id` and nothing is written.
int DeleteScheduleFromLibrary(int id, std::string& error) {
    std::vector<C_Schedule4Occ> schedules;
    if (LibraryForChange(schedules, error) != 0) return -1;
    const auto gone = std::remove_if(schedules.begin(), schedules.end(),
                                     [id](const C_Schedule4Occ& s) { return s.id == id; });
    if (gone == schedules.end()) {
        error = "Schedule " + std::to_string(id) + " is not in the schedule library.";
        return -1;
    }
    schedules.erase(gone, schedules.end());
    return WriteLibraryForChange(schedules, error);
}
