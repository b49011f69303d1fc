/*
 * Converts a stored project to and from an ordered JSON document. One field walk, ProjectFields,
 * runs with either of two visitors. CPrinter builds the output tree by pushing a fresh object for
 * each nested Object or Array call and writing every key into the innermost one. CApplier walks
 * the parsed tree with a parallel stack, records every key it asks for, and then refuses any key
 * it did not ask for. The applier keeps only the first problem; once `ok` is false, Take returns
 * nothing and later calls read nothing. ParseJsonDocument and ReadJsonFile bound size, depth and
 * duplicate keys before the applier sees a tree, and ApplyProjectDocument checks the whole project
 * afterwards.
 */
#include "cli/project_json.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "maker/cp1252.h"
#include "maker/file.h"
#include "maker/schedule.h"
#include "project/doc.h"
#include "project/fields.h"
#include "project/walls.h"

using nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// The unit a value of `traits` is written with: its SI unit, or for money the project's currency
// symbol, "/" and what a price is per (`per` where the list names it element by element).
std::string JsonUnit(const CFieldTraits& traits, const std::string& currency, const char* per = nullptr) {
    // Non-money fields take their unit straight from SiUnitName, and `per` is ignored for them.
    if (traits.unit != EUnitKind::Money) return SiUnitName(traits.unit);
    const std::string what = per ? per : SiUnitName(traits.per);
    // A price per nothing (an empty per-unit name) is written with the bare currency symbol.
    if (what.empty()) return currency;
    // A per-unit that already holds a slash is parenthesised so the result reads unambiguously:
    // with currency "$", "m2" gives "$/m2" and "l/s" gives "$/(l/s)".
    return currency + "/" + (what.find('/') == std::string::npos ? what : "(" + what + ")");
}

// ---------------------------------------------------------------------------------------------
// Printing.

// Stored bytes (Windows-1252) as a JSON text. A byte the code page leaves unassigned shows as
// U+FFFD; such a text is refused when read back, naming its field, rather than stored changed.
std::string Utf8(const char* p, std::size_t n) { return CP1252_ToUtf8(std::string_view(p, n)); }

// A 32-bit real as the double that prints with its 9 significant digits, so that the document shows
// "0.349999994" and not the 17 digits of the widened value; it reads back to the same float.
ojson Real(float x) {
    // JSON has no number for NaN or the infinities, so they are written as null; the reader takes
    // null back as NaN.
    if (!std::isfinite(x)) return nullptr;
    char buf[40];
    // Nine significant digits single out every float. strtod returns the double nearest that short
    // text, and the JSON printer then emits the short form rather than the digits of the widened
    // value.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(x));
    return std::strtod(buf, nullptr);
}
// A double needs no rounding; the library prints it with enough digits to read back exactly.
ojson Real(double x) {
    if (!std::isfinite(x)) return nullptr;
    return x;
}

template <typename T>
ojson Quantity(T x, const std::string& unit) {
    // A value with no unit is written as a bare number; otherwise it becomes {"value", "unit"},
    // and the reader accepts both forms.
    if (unit.empty()) return Real(x);
    ojson q;
    q["value"] = Real(x);
    q["unit"] = unit;
    return q;
}

// Each byte becomes one character, '1' for any nonzero value: {1, 0, 2} gives "101".
std::string Flags(const std::uint8_t* f, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += f[i] ? '1' : '0';
    return s;
}

// The printing visitor of ProjectFields. Each method mirrors one of CApplier's, taking values
// instead of references, and writes into the innermost open object, which is `root` when nothing
// is open.
class CPrinter {
public:
    // The currency symbol is resolved once here, because every money field's unit is built from
    // it.
    explicit CPrinter(const CHalvo98Doc& doc) : m_currency(CurrencySymbol(doc.currency)) {}
    ojson root = ojson::object();

