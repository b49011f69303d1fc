/*
 * Describes every project field and checks the economic inputs. Both rely on ProjectFields, which
 * walks the document and calls one method per entry on a visitor. CTableBuilder records each
 * entry's key, type and limits in visit order, with dotted prefixes for nested objects and "[]"
 * for lists. CIndex builds that table once, on first use, over a default document, and maps keys
 * to rows. FindProjectField rewrites concrete indices to "[]" before the lookup. CEconomicsChecker
 * walks a real document and keeps the first out-of-range economics real.
 */
#include "project/fields.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_map>

namespace {

// Walks the list once and writes down what it says of every key.
class CTableBuilder {
public:
    std::vector<CFieldInfo> table;

    void Info(const char* k, const char*) { Add(k, EFieldType::Info); }
    void FormatVersion(const char* k) { Add(k, EFieldType::Info); }
    void InfoInt(const char* k, int) { Add(k, EFieldType::Info); }
    void Position(const char* k, int) { Add(k, EFieldType::Position); }
    void I16(const char* k, const std::int16_t&, const CFieldTraits& s) { Number(k, 16, s); }
    void Int(const char* k, const std::int32_t&, const CFieldTraits& s) { Number(k, 32, s); }
    // Reals are always typed Real; integer fields take their type from their traits.
    void F32(const char* k, const float&, const CFieldTraits& s) { Number(k, 32, s, EFieldType::Real); }
    void F64(const char* k, const double&, const CFieldTraits& s) { Number(k, 64, s, EFieldType::Real); }
    // A single "[]" entry stands for all n values.
    void F64Array(const char* k, const double*, int n, const CFieldTraits& s, const char* const*) {
        CFieldInfo& f = Number(std::string(k) + "[]", 64, s, EFieldType::Real);
        f.count = n;
    }
    void Text(const char* k, const std::string&, std::size_t byteLimit) {
        Add(k, EFieldType::Text).byteLimit = byteLimit;
    }
    template <std::size_t N>
    void Text(const char* k, const char (&)[N]) {
        // N - 1 leaves room for the terminating null of a fixed char array.
        Add(k, EFieldType::Text).byteLimit = N - 1;
    }
    void Raw(const char* k, const char*, std::size_t n) { Add(k, EFieldType::Bytes).byteLimit = n; }
    void ScheduleId(const char* k, const C_Schedule4Occ&, const CAirSystem&) {
        Number(k, 32, CFieldTraits{});
    }
    void Digits(const char* k, const std::uint8_t*, int n) {
        Add(k, EFieldType::Digits).byteLimit = static_cast<std::size_t>(n);
    }
    // One entry for the table: each row is kWeekdays digits, with kHoursPerDay rows.
    void DigitRows(const char* k, const std::uint8_t (&)[kHoursPerDay][kWeekdays]) {
        CFieldInfo& f = Add(std::string(k) + "[]", EFieldType::Digits);
        f.byteLimit = kWeekdays;
        f.count = kHoursPerDay;
    }
    void Object(const char* k, const std::function<void()>& body) {
        Add(k, EFieldType::Group);
        // Keys visited inside `body` are prefixed "parent.k"; popped afterwards so siblings are
        // unaffected.
        m_prefix.push_back(Key(k));
        body();
        m_prefix.pop_back();
    }
    void Array(const char* k, int n, const std::function<void(int)>& body) {
        const std::string key = Key(k) + "[]";
        Add(std::string(k) + "[]", EFieldType::Group).count = n;
        m_prefix.push_back(key);
        // Only element 0 is walked, giving one set of "k[]." keys for the whole list.
        body(0);  // every element has the same fields
        m_prefix.pop_back();
    }

private:
    std::string Key(const std::string& k) const {
        return m_prefix.empty() ? k : m_prefix.back() + "." + k;
    }
    // The returned reference is used at once by callers, since a later push_back may move the
    // table.
    CFieldInfo& Add(const std::string& k, EFieldType type) {
        CFieldInfo f;
        f.key = Key(k);
        f.type = type;
        table.push_back(std::move(f));
        return table.back();
    }
    CFieldInfo& Number(const std::string& k, int bits, const CFieldTraits& s,
                       EFieldType type = EFieldType::Integer) {
        CFieldInfo& f = Add(k, type == EFieldType::Real ? type : s.type);
        f.bits = bits;
        f.unit = s.unit;
        f.per = s.per;
        f.unitChecked = s.unitChecked;
        f.listSize = s.listSize;
        f.hasRange = s.hasRange;
        f.min = s.min;
        f.max = s.max;
        return f;
    }

    std::vector<std::string> m_prefix;
};

// The table and its keys, built once; the keys point into the table, which never moves.
struct CIndex {
    std::vector<CFieldInfo> table;
    // The string_view keys point into `table`'s strings; the map is built only after the move into
    // `table`, and copying is deleted so they stay valid.
    std::unordered_map<std::string_view, std::size_t> byKey;

