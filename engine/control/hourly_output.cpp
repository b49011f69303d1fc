// The hourly output columns, the per-wall output names and the output file itself.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/control/control.h"
#include "engine/control/text.h"
#include "maker/file.h"

namespace {

// Each row ties a lower-case keyword to a column and the header text written for that column.
// Every header carries its own trailing comma.
struct CColumnName {
    const char* keyword;
    EHourlyColumn column;
    const char* header;
};

// "qcoll" and "qcollsol" both map to QCollSol. HourlyColumnOf returns the first row whose keyword
// matches, and HourlyHeaderText returns the first row whose column matches, so the order of rows
// matters only where a column repeats.
const CColumnName kColumns[] = {
    {"month", EHourlyColumn::Month, "Month,"},
    {"daynum", EHourlyColumn::DayNum, "DayNum,"},
    {"weekday", EHourlyColumn::WeekDay, "WeekDay,"},
    {"hournum", EHourlyColumn::HourNum, "HourNum,"},
    {"hour", EHourlyColumn::Hour, "Hour,"},
    {"tamb", EHourlyColumn::TAmb, "TAmb,"},
    {"vwindsite", EHourlyColumn::VWindSite, "VWindSite,"},
    {"hum", EHourlyColumn::Hum, "Hum,"},
    {"hglo", EHourlyColumn::HGlo, "HGlo,"},
    {"qsol", EHourlyColumn::QSol, "QSol,"},
    {"qsolop", EHourlyColumn::QSolOp, "QSolOp,"},
    {"qcoll", EHourlyColumn::QCollSol, "QCollSol,"},
    {"qcollsol", EHourlyColumn::QCollSol, "QCollSol,"},
    {"qrecap", EHourlyColumn::QRecap, "QRecap,"},
    {"qdestrat", EHourlyColumn::QDestrat, "QDestrat,"},
    {"qrad", EHourlyColumn::QRad, "QRad,"},
    {"qconv", EHourlyColumn::QConv, "QConv,"},
    {"tskyview", EHourlyColumn::TSkyView, "TSkyView,"},
    {"tplate", EHourlyColumn::TPlate, "TPlate,"},
    {"fcoll", EHourlyColumn::FColl, "Fcoll,"},
    {"fsupply", EHourlyColumn::FSupply, "Fsupply,"},
    {"fexhaust", EHourlyColumn::FExhaust, "Fexhaust,"},
    {"tcoll", EHourlyColumn::TColl, "Tcoll,"},
    {"trecirc", EHourlyColumn::TRecirc, "Trecirc,"},
    {"tceiling", EHourlyColumn::TCeiling, "Tceiling,"},
    {"tfloor", EHourlyColumn::TFloor, "Tfloor,"},
    {"texhaust", EHourlyColumn::TExhaust, "Texhaust,"},
    {"twall", EHourlyColumn::TWall, "Twall,"},
    {"bypass", EHourlyColumn::ByPass, "ByPass,"},
    {"fracfresh", EHourlyColumn::FracFresh, "FracFresh,"},
    {"flowmalcorr", EHourlyColumn::FlowMalCorr, "FlowMalCorr,"},
    {"simulate", EHourlyColumn::Simulate, "simulate,"},
};

}  // namespace

// The comparison is exact and case-sensitive, so callers lower the text first, as
// SplitHourlyColumns and UnknownHourlyKeyword do. A keyword with no row gives Unknown.
EHourlyColumn HourlyColumnOf(std::string_view keyword) {
    for (const CColumnName& c : kColumns)
        if (keyword == c.keyword) return c.column;
    return EHourlyColumn::Unknown;
}

// Unknown, or any column without a row, gives an empty string, so appending its header adds
// nothing.
const char* HourlyHeaderText(EHourlyColumn column) {
    for (const CColumnName& c : kColumns)
        if (c.column == column) return c.header;
    return "";
}

// The columns array must hold kMaxHourlyColumns entries, since Tokenize stops at that count and
// drops later keywords. An unknown keyword keeps its place as Unknown rather than being skipped,
// so the returned count always equals the token count. For example, "Hour,tamb,qsol" gives 3, with
// QSol at index 2.
int SplitHourlyColumns(std::string_view keywords, EHourlyColumn* columns) {
    const std::string lower = ToLowerAscii(keywords);
    std::string_view tokens[kMaxHourlyColumns];
    const int n = Tokenize(lower, tokens, kMaxHourlyColumns, false);
    for (int i = 0; i < n; ++i) columns[i] = HourlyColumnOf(tokens[i]);
    return n;
}