    void Info(const char* k, const char* value) { Top()[k] = value; }
    void FormatVersion(const char* k) { Top()[k] = kProjectFormatVersion; }
    void InfoInt(const char* k, int value) { Top()[k] = value; }
    void Position(const char* k, int number) { Top()[k] = number; }
    // Integer fields carry no unit, so the traits go unused on this side.
    void I16(const char* k, std::int16_t x, const CFieldTraits&) { Top()[k] = x; }
    void Int(const char* k, std::int32_t x, const CFieldTraits&) { Top()[k] = x; }
    void F32(const char* k, float x, const CFieldTraits& s) { Top()[k] = Quantity(x, JsonUnit(s, m_currency)); }
    void F64(const char* k, double x, const CFieldTraits& s) { Top()[k] = Quantity(x, JsonUnit(s, m_currency)); }
    // `per`, when given, names the per-unit of each element; when it is null, every element uses
    // traits.per.
    void F64Array(const char* k, const double* x, int n, const CFieldTraits& s, const char* const* per) {
        ojson a = ojson::array();
        for (int i = 0; i < n; ++i) a.push_back(Quantity(x[i], JsonUnit(s, m_currency, per ? per[i] : nullptr)));
        Top()[k] = a;
    }
    // The byte limit is enforced only when a document is read back.
    void Text(const char* k, const std::string& s, std::size_t) { Top()[k] = Utf8(s.data(), s.size()); }
    // strnlen stops at the first zero or at N, so an array that fills all N bytes without a
    // terminator is not read past its end.
    template <std::size_t N>
    void Text(const char* k, const char (&s)[N]) { Top()[k] = Utf8(s, strnlen(s, N)); }
    // All n bytes are converted, trailing zero padding included.
    void Raw(const char* k, const char* p, std::size_t n) { Top()[k] = Utf8(p, n); }
    // Only the id is printed; the air system matters only to the reader.
    void ScheduleId(const char* k, const C_Schedule4Occ& s, const CAirSystem&) { Top()[k] = s.id; }
    void Digits(const char* k, const std::uint8_t* f, int n) { Top()[k] = Flags(f, n); }
    // Twenty-four texts, one per hour, each with one digit per weekday.
    void DigitRows(const char* k, const std::uint8_t (&rows)[kHoursPerDay][kWeekdays]) {
        ojson h = ojson::array();
        for (int i = 0; i < kHoursPerDay; ++i) h.push_back(Flags(rows[i], kWeekdays));
        Top()[k] = h;
    }
    // The body fills a new object on the stack. The object is moved out and popped before Top() is
    // called, so it lands in the parent and not in itself.
    void Object(const char* k, const std::function<void()>& body) {
        m_stack.push_back(ojson::object());
        body();
        ojson o = std::move(m_stack.back());
        m_stack.pop_back();
        Top()[k] = std::move(o);
    }
    // Always writes n elements, each filled by body(i) in its own object, in index order.
    void Array(const char* k, int n, const std::function<void(int)>& body) {
        ojson a = ojson::array();
        for (int i = 0; i < n; ++i) {
            m_stack.push_back(ojson::object());
            body(i);
            a.push_back(std::move(m_stack.back()));
            m_stack.pop_back();
        }
        Top()[k] = std::move(a);
    }

private:
    ojson& Top() { return m_stack.empty() ? root : m_stack.back(); }
    std::string m_currency;
    std::vector<ojson> m_stack;
};

// ---------------------------------------------------------------------------------------------
// Reading: every key optional, unknown keys refused (a misspelt key must not be ignored).

class CApplier {
public:
    // Holds a reference to doc.currency, so a currency applied earlier in the walk already sets
    // the unit expected for later money fields. The root level has an empty path.
    CApplier(const json& root, const CHalvo98Doc& doc) : m_currency(doc.currency) {
        m_stack.push_back({&root, "", {}});
    }
    bool ok = true;
    std::string problem;