    CIndex() {
        CTableBuilder b;
        // The document only supplies the shape of the walk; its values are not recorded.
        const auto doc = std::make_unique<const CHalvo98Doc>();  // too large for a small stack
        ProjectFields(b, *doc);
        table = std::move(b.table);
        for (std::size_t n = 0; n < table.size(); ++n) byKey.emplace(table[n].key, n);
    }
    CIndex(const CIndex&) = delete;
    CIndex& operator=(const CIndex&) = delete;
};

const CIndex& Index() {
    // A function-local static: built on the first call, once, with thread-safe initialization.
    static const CIndex index;
    return index;
}

const CFieldInfo* Exact(std::string_view key) {
    const CIndex& index = Index();
    const auto it = index.byKey.find(key);
    return it == index.byKey.end() ? nullptr : &index.table[it->second];
}

}  // namespace

const std::vector<CFieldInfo>& ProjectFieldTable() { return Index().table; }

// Example: "a[2].b" becomes "a[].b" and is found only if entry "a[]" has a count above 2; "a[].b"
// skips the count check.
const CFieldInfo* FindProjectField(std::string_view keyPath) {
    // The generic form: each "[n]" becomes "[]", with n checked against its list's length.
    std::string generic;
    generic.reserve(keyPath.size());
    for (std::size_t i = 0; i < keyPath.size(); ++i) {
        generic += keyPath[i];
        if (keyPath[i] != '[') continue;
        std::size_t j = i + 1;
        long n = 0;
        // Digits stop being read once n reaches 1000000, so an oversized index leaves a digit
        // before ']' and fails below.
        while (j < keyPath.size() && keyPath[j] >= '0' && keyPath[j] <= '9' && n < 1000000)
            n = n * 10 + (keyPath[j++] - '0');
        // An unclosed bracket or a non-digit inside it gives null.
        if (j >= keyPath.size() || keyPath[j] != ']') return nullptr;
        generic += ']';
        if (j > i + 1) {
            // At this point `generic` ends in the list's own "[]" key, whose count is the list
            // length.
            const CFieldInfo* list = Exact(generic);
            if (!list || n >= list->count) return nullptr;
        }
        // Skips the digits and the closing bracket already handled.
        i = j;
    }
    return Exact(generic);
}

namespace {

// Walks the list over a project and stops at the first real of the economics outside its limits.
class CEconomicsChecker {
public:
    std::string error;

    void Info(const char*, const char*) {}
    void FormatVersion(const char*) {}
    void InfoInt(const char*, int) {}
    void Position(const char*, int) {}
    void I16(const char*, const std::int16_t&, const CFieldTraits&) {}
    void Int(const char*, const std::int32_t&, const CFieldTraits&) {}
    void F32(const char*, const float&, const CFieldTraits&) {}
    // Only 64-bit reals are checked; the walk's other entries are ignored.
    void F64(const char* k, const double& x, const CFieldTraits& s) { Check(Key(k), x, s); }
    void F64Array(const char* k, const double* x, int n, const CFieldTraits& s, const char* const*) {
        for (int i = 0; i < n; ++i) Check(Key(k) + "[" + std::to_string(i) + "]", x[i], s);
    }
    void Text(const char*, const std::string&, std::size_t) {}
    template <std::size_t N>
    void Text(const char*, const char (&)[N]) {}
    void Raw(const char*, const char*, std::size_t) {}
    void ScheduleId(const char*, const C_Schedule4Occ&, const CAirSystem&) {}
    void Digits(const char*, const std::uint8_t*, int) {}
    void DigitRows(const char*, const std::uint8_t (&)[kHoursPerDay][kWeekdays]) {}
    void Object(const char* k, const std::function<void()>& body) {
        m_prefix.push_back(Key(k));
        body();
        m_prefix.pop_back();
    }
    // Never calls `body`, so nothing inside a list is checked.
    void Array(const char*, int, const std::function<void(int)>&) {}  // the walls: not economics

private:
    std::string Key(const char* k) const { return m_prefix.empty() ? k : m_prefix.back() + "." + k; }
    void Check(const std::string& key, double x, const CFieldTraits& s) {
        // Keeps only the first error, checks only keys under "economics." (rfind at 0 is a prefix
        // test), and only fields with a range.
        if (!error.empty() || key.rfind("economics.", 0) != 0 || !s.hasRange) return;
        char buf[160];
        // NaN and infinities get their own message because comparisons with NaN are always false.
        if (!std::isfinite(x))
            std::snprintf(buf, sizeof buf, "must be a number from %.15g to %.15g", s.min, s.max);
        else if (x < s.min || x > s.max)
            std::snprintf(buf, sizeof buf, "%.15g is outside %.15g to %.15g", x, s.min, s.max);
        else
            return;
        error = key + ": " + buf;
    }
    std::vector<std::string> m_prefix;
};

}  // namespace

// `error` is written only on failure and is otherwise left as it was.
bool CheckEconomicInputs(const CHalvo98Doc& doc, std::string& error) {
    CEconomicsChecker c;
    ProjectFields(c, doc);
    if (c.error.empty()) return true;
    error = c.error;
    return false;
}
