/*
 * Runs the command-line generator: NimbraCliRun sorts the arguments and either hands the rest to
 * the EPW import or passes a sites file to RunSites. RunSites reads the whole file, finds the
 * header row and its columns, and parses every row into generator fields before any file is
 * created, so a malformed row stops the run with nothing written. It then calls CreateWeatherFile
 * once per site with a console messenger. That messenger prints Create's messages prefixed with
 * the file and line, and answers Create's questions from --force. Both commands return the exit
 * codes their help texts list.
 */
#include "nimbra/cli.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "nimbra/epw_import.h"
#include "nimbra/generator.h"
#include "nimbra/regions.h"
#include "maker/file.h"

namespace nimbra {

namespace {

// The help printed by --help, and on the error stream after a usage mistake; its list of exit
// codes has to stay in step with the values RunSites and NimbraCliRun return.
const char* const kHelp =
    "usage: nimbra-cli [--home DIR] [--force] SITES.csv\n"
    "       nimbra-cli import-epw IN.epw -o OUT.wsw [--name STATION] [--region CODE] [--code N]\n"
    "\n"
    "Creates a weather file from twelve monthly means for every row of SITES.csv, into the\n"
    "region's folder of the weather tree below the program folder (or DIR), as the generator's\n"
    "Create does. An installed program folder (one holding the file \"installed-tree\") or one\n"
    "that cannot be written is never written into, even by root: the files go to the user's\n"
    "weather tree instead ($HALVO_DATA, else $XDG_DATA_HOME/halvo, else ~/.local/share/halvo,\n"
    "then Weather, in the same layout). Create's\n"
    "questions are answered No unless --force is given: a file of the same name already in the\n"
    "tree is replaced, and a month without solar radiation or with a relative humidity of 0 or\n"
    "100 % is written, only with --force. SITES.csv has a header row naming the columns:\n"
    "  region        index 0-9 or name of the region list (Canada, USA, Japan, Central America,\n"
    "                South America, Europe, Africa, Asia, Australia)\n"
    "  subregion     province (Canada) or state (USA): list index or list text, e.g. Ontario, Iowa\n"
    "  abbreviation  country code for Central/South America, Europe, Africa and Asia\n"
    "  city          city name, also the file name\n"
    "  latitude, hemisphere (N or S), longitude, eastwest (W or E), elevation [m]\n"
    "  source        1 clearness index, 2 mean daily radiation [MJ/m2 per day]\n"
    "  rad1..rad12, temp1..temp12 [C], rh1..rh12 [%], wind1..wind12 [m/s]\n"
    "Empty lines and lines starting with # are skipped; a field may be quoted with \".\n"
    "\n"
    "Exit codes: 0 success, 1 a site refused or a file not written, 2 usage,\n"
    "3 input unreadable or malformed.\n";

// Messages of Create on the console: warnings and errors to err, confirmations to out.
class CConsoleMessenger final : public CMessenger {
public:
    // m_field points at the CGeneratorFieldRef the caller also hands to CreateWeatherFile, so that
    // object must outlive the messenger; with the default null no column is ever named.
    CConsoleMessenger(std::ostream& out, std::ostream& err, std::string where, bool force,
                      const CGeneratorFieldRef* field = nullptr)
        : m_out(out), m_err(err), m_where(std::move(where)), m_force(force), m_field(field) {}
    // Nobody is there to answer: a question (replace a file? write an odd month?) is answered by
    // --force.
    MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons) override {
        // Multi-line texts are flattened so each message stays on one console line beginning with
        // its file and line.
        std::string t(text);
        for (char& c : t)
            if (c == '\n') c = ' ';
        // A refusal of a field names its column: Create sets the field before it says why.
        const std::string column = m_field && icon != MsgIcon::Information ? ColumnOf(*m_field) : "";
        (icon == MsgIcon::Information ? m_out : m_err)
            << m_where << (column.empty() ? "" : ", field \"" + column + "\"") << ": " << caption << ": " << t;
        // A plain notice has no question to answer: it ends its line on the stream it started on
        // and is acknowledged as Ok whatever --force says.
        if (buttons == MsgButtons::Ok) {
            (icon == MsgIcon::Information ? m_out : m_err) << "\n";
            return MsgAnswer::Ok;
        }
        // The answer is appended to the message so the log shows what was decided on the user's
        // behalf.
        m_err << (m_force ? " [answered Yes: --force]\n" : " [answered No: use --force to answer Yes]\n");
        // OkCancel questions map --force to Ok and its absence to Cancel; every other button set
        // is answered Yes or No, e.g. a replace question without --force gets No.
        if (buttons == MsgButtons::OkCancel) return m_force ? MsgAnswer::Ok : MsgAnswer::Cancel;
        return m_force ? MsgAnswer::Yes : MsgAnswer::No;
    }

private:
    // The column of the sites file that holds a number the generator refused; "" for other fields.
    static std::string ColumnOf(const CGeneratorFieldRef& f) {
        // The month becomes the suffix of a monthly column name, e.g. Humidity in month 7 gives
        // "rh7"; site fields ignore it.
        const std::string m = std::to_string(f.month);
        switch (f.field) {
        // The refusals of a choice say what they are about in their own words.
        case EGeneratorField::None:
        case EGeneratorField::Region:
        case EGeneratorField::SubRegion:
        case EGeneratorField::Abbreviation:
        case EGeneratorField::City:
        case EGeneratorField::RadiationSource: return "";
        case EGeneratorField::Latitude: return "latitude";
        case EGeneratorField::Longitude: return "longitude";
        case EGeneratorField::Elevation: return "elevation";
        case EGeneratorField::Radiation: return "rad" + m;
        case EGeneratorField::Temperature: return "temp" + m;
        case EGeneratorField::Humidity: return "rh" + m;
        case EGeneratorField::Wind: return "wind" + m;
        }
        // Reached only for an EGeneratorField value outside the listed cases; no column is named
        // then.
        return "";
    }
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_where;
    bool m_force = false;
    const CGeneratorFieldRef* m_field = nullptr;
};

// Splits one CSV line at commas outside quotes. A quote may open anywhere in a field and "" inside
// quotes gives one quote, so a"b,c"d yields the single field ab,cd. An empty line yields one empty
// field and a trailing comma a last empty one. Returns false when the line ends inside quotes,
// though fields is filled either way.
bool SplitCsv(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    fields.push_back(cur);
    return !quoted;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Accepts only a whole trimmed text that parses as a finite double: trailing characters, an empty
// text, overflow reported through errno, and infinities or NaN all fail, e.g. "12.5x" and "1e999".
// v may already be changed when false is returned.
bool Number(const std::string& text, double& v) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && errno == 0 && std::isfinite(v);
}

// Index of `text` in a list: a whole number, or the list text ignoring case.
bool ListIndex(const std::string& text, const std::vector<std::string>& list, int& index) {
    double v = 0;
    if (Number(text, v)) {
        // A number must be a whole index inside the list: "2" picks entry 2, while "2.5", "-1" or
        // the list size fail without trying the text match.
        if (v != std::floor(v) || v < 0 || v >= static_cast<double>(list.size())) return false;
        index = static_cast<int>(v);
        return true;
    }
    // Otherwise the trimmed text is compared with each entry ignoring case, and the first match
    // wins.
    const std::string t = Lower(Trim(text));
    for (size_t i = 0; i < list.size(); ++i)
        if (Lower(list[i]) == t) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

// Returns 3 for an unreadable or malformed file before anything is created, 1 when the program
// folder cannot be found or any site is not created, and 0 when every site was created.
int RunSites(const std::string& path, const std::string& home, bool force, std::ostream& out,
             std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "nimbra-cli: cannot open \"" << path << "\".\n";
        return 3;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Lines ending in CR LF lose the CR, so the last field of a row compares and parses like
        // the others.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // A byte-order mark that an editor put before the first line is not part of it.
    if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
    // Checked after the loop because getline stops both at end of file and on failure, and only
    // bad() tells a read error from a normal end.
    if (in.bad()) {
        err << "nimbra-cli: cannot read \"" << path << "\".\n";
        return 3;
    }
    std::map<std::string, size_t> column;
    std::vector<std::string> f;
    size_t headerLine = 0;
    // The header is the first line that is neither blank nor a # comment; headerLine is zero-based
    // and printed one-based.
    while (headerLine < lines.size() &&
           (Trim(lines[headerLine]).empty() || Trim(lines[headerLine])[0] == '#'))
        ++headerLine;
    if (headerLine == lines.size()) {
        err << "nimbra-cli: " << path << ": no header row.\n";
        return 3;
    }
    SplitCsv(lines[headerLine], f);
    // Column names are trimmed and lower-cased, so " Rad1" and "rad1" are the same column and
    // count as given twice. Extra columns are allowed and ignored, but they still count toward the
    // number of fields each row must have.
    for (size_t i = 0; i < f.size(); ++i)
        if (!column.emplace(Lower(Trim(f[i])), i).second) {
            err << "nimbra-cli: " << path << ", line " << headerLine + 1 << ": the column \""
                << Lower(Trim(f[i])) << "\" is given twice.\n";
            return 3;
        }
    std::vector<std::string> required = {"region",    "subregion", "abbreviation", "city",
                                         "latitude",  "hemisphere", "longitude",   "eastwest",
                                         "elevation", "source"};
    // Ten site columns plus twelve for each of the four monthly prefixes make 58 required names,
    // e.g. rad1 to rad12.
    for (const char* p : {"rad", "temp", "rh", "wind"})
        for (int m = 1; m <= 12; ++m) required.push_back(p + std::to_string(m));
    for (const std::string& r : required)
        if (!column.count(r)) {
            err << "nimbra-cli: " << path << ", line " << headerLine + 1 << ": no column \"" << r
                << "\".\n";
            return 3;
        }

    // Parse every row first, so that a malformed file creates nothing.
    std::vector<std::pair<size_t, CGeneratorFields>> sites;
    std::vector<std::string> provinces, states;
    // A province without a list text falls back to its folder name, so every entry of Provinces()
    // keeps its position and a number in the subregion column indexes the same entry a name would.
    for (const auto& p : Provinces()) provinces.push_back(p.listText ? p.listText : p.folder);
    for (const auto& s : States()) states.push_back(s.listText);
    // Every data row is parsed and checked here; the first bad row returns 3, so one error
    // anywhere leaves the weather tree untouched.
    for (size_t li = headerLine + 1; li < lines.size(); ++li) {
        const std::string t = Trim(lines[li]);
        if (t.empty() || t[0] == '#') continue;
        const std::string where = path + ", line " + std::to_string(li + 1);
        if (!SplitCsv(lines[li], f)) {
            err << "nimbra-cli: " << where << ": a quoted field is not closed.\n";
            return 3;
        }
        // Each row must have exactly as many fields as the header, extra columns included, so a
        // field shifted by a stray comma is caught here rather than read from the wrong column.
        if (f.size() != column.size()) {
            err << "nimbra-cli: " << where << ": " << f.size() << " fields, " << column.size()
                << " expected.\n";
            return 3;
        }
        // get is only asked for required names, all of which are in column, so the map lookup
        // never adds an entry.
        auto get = [&](const std::string& c) { return Trim(f[column[c]]); };
        // bad prints the trimmed field text with the reason and yields 3, so each refusal is a
        // single return.
        auto bad = [&](const std::string& c, const char* what) {
            err << "nimbra-cli: " << where << ", field \"" << c << "\": \"" << get(c) << "\" " << what
                << ".\n";
            return 3;
        };
        CGeneratorFields s;
        if (!ListIndex(get("region"), RegionList(), s.region)) return bad("region", "is not a region");
        const std::string sub = get("subregion");
        // An empty subregion leaves the default of CGeneratorFields. For regions other than Canada
        // and USA any text is accepted and stored as 0, as the window does for a hidden list; for
        // those two it must name or index an entry of the matching list.
        if (!sub.empty()) {
            const auto& list = s.region == kRegionCanada ? provinces : states;
            if (s.region != kRegionCanada && s.region != kRegionUSA) {
                s.subRegion = 0;
            } else if (!ListIndex(sub, list, s.subRegion)) {
                return bad("subregion", s.region == kRegionCanada ? "is not a province" : "is not a state");
            }
        }
        s.abbreviation = get("abbreviation");
        s.city = get("city");
        const struct {
            const char* name;
            double* value;
        } numbers[] = {{"latitude", &s.latitude}, {"longitude", &s.longitude}, {"elevation", &s.elevation}};
        for (const auto& n : numbers)
            if (!Number(get(n.name), *n.value)) return bad(n.name, "is not a number");
        // Both letters are compared lower-cased, so "s" and "S" both mean south.
        const std::string hemi = Lower(get("hemisphere")), ew = Lower(get("eastwest"));
        if (hemi != "n" && hemi != "s") return bad("hemisphere", "is neither N nor S");
        if (ew != "w" && ew != "e") return bad("eastwest", "is neither W nor E");
        s.south = hemi == "s";
        s.east = ew == "e";
        double source = 0;
        // "1.5" or an empty field is refused here with the source message.
        if (!Number(get("source"), source) || source != std::floor(source))
            return bad("source", "is not 1 or 2");
        // Any whole number other than 1 or 2 is refused by Create with its own message; one
        // beyond int's range would not survive the conversion, so it is passed as "none chosen".
        s.radiationSource = std::fabs(source) <= 1000.0 ? static_cast<int>(source) : 0;
        for (int m = 1; m <= 12; ++m) {
            const std::string k = std::to_string(m);
            // Month m is stored at index m of each array. The range checks run only after the
            // value parses, e.g. a clearness of 1.2 under source 1 is refused.
            if (!Number(get("rad" + k), s.radiation[m])) return bad("rad" + k, "is not a number");
            // A clearness lies within 0..1; no day on earth receives 50 MJ/m2 on the horizontal.
            if (s.radiationSource == 1 && !(s.radiation[m] >= 0.0 && s.radiation[m] <= 1.0))
                return bad("rad" + k, "is not a clearness from 0 to 1");
            if (s.radiationSource == 2 && !(s.radiation[m] >= 0.0 && s.radiation[m] <= 50.0))
                return bad("rad" + k, "is not a daily radiation from 0 to 50 MJ/m2");
            if (!Number(get("temp" + k), s.temperature[m])) return bad("temp" + k, "is not a number");
            if (!Number(get("rh" + k), s.humidity[m])) return bad("rh" + k, "is not a number");
            if (!Number(get("wind" + k), s.wind[m])) return bad("wind" + k, "is not a number");
        }
        // The one-based line number travels with the site so Create's messages in the second pass
        // still name the row they came from.
        sites.emplace_back(li + 1, std::move(s));
    }

    // An empty --home falls back to the program folder; failing to find it is the only error after
    // parsing that ends the run before any site is tried.
    std::string folder = home;
    if (folder.empty() && !FILE_GetModulePathName(folder)) {
        err << "nimbra-cli: the program folder cannot be found.\n";
        return 1;
    }
    int rc = 0;
    // Sites are created in file order and a failed one does not stop the rest: rc only records
    // that at least one was not created.
    for (const auto& [line, site] : sites) {
        // failed is fresh for each site and shared by the messenger and Create, so a refusal names
        // the column of this site's field.
        CGeneratorFieldRef failed;
        CConsoleMessenger messenger(out, err, path + ", line " + std::to_string(line), force, &failed);
        std::string stored;
        // On success the stored path Create reports is listed on the output stream, one per line.
        if (CreateWeatherFile(site, folder, messenger, &stored, &failed) != ECreate::Created) rc = 1;
        else out << "  " << stored << "\n";
    }
    return rc;
}

// import-epw: args after the command name. Exit codes: 0 written, 1 output not written, 2 usage,
// 3 input unreadable or malformed.
int RunImportEpw(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    static const char* const kUsage =
        "usage: import-epw IN.epw -o OUT.wsw [--name STATION] [--region CODE] [--code N]\n"
        "Converts an EPW typical-year weather file into a weather file (.wsw).\n"
        "  -o OUT.wsw       the weather file to write (replaced only when complete)\n"
        "  --name STATION   station name (default: the station of the LOCATION line), at most 99\n"
        "                   characters\n"
        "  --region CODE    two-character region code (default: the state or province of "
        "LOCATION)\n"
        "  --code N         station code: 11 a city shown on a map, 1 other hourly data (default "
        "1)\n"
        "Exit codes: 0 written, 1 output not written, 2 usage, 3 input unreadable or malformed.\n";
    std::string in, outPath, error;
    CEpwImportOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value takes the argument after the option and moves i past it; it fails only when the
        // option is the last argument.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (a == "-o" || a == "--output") {
            if (!value(outPath)) break;
        } else if (a == "--name" || a == "--region") {
            if (!value(v)) {
                // Clearing the output path makes the check after the loop print the usage and
                // return 2 for a --name or --region without a value.
                outPath.clear();
                break;
            }
            (a == "--name" ? options.stationName : options.regionCode) = v;
            // The options are checked after each --name or --region, so a refused value is
            // reported with 2 before the input is opened.
            if (!CheckEpwImportOptions(options, error)) {
                err << "import-epw: " << error << "\n";
                return 2;
            }
        } else if (a == "--code") {
            double code = 0;
            // The code must be a whole number within the range of a 16-bit signed integer; e.g.
            // 2.5 or 40000 exits with 2.
            if (!value(v) || !Number(v, code) || code != std::floor(code) || code < -32768 ||
                code > 32767) {
                err << "import-epw: --code needs a whole number (11 or 1).\n";
                return 2;
            }
            options.stationCode = static_cast<int>(code);
        } else if (!a.empty() && a[0] == '-') {
            err << "import-epw: unknown option \"" << a << "\".\n" << kUsage;
            return 2;
        } else if (in.empty()) {
            in = a;
        } else {
            err << "import-epw: more than one input file.\n" << kUsage;
            return 2;
        }
    }
    if (in.empty() || outPath.empty()) {
        err << kUsage;
        return 2;
    }
    std::vector<std::string> warnings;
    // Warnings are printed whatever the result and before its error message, so a failed
    // conversion still shows what was noticed on the way.
    const EEpwImport result = ConvertEpwFile(in, outPath, options, warnings, error);
    for (const std::string& w : warnings) err << "import-epw: warning: " << w << "\n";
    switch (result) {
    case EEpwImport::Written: break;
    case EEpwImport::BadOptions: err << "import-epw: " << error << "\n"; return 2;
    case EEpwImport::InputNotUsable: err << "import-epw: " << error << "\n"; return 3;
    case EEpwImport::OutputNotWritten: err << "import-epw: " << error << "\n"; return 1;
    }
    out << "Wrote " << outPath << "\n";
    return 0;
}

}  // namespace

// Dispatches on the first argument only: "import-epw" in any other position is taken as a file
// name. Options are handled left to right, so a --help after an unknown option is never reached,
// and an unknown option or a second file name returns 2.
int NimbraCliRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "import-epw")
        return RunImportEpw(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    std::string home, input;
    bool force = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kHelp;
            return 0;
        }
        if (a == "--version") {
            out << "nimbra-cli " HALVO_VERSION "\n";
            return 0;
        }
        if (a == "--home") {
            if (i + 1 >= args.size()) {
                err << kHelp;
                return 2;
            }
            home = args[++i];
        } else if (a == "--force") {
            force = true;
        } else if (!a.empty() && a[0] == '-') {
            err << "nimbra-cli: unknown option \"" << a << "\".\n" << kHelp;
            return 2;
        } else if (input.empty()) {
            input = a;
        } else {
            err << "nimbra-cli: more than one input file.\n" << kHelp;
            return 2;
        }
    }
    // Without a sites file there is nothing to do: the help goes to the error stream with 2.
    if (input.empty()) {
        err << kHelp;
        return 2;
    }
    return RunSites(input, home, force, out, err);
}

}  // namespace nimbra