    // The value, when present, must equal the printed one exactly; leaving it out is allowed.
    void Info(const char* k, const char* value) {
        const json* j = Take(k);
        if (j && !(j->is_string() && j->get<std::string>() == value))
            Fail(k, std::string("must be \"") + value + "\"");
    }
    // Taking the key marks it as known; its value is ignored whatever its type.
    void InfoInt(const char* k, int) { Take(k); }  // shown for the reader; not applied
    void Position(const char* k, int) { Take(k); }
    // Documents from before the key had none and are read as version 1.
    void FormatVersion(const char* k) {
        const int newest = kProjectFormatVersion;
        const json* j = Take(k);
        if (!j) return;
        // A real such as 2.0 is refused even though it is whole.
        if (!j->is_number_integer() && !j->is_number_unsigned()) {
            Fail(k, "must be a whole number");
            return;
        }
        const std::int64_t v = j->get<std::int64_t>();
        // Any value outside 1 to the newest is refused; with kProjectFormatVersion at 2, a 3 gives
        // "3 is not a version this program reads (1 to 2)".
        if (v < 1 || v > newest)
            Fail(k, std::to_string(v) + " is not a version this program reads (1 to " + std::to_string(newest) + ")");
    }
    void I16(const char* k, std::int16_t& x, const CFieldTraits&) {
        std::int64_t v;
        // Integer checks the range before narrowing, so an I16 field given 40000 is refused rather
        // than wrapped.
        if (Integer(k, INT16_MIN, INT16_MAX, v)) x = static_cast<std::int16_t>(v);
    }
    void Int(const char* k, std::int32_t& x, const CFieldTraits&) {
        std::int64_t v;
        if (Integer(k, INT32_MIN, INT32_MAX, v)) x = static_cast<std::int32_t>(v);
    }
    void F32(const char* k, float& x, const CFieldTraits& s) {
        const json* j = Take(k);
        double v;
        // unitChecked decides whether a given unit text must match the expected unit.
        if (j && Quantity(k, *j, JsonUnit(s, CurrencySymbol(m_currency)), s.unitChecked, v)) {
            // The value is read as a double, so a finite value above FLT_MAX (such as 1e39) is
            // refused before the float cast. NaN and the infinities pass through unchanged.
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
                Fail(k, "is too large for a 32-bit real");
            else
                x = static_cast<float>(v);
        }
    }
    void F64(const char* k, double& x, const CFieldTraits& s) {
        const json* j = Take(k);
        double v;
        if (j && Quantity(k, *j, JsonUnit(s, CurrencySymbol(m_currency)), s.unitChecked, v)) x = v;
    }
    // A shorter array leaves the trailing elements as they were. Elements before a failing one are
    // already stored.
    void F64Array(const char* k, double* x, int n, const CFieldTraits& s, const char* const* per) {
        const json* j = Take(k);
        if (!j) return;
        if (!j->is_array() || j->size() > static_cast<std::size_t>(n)) {
            Fail(k, "must be an array of at most " + std::to_string(n) + " numbers");
            return;
        }
        for (std::size_t i = 0; i < j->size(); ++i) {
            double v;
            const std::string unit = JsonUnit(s, CurrencySymbol(m_currency), per ? per[i] : nullptr);
            // Array elements always have their unit checked, whatever the field's unitChecked
            // says.
            if (!Quantity(std::string(k) + "[" + std::to_string(i) + "]", (*j)[i], unit, true, v)) return;
            x[i] = v;
        }
    }
    void Text(const char* k, std::string& s, std::size_t maxBytes) {
        std::string bytes;
        // maxBytes counts Windows-1252 bytes, not UTF-8 bytes; see Bytes.
        if (Bytes(k, bytes, maxBytes)) s = bytes;
    }
    template <std::size_t N>
    void Text(const char* k, char (&s)[N]) {
        std::string bytes;
        // N - 1 keeps room for the terminator. A zero inside the text would cut it short when it
        // is read back as a C string, so it is refused.
        if (!Bytes(k, bytes, N - 1)) return;
        if (bytes.find('\0') != std::string::npos) {
            Fail(k, "must not contain a zero character");
            return;
        }
        // The whole array is cleared first, so no tail of the old text survives behind a shorter
        // one.
        std::memset(s, 0, N);
        std::memcpy(s, bytes.data(), bytes.size());
    }
    // Fixed raw bytes: a shorter text is padded with zero bytes.
    void Raw(const char* k, char* p, std::size_t n) {
        std::string bytes;
        // Unlike Text, zero bytes are allowed and no terminator is kept, so all n bytes may hold
        // text.
        if (!Bytes(k, bytes, n)) return;
        std::memset(p, 0, n);
        std::memcpy(p, bytes.data(), bytes.size());
    }
    // A built-in id brings its name and flags; a library id is read from the library unless the
    // flags come with it. A name and flags given beside the id then override.
    void ScheduleId(const char* k, C_Schedule4Occ& s, CAirSystem& air) {
        // If the key is absent, the schedule and the air system's scheduleId stay untouched.
        if (!Peek(k)) return;
        // Looks ahead at sibling keys in the same object without marking them; the walk takes them
        // itself later.
        const bool flagsGiven = Peek("halfMonths") != nullptr || Peek("hours") != nullptr;
        std::int32_t newId = s.id;
        // Int marks the key as seen and range-checks it.
        Int(k, newId, CFieldTraits{});
        if (!ok) return;
        // A nonzero result takes the library path; with flags given, no library read is attempted
        // and the id is stored as is.
        if (s.AssignSchedule(newId) != 0) {
            if (!flagsGiven) {
                std::string why;
                // Only an id that IsChangable accepts is looked up in the library; `why` receives
                // the library's own reason, if any, for the message.
                if (!C_Schedule4Occ::IsChangable(newId) || s.ReadFromLib(newId, ScheduleLibraryPath(), &why) != 0) {
                    Fail(k, "schedule " + std::to_string(newId) +
                                " is neither built in nor readable from the schedule library" +
                                (why.empty() ? "" : " (" + why + ")"));
                    return;
                }
            }
            s.id = newId;
        }
        air.scheduleId = newId;  // the air system's own "scheduleId", when given, comes later
    }
    // FlagValue changes `out` only when every digit is valid.
    void Digits(const char* k, std::uint8_t* out, int n) {
        const json* j = Take(k);
        if (j) FlagValue(k, *j, out, n);
    }
    void DigitRows(const char* k, std::uint8_t (&rows)[kHoursPerDay][kWeekdays]) {
        const json* h = Take(k);
        if (!h) return;
        // Exactly 24 rows are required. Reading stops at the first bad row, leaving earlier rows
        // already written.
        if (!h->is_array() || h->size() != kHoursPerDay) {
            Fail(k, "must be an array of 24 texts of 7 digits 0 or 1 (Monday..Sunday)");
            return;
        }
        for (int i = 0; i < kHoursPerDay && ok; ++i)
            FlagValue(std::string(k) + "[" + std::to_string(i) + "]", (*h)[i], rows[i], kWeekdays);
    }
    // The path is computed before the push, so nested keys read "parent.key". After the body has
    // read its keys, EndObject refuses any key in this object that was not taken.
    void Object(const char* k, const std::function<void()>& body) {
        const json* j = Take(k);
        if (!j || !ok) return;
        if (!j->is_object()) {
            Fail(k, "must be an object");
            return;
        }
        m_stack.push_back({j, Path(k), {}});
        body();
        EndObject();
        m_stack.pop_back();
    }
    void Array(const char* k, int n, const std::function<void(int)>& body) {
        const json* j = Take(k);
        if (!j || !ok) return;
        // More elements than n are refused; elements the array does not reach keep their values.
        if (!j->is_array() || j->size() > static_cast<std::size_t>(n)) {
            Fail(k, "must be an array of at most " + std::to_string(n) + " objects");
            return;
        }
        for (std::size_t i = 0; i < j->size() && ok; ++i) {
            std::string at = Path(k) + "[" + std::to_string(i) + "]";
            if (!(*j)[i].is_object()) {
                // `at` is already the full path, so the problem is set directly; Fail would prefix
                // the path a second time.
                problem = at + ": must be an object";
                ok = false;
                return;
            }
            m_stack.push_back({&(*j)[i], at, {}});
            body(static_cast<int>(i));
            EndObject();
            m_stack.pop_back();
        }
    }
    // The root's own keys are checked last, after every nested object has been checked as it
    // closed.
    void Finish() {
        if (!m_stack.front().node->is_object()) {
            ok = false;
            problem = "the document must be a JSON object";
            return;
        }
        EndObject();
    }

private:
    const std::int32_t& m_currency;  // the document's, as far as it is applied
    // One open JSON object: its node, the dotted path used to name problems, and every key the
    // walk asked for there.
    struct Level {
        const json* node;
        std::string path;
        std::vector<std::string> seen;
    };