// This splits the text exactly as SplitHourlyColumns does, so the returned keyword is the first
// one that function turns into Unknown, in lower case. It returns an empty string when every token
// is known.
std::string UnknownHourlyKeyword(std::string_view keywords) {
    const std::string lower = ToLowerAscii(keywords);
    std::string_view tokens[kMaxHourlyColumns];
    const int n = Tokenize(lower, tokens, kMaxHourlyColumns, false);
    for (int i = 0; i < n; ++i)
        if (HourlyColumnOf(tokens[i]) == EHourlyColumn::Unknown) return std::string(tokens[i]);
    return "";
}

// Keywords follow table order and are joined by ", ", with both names for QCollSol included.
std::string HourlyKeywordList() {
    std::string list;
    for (const CColumnName& c : kColumns) list += (list.empty() ? "" : ", ") + std::string(c.keyword);
    return list;
}

// The count is stored alongside the columns and includes Unknown entries.
int SetHourlyColumns(CControlOptions& options, std::string_view keywords) {
    options.NumColumns = SplitHourlyColumns(keywords, options.Columns);
    return options.NumColumns;
}

// Inserts "-w" and the wall number before the extension of the last path component. For
// "/tmp/a.b.csv" and wall 4, the last slash at 4 makes nameStart 5, and the last dot splits off
// ".csv", giving "/tmp/a.b-w4.csv". In "runs.d/out" the only dot lies before nameStart, so the
// suffix goes at the end.
std::string HourlyPathForWall(std::string_view path, int wallNumber) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = path.find_last_of('.');
    // A dot that opens the name (".csv") or lies in a folder name is no extension.
    if (dot == std::string_view::npos || dot <= nameStart) dot = path.size();
    std::string out(path.substr(0, dot));
    out += "-w" + std::to_string(wallNumber);
    out += path.substr(dot);
    return out;
}

// An explicit ControlPath is returned unchanged. Otherwise the result is halvopro.csv in the
// program's folder, or the bare relative name when that folder cannot be found.
std::string ControlFilePath(const CControlOptions& options) {
    if (!options.ControlPath.empty()) return options.ControlPath;
    std::string folder, path;
    if (!FILE_GetModulePathName(folder)) return "halvopro.csv";
    FILE_PathFile(path, folder, "halvopro.csv");
    return FILE_HostPath(path);
}

// An hourly output path alone returns 1 without touching the disk, since the options by themselves
// ask for output.
int ControlFilePresent(const CControlOptions& options) {
    if (!options.HourlyPath.empty()) return 1;
    if (!options.ControlPath.empty()) return 1;  // asked for by name: a missing one is reported
    return FILE_FileExists(ControlFilePath(options)) ? 1 : 0;
}

// Destruction finishes an open file as Close does: the file is renamed into place when nothing
// failed, and the temporary is removed otherwise.
CHourlyFile::~CHourlyFile() { Close(); }

// Returns 0 or -1. Data goes to a temporary beside the target, and only Close moves it into place.
// A file still open is closed first. On failure no temporary is left and both names are cleared.
int CHourlyFile::Open(const std::string& path) {
    Close();
    // A temporary name of this run's own: two runs writing the same output each move a whole file
    // into place, and the last one wins.
    // A folder, a device or a link loop is refused; nothing is ever renamed over one.
    std::string notAFile;
    if (FILE_CheckOutputTarget(path, notAFile) != 0) return -1;
    m_path = FILE_SaveTarget(FILE_HostPath(path));
    const int fd = FILE_CreateSaveTemp(m_path, m_temp);
    m_fp = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (m_fp == nullptr) {
        if (fd >= 0) {
            ::close(fd);
            std::error_code ec;
            std::filesystem::remove(m_temp, ec);
        }
        m_path.clear();
        m_temp.clear();
        return -1;
    }
    // mkstemp makes the file private; an output gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return 0;
}

// Returns 0 when nothing is open. A stream error or a failing fclose leaves the target untouched.
// The target is checked again at close, so a target that is no longer a plain file is not renamed
// over.
int CHourlyFile::Close() {
    if (m_fp == nullptr) return 0;
    const bool writeFailed = std::ferror(m_fp) != 0;
    const bool closeFailed = std::fclose(m_fp) != 0;
    m_fp = nullptr;
    std::error_code ec;
    int rc = 0;
    if (writeFailed || closeFailed) {
        rc = -1;
    } else {
        std::string notAFile;
        if (FILE_CheckOutputTarget(m_path, notAFile) != 0) rc = -1;
        else std::filesystem::rename(m_temp, m_path, ec);
        if (ec) rc = -1;
    }
    // Any failure, rename included, removes the temporary. The removal's own result is not
    // checked.
    if (rc != 0) std::filesystem::remove(m_temp, ec);
    m_path.clear();
    m_temp.clear();
    return rc;
}