    // At the root, the key stands alone; under "walls[2]", "area" becomes "walls[2].area".
    std::string Path(const std::string& k) const {
        const std::string& base = m_stack.back().path;
        return base.empty() ? k : base + "." + k;
    }
    // Only the first problem is kept; later failures are ignored.
    void Fail(const std::string& k, const std::string& what) {
        if (!ok) return;
        ok = false;
        problem = Path(k) + ": " + what;
    }
    // Does not mark the key as seen, so it can be used to look ahead.
    const json* Peek(const char* k) const {
        const json& node = *m_stack.back().node;
        if (!node.is_object()) return nullptr;
        auto it = node.find(k);
        return it == node.end() ? nullptr : &*it;
    }
    // The key is recorded even when reading has already failed or the key is absent, so every key
    // the walk knows is accepted.
    const json* Take(const char* k) {
        m_stack.back().seen.emplace_back(k);
        if (!ok) return nullptr;
        return Peek(k);
    }
    // Keys are checked in document order, and the first key not taken is reported as unknown.
    void EndObject() {
        if (!ok) return;
        const Level& level = m_stack.back();
        for (auto it = level.node->begin(); it != level.node->end(); ++it) {
            bool known = false;
            for (const std::string& s : level.seen) known = known || s == it.key();
            if (!known) {
                Fail(it.key(), "unknown field");
                return;
            }
        }
    }
    bool Integer(const char* k, std::int64_t lo, std::int64_t hi, std::int64_t& v) {
        const json* j = Take(k);
        if (!j) return false;
        if (j->is_number_integer() || j->is_number_unsigned()) {
            // An unsigned value above `hi` is refused before get<int64_t>, which would wrap a
            // value above INT64_MAX into a negative one: 18446744073709551615 must not become -1.
            if (j->is_number_unsigned() && j->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
                Fail(k, "is out of range");
                return false;
            }
            v = j->get<std::int64_t>();
            if (v >= lo && v <= hi) return true;
            Fail(k, "is out of range");
            return false;
        }
        Fail(k, "must be a whole number");
        return false;
    }
    // A real is a number, or {"value": number, "unit": text} where it has a unit (a bare number is
    // taken in that unit). null is a value that does not exist (NaN); the texts "NaN", "Infinity"
    // and "-Infinity" are how documents of version 1 wrote the reals JSON has no number for.
    bool Quantity(const std::string& k, const json& j, const std::string& unit, bool checked, double& v) {
        // A bare number, null or version-1 text skips the unit check and is taken in the expected
        // unit.
        if (!j.is_object()) return Number(k, j, v);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "value" && it.key() != "unit") {
                Fail(k + "." + it.key(), "unknown field");
                return false;
            }
        const auto u = j.find("unit");
        if (u != j.end()) {
            if (!u->is_string()) {
                Fail(k + ".unit", "must be a text");
                return false;
            }
            // When the field is not checked, any unit text is accepted; it is never converted.
            if (checked && u->get_ref<const std::string&>() != unit) {
                // An empty expected unit means the value is unitless, so any unit given is refused
                // with that message.
                Fail(k + ".unit", unit.empty() ? "this value has no unit" : "must be \"" + unit + "\"");
                return false;
            }
        }
        const auto value = j.find("value");
        if (value == j.end()) {
            Fail(k, "has no \"value\"");
            return false;
        }
        return Number(k + ".value", *value, v);
    }
    // Shared by bare values and "value" members; null and the three version-1 texts are the only
    // non-numbers accepted.
    bool Number(const std::string& k, const json& j, double& v) {
        if (j.is_number()) {
            v = j.get<double>();
            return true;
        }
        if (j.is_null()) {
            v = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (s == "NaN") v = std::numeric_limits<double>::quiet_NaN();
            else if (s == "Infinity") v = std::numeric_limits<double>::infinity();
            else if (s == "-Infinity") v = -std::numeric_limits<double>::infinity();
            else {
                Fail(k, "must be a number");
                return false;
            }
            return true;
        }
        Fail(k, "must be a number");
        return false;
    }
    // A JSON text as stored bytes: Windows-1252, as every file holds its texts; a limit counts the
    // stored bytes (one per character).
    bool Bytes(const char* k, std::string& bytes, std::size_t maxBytes) {
        const json* j = Take(k);
        if (!j) return false;
        if (!j->is_string()) {
            Fail(k, "must be a text");
            return false;
        }
        std::string bad;
        // On failure, `bad` holds the offending character, which Named spells out for the message.
        if (!CP1252_FromUtf8(j->get_ref<const std::string&>(), bytes, &bad)) {
            Fail(k, "has a character that cannot be stored, " + Named(bad) +
                        " (the project keeps its texts in Windows-1252)");
            return false;
        }
        // The limit is applied after conversion, at one byte per character: "é" is two UTF-8 bytes
        // but counts as one.
        if (bytes.size() > maxBytes) {
            Fail(k, "is longer than " + std::to_string(maxBytes) + " characters");
            return false;
        }
        return true;
    }
    // "\"ń\" (U+0144)": a character as the reader sees it and by its code point, which tells an
    // invisible one apart.
    static std::string Named(const std::string& utf8) {
        // Empty text or an ASCII lead byte is returned as it is.
        if (utf8.empty() || static_cast<unsigned char>(utf8[0]) < 0x80) return utf8;  // not one character
        const auto b0 = static_cast<unsigned char>(utf8[0]);
        // The lead byte gives the sequence length: 0xF0 and above starts four bytes, 0xE0 three,
        // and otherwise two.
        const int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : 1;
        // 0x3F >> extra keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. For "ń" (C5 84):
        // 0xC5 & 0x1F = 5, and (5 << 6) | 0x04 = 0x144 gives "U+0144".
        char32_t cp = b0 & (0x3F >> extra);
        // Bounded by the string size, so a truncated sequence is not read past its end.
        for (int i = 1; i <= extra && i < static_cast<int>(utf8.size()); ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        return "\"" + utf8 + "\" (" + code + ")";
    }
    bool FlagValue(const std::string& k, const json& j, std::uint8_t* out, int n) {
        if (!j.is_string() || j.get_ref<const std::string&>().size() != static_cast<std::size_t>(n)) {
            Fail(k, "must be a text of " + std::to_string(n) + " digits 0 or 1");
            return false;
        }
        const std::string& s = j.get_ref<const std::string&>();
        // Digits are collected here and copied only after all have passed, so a bad text leaves
        // `out` unchanged.
        std::uint8_t tmp[24];
        for (int i = 0; i < n; ++i) {
            if (s[i] != '0' && s[i] != '1') {
                Fail(k, "must be a text of " + std::to_string(n) + " digits 0 or 1");
                return false;
            }
            tmp[i] = static_cast<std::uint8_t>(s[i] - '0');
        }
        std::memcpy(out, tmp, n);
        return true;
    }
    std::vector<Level> m_stack;
};
}  // namespace

// Indented by two spaces, with a final newline so the printed document ends its last line.
std::string ProjectToJson(const CHalvo98Doc& doc) {
    CPrinter p(doc);
    ProjectFields(p, doc);
    return p.root.dump(2) + "\n";
}

namespace {

// The deepest nesting of the text, counted outside strings; stops counting past `limit`.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Returns as soon as the limit is passed; the caller only needs to see a value above
            // it.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// The size and depth checks come before the parser, so it never meets an oversized text or a deep
// nesting. Duplicate keys are collected by the parse callback and refused after parsing.
bool ParseJsonDocument(const std::string& jsonText, nlohmann::json& root, std::string& error) {
    if (jsonText.size() > kJsonMaxBytes) {
        error = "the document is larger than " + std::to_string(kJsonMaxBytes / (1024 * 1024)) +
                " MB (no document of this program comes near that)";
        return false;
    }
    if (NestingDepth(jsonText, kJsonMaxDepth) > kJsonMaxDepth) {
        error = "the document nests deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return false;
    }
    // The parser keeps the last of two equal keys; a key given twice is refused, named by its path.
    // One entry per open container: how its parent names it, and for an object the keys seen so far
    // (a hash set, so that many keys cost linear time) and the last one; the path is built only to
    // name a refusal.
    struct Open {
        std::string name;  // "walls", "[2]"; empty for the root
        bool array;
        std::size_t index = 0;
        std::string lastKey;
        std::unordered_set<std::string> keys;
    };
    std::vector<Open> open;
    std::string duplicate;
    // The name a new container gets from its parent. In an array the index advances here for a
    // container child, while the value event advances it for a plain value.
    auto childName = [&]() -> std::string {
        if (open.empty()) return {};
        Open& top = open.back();
        // The root container has no parent and gets an empty name.
        if (top.array) return "[" + std::to_string(top.index++) + "]";
        return top.lastKey;
    };
    // Skips the root entry and joins names with dots, except before an index. Open root, "walls",
    // "[2]" with last "area" gives "walls[2].area".
    auto pathOf = [&](const std::string& last) {
        std::string path;
        for (std::size_t i = 1; i < open.size(); ++i)
            path += (open[i].name[0] == '[' || path.empty() ? "" : ".") + open[i].name;
        return path.empty() ? last : path + "." + last;
    };
    // Always returns true, so every value is kept in the tree.
    auto watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start: {
            Open o;
            o.name = childName();
            o.array = event == json::parse_event_t::array_start;
            open.push_back(std::move(o));
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!open.empty()) open.pop_back();
            break;
        case json::parse_event_t::key: {
            Open& top = open.back();
            top.lastKey = parsed.get<std::string>();
            // A false result from insert means the key was already in this object. Only the first
            // duplicate is recorded, and parsing goes on to the end.
            if (!top.keys.insert(top.lastKey).second && duplicate.empty()) duplicate = pathOf(top.lastKey);
            break;
        }
        case json::parse_event_t::value:
            if (!open.empty() && open.back().array) ++open.back().index;
            break;
        }
        return true;
    };
    try {
        root = json::parse(jsonText, watch);
    } catch (const json::exception& e) {  // syntax errors and numbers beyond 64-bit range
        error = std::string("not valid JSON: ") + e.what();
        return false;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read the document";
        return false;
    }
    if (!duplicate.empty()) {
        error = duplicate + ": the key is given twice";
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // A folder is refused by name first, so the message says it is a folder rather than reporting
    // a failed read.
    const std::string host = FILE_HostPath(path);
    if (std::filesystem::is_directory(host, ec)) {
        error = "cannot open the file (it is a folder)";
        return false;
    }
    std::ifstream in(host, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // A failed size query is not an error; the bounded read below still enforces the limit.
    const auto size = std::filesystem::file_size(host, ec);
    if (!ec && size > kJsonMaxBytes) {
        error = "the document is larger than " + std::to_string(kJsonMaxBytes / (1024 * 1024)) +
                " MB (no document of this program comes near that)";
        return false;
    }
    // Read no more than the limit and one byte, whatever the size said (a pipe has none).
    text.assign(kJsonMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end early sets only failbit, which is normal for a file shorter than the
    // buffer; only badbit is an error.
    if (in.bad()) {
        error = "read error";
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Having read limit + 1 bytes means the stream is oversized, even when its size could not be
    // queried beforehand.
    if (text.size() > kJsonMaxBytes) {
        error = "the document is larger than " + std::to_string(kJsonMaxBytes / (1024 * 1024)) +
                " MB (no document of this program comes near that)";
        return false;
    }
    return true;
}

// Parsing failures and application failures both report through `error`.
bool ApplyProjectJson(CHalvo98Doc& doc, const std::string& jsonText, std::string& error) {
    json root;
    if (!ParseJsonDocument(jsonText, root, error)) return false;
    return ApplyProjectDocument(doc, root, error);
}

bool ApplyProjectDocument(CHalvo98Doc& doc, const nlohmann::json& root, std::string& error) {
    CApplier a(root, doc);
    // Checked before the walk, since the applier's root level expects an object.
    if (!root.is_object()) {
        error = "the document must be a JSON object";
        return false;
    }
    ProjectFields(a, doc);
    // Finish runs even after a failure; it then does nothing, and the first problem is kept.
    a.Finish();
    if (!a.ok) {
        error = a.problem;
        return false;
    }
    // A document makes a project the Simulate command can run; a file that is not one still opens
    // (to be repaired in the dialogs), but it is not made here.
    if (!(doc.applicationType >= 1 && doc.applicationType <= 3)) {
        error = "applicationType: must be 1, 2 or 3";
        return false;
    }
    const CWallsCheck walls = CheckPresentWalls(doc.wallPresent);
    // walls.wall is a 1-based wall number; the path uses the 0-based index. The path is only used
    // in the fault cases.
    const std::string at = "walls[" + std::to_string(walls.wall - 1) + "].present";
    switch (walls.fault) {
    case EWallsFault::None: break;
    case EWallsFault::NotAFlag: error = at + ": must be 0 or 1"; return false;
    case EWallsFault::Gap:
        error = at + ": wall " + std::to_string(walls.wall) + " is present but wall " +
                std::to_string(walls.absent) + " is not (the present walls are walls 1 to n)";
        return false;
    case EWallsFault::NoWall: error = "walls: no wall is present (walls[0].present must be 1)"; return false;
    }
    // Checks whatever economic inputs CheckEconomicInputs covers; it fills `error` itself.
    if (!CheckEconomicInputs(doc, error)) return false;
    // Runs last, after every check has passed. Each wall's schedule is passed that wall's air
    // system half-month and hourly operation arrays.
    for (int w = 0; w < kWallCount; ++w)
        doc.schedules[w].Convert2BOOLs(doc.airSystems[w].halfMonthOperation, doc.airSystems[w].hourlyOperation);
    return true;
}
