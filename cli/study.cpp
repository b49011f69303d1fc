/*
 * Reads a parameter study ("halvo-study") over a project and makes the project changes of each
 * variant. For each field, ReadStudy parses the key into a path with ParseKey and uses StudyField
 * to check that the project's field list allows varying it. It takes the field's base value from
 * the project's JSON form, expands a range into values, and tries each value on a copy of the base
 * project. A variant is a choice of one value index per field, where -1 keeps the base value.
 * CStudy::Choice maps a variant number to a choice, either over all combinations (grid) or one
 * field at a time. ApplyVariant builds a sparse project document with SetAt and applies it.
 */
#include "cli/study.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/project_json.h"
#include "project/doc.h"
#include "project/fields.h"

using nlohmann::json;

namespace {

bool IsQuantity(const json& j) {
    // An object with any member beyond "value" and "unit" is not a quantity.
    return j.is_object() && j.size() == 2 && j.contains("value") && j.contains("unit");
}

// A key is name(.name|[index])*, each name a letter then letters or digits, each index 1 to 4
// digits. Scanned by hand in one pass: a backtracking matcher recurses on the length of what it is
// given, and a key comes from the user.
bool ParseKey(const std::string& key, std::vector<CKeyStep>& path, std::string& why) {
    path.clear();
    // The length is checked before the scan, so an over-long key is refused with its length
    // instead of being scanned.
    if (key.size() > kMaxStudyKeyLength) {
        why = "is " + std::to_string(key.size()) + " characters long; no key of the project document is longer than " +
              std::to_string(kMaxStudyKeyLength);
        return false;
    }
    const auto bad = [&] {
        why = "\"" + key +
              "\" is not a key of the project document (a key reads like "
              "walls[0].collector.azimuth)";
        return false;
    };
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    for (;;) {
        if (at >= key.size() || !letter(key[at])) return bad();
        const std::size_t start = at;
        while (at < key.size() && (letter(key[at]) || digit(key[at]))) ++at;
        CKeyStep step{key.substr(start, at - start), -1};
        if (at < key.size() && key[at] == '[') {
            const std::size_t first = ++at;
            int index = 0;
            while (at < key.size() && digit(key[at]) && at - first < 4) index = index * 10 + (key[at++] - '0');
            // Fails on "[]" with no digits, or on a key that ends inside the brackets.
            if (at == first || at >= key.size() || key[at] != ']') return bad();
            ++at;
            step.index = index;
        }
        path.push_back(std::move(step));
        // Example: "walls[0].collector.azimuth" gives three steps: walls with index 0, then
        // collector and azimuth, each with index -1.
        if (at == key.size()) return true;
        if (key[at] != '.') return bad();
        ++at;
    }
}

// The field of the project's list that a study key names, and that a study may vary; null with
// `why` when the key names none, a group of fields or a whole list, or a field that describes the
// document or numbers a wall.
const CFieldInfo* StudyField(const std::string& key, const std::vector<CKeyStep>& path,
                             std::string& why) {
    std::string generic;  // the key with "[]" for each index, as the list names its fields
    const CFieldInfo* field = nullptr;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const CKeyStep& s = path[i];
        if (field && field->type != EFieldType::Group) {
            field = nullptr;  // nothing lies below a value
            break;
        }
        generic += (generic.empty() ? "" : ".") + s.name;
        // A prefix that the list names with "[]" is a list. For walls[2].collector.azimuth,
        // "walls[]" is found and index 2 is checked, then "walls[].collector" and
        // "walls[].collector.azimuth" are looked up.
        if (const CFieldInfo* list = FindProjectField(generic + "[]")) {
            if (s.index < 0) {
                // A list named without an index but followed by more steps (walls.collector) falls
                // through to the unknown-key error.
                if (i + 1 < path.size()) {
                    field = nullptr;
                    break;
                }
                why = "\"" + key + "\" is a list: name one element, as " + key + "[0]";
                return nullptr;
            }
            // Example: with a count of 4, index 4 is refused and the message gives "index 0 to 3".
            if (s.index >= list->count) {
                why = "\"" + key + "\": " + s.name + " has " + std::to_string(list->count) +
                      " elements (index 0 to " + std::to_string(list->count - 1) + ")";
                return nullptr;
            }
            generic += "[]";
            field = list;
            continue;
        }
        field = FindProjectField(generic);
        // A prefix the list does not name ends the walk as an unknown key.
        if (!field) break;
        if (s.index >= 0) {
            why = "\"" + key + "\": " + s.name + " is not a list";
            return nullptr;
        }
    }
    if (!field) {
        why = "unknown key \"" + key + "\"";
        return nullptr;
    }
    switch (field->type) {
    case EFieldType::Group:
        why = "\"" + key + "\" is a group of fields: name one of them";
        return nullptr;
    case EFieldType::Info:
        why = "\"" + key + "\" describes the document; it is not varied";
        return nullptr;
    case EFieldType::Position:
        why = "\"" + key + "\" is the wall's number; it is not varied";
        return nullptr;
    default:
        return field;
    }
}

// The base document's node at `path`, which names a field of the list.
const json* NodeAt(const json& base, const std::vector<CKeyStep>& path) {
    const json* node = &base;
    for (const CKeyStep& s : path) {
        // Null where the base document lacks a step that the field list names; ReadStudy reports
        // this as an unknown key.
        if (!node->is_object() || !node->contains(s.name)) return nullptr;
        node = &(*node)[s.name];
        if (s.index >= 0) {
            if (!node->is_array() || static_cast<std::size_t>(s.index) >= node->size()) return nullptr;
            node = &(*node)[s.index];
        }
    }
    return node;
}

// Sets `value` at `path` in `doc`, a project document holding only what a variant changes. Lists of
// objects (the walls) are filled with empty objects up to the element; lists of values (prices,
// schedule hours) are taken whole from the base, as their readers want them complete.
void SetAt(json& doc, const json& base, const std::vector<CKeyStep>& path, const json& value) {
    json* node = &doc;
    const json* b = &base;
    for (const CKeyStep& s : path) {
        if (!node->is_object()) *node = json::object();
        json& child = (*node)[s.name];
        // `b` follows the same path in the base. ReadStudy found that path there with NodeAt, so
        // each step exists.
        b = &(*b)[s.name];
        if (s.index < 0) {
            node = &child;
            continue;
        }
        if (!child.is_array()) child = json::array();
        // A list counts as a list of objects only when its first element is an object that is not
        // a quantity, so a list of quantities is copied whole like a list of numbers.
        const bool objects = !b->empty() && (*b)[0].is_object() && !IsQuantity((*b)[0]);
        // The list is copied from the base only while it is still empty, so a second field in the
        // same list keeps the first field's change.
        if (!objects && child.empty()) child = *b;
        while (child.size() <= static_cast<std::size_t>(s.index)) child.push_back(json::object());
        node = &child[s.index];
        b = &(*b)[s.index];
    }
    *node = value;
}

// A number as short as it reads back: "0.3" for the 0.30000000000000004 of 0.1 * 3.
double Tidy(double v) {
    char buf[40];
    // Keeps 12 significant digits: 0.30000000000000004 prints as "0.3" and reads back as 0.3.
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return std::strtod(buf, nullptr);
}

bool Fail(std::string& error, const std::string& where, const std::string& what) {
    // The error reads "where: what", or just "what" when there is no place to name.
    error = where.empty() ? what : where + ": " + what;
    return false;
}

bool Number(const json& j, double& v) {
    if (!j.is_number()) return false;
    v = j.get<double>();
    return std::isfinite(v);
}

// The values of {"from", "to", "step"[, "unit"]}: from + i x step up to `to` (within a millionth of
// a step, so that 0 to 0.3 by 0.1 ends at 0.3), each computed from `from`, never accumulated.
bool RangeValues(const json& r, const std::string& at, std::vector<json>& out, std::string& error) {
    if (!r.is_object()) return Fail(error, at, "must be an object {\"from\", \"to\", \"step\"}");
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it.key() != "from" && it.key() != "to" && it.key() != "step" && it.key() != "unit")
            return Fail(error, at + "." + it.key(), "unknown field");
    double from = 0, to = 0, step = 0;
    for (const char* k : {"from", "to", "step"}) {
        double v;
        if (!r.contains(k)) return Fail(error, at, std::string("has no \"") + k + "\"");
        if (!Number(r[k], v)) return Fail(error, at + "." + k, "must be a number");
        (k[0] == 'f' ? from : k[0] == 't' ? to : step) = v;
    }
    std::string unit;
    if (r.contains("unit")) {
        if (!r["unit"].is_string()) return Fail(error, at + ".unit", "must be a text");
        unit = r["unit"].get<std::string>();
    }
    // A zero or negative step is refused, as it would never reach `to`.
    if (!(step > 0.0)) return Fail(error, at + ".step", "must be above 0");
    if (to < from) return Fail(error, at + ".to", "must not be below \"from\"");
    const double span = (to - from) / step;
    // Checked before the count is computed, so a tiny step cannot ask for a huge number of values.
    if (!(span < static_cast<double>(kMaxStudyVariants)))
        return Fail(error, at,
                    "makes more than " + std::to_string(kMaxStudyVariants) +
                        " values (the most a study may have); use a larger step");
    // Example: for 0 to 0.3 by 0.1, span is 2.9999999999999996, floor(span + 1e-6) is 3, and n is
    // 4, giving 0, 0.1, 0.2 and 0.3.
    const std::int64_t n = static_cast<std::int64_t>(std::floor(span + 1e-6)) + 1;
    for (std::int64_t i = 0; i < n; ++i) {
        double v = Tidy(from + static_cast<double>(i) * step);
        // The last value is set to `to` when it lies within a millionth of a step of it, so
        // rounding cannot leave the end slightly off.
        if (i == n - 1 && std::fabs(v - to) <= 1e-6 * step) v = to;
        // Whole values as integers, so that they also read as such ("-90", not "-90.0").
        const json number = std::fabs(v) < 9e15 && v == std::trunc(v)
                                ? json(static_cast<std::int64_t>(v))
                                : json(v);
        if (unit.empty())
            out.push_back(number);
        else
            out.push_back(json{{"value", number}, {"unit", unit}});
    }
    return true;
}

}  // namespace

std::int64_t CStudy::VariantCount() const {
    // Grid multiplies the value counts and one-at-a-time adds them. For fields of 3 and 4 values
    // that is 12 or 7 variants; a study with no fields has 0.
    std::int64_t n = design == EStudyDesign::Grid ? 1 : 0;
    for (const CStudyField& f : fields) {
        const auto k = static_cast<std::int64_t>(f.values.size());
        n = design == EStudyDesign::Grid ? n * k : n + k;
    }
    return fields.empty() ? 0 : n;
}

std::vector<int> CStudy::Choice(std::int64_t i) const {
    std::vector<int> c(fields.size(), -1);
    if (design == EStudyDesign::Grid) {
        // In a grid the last field varies fastest, like the digits of a mixed-radix number: with
        // sizes 3 and 4, variant 5 is the choice (1, 1).
        for (std::size_t f = fields.size(); f-- > 0;) {
            const auto k = static_cast<std::int64_t>(fields[f].values.size());
            c[f] = static_cast<int>(i % k);
            i /= k;
        }
        return c;
    }
    // One at a time, the numbers run through the first field's values, then the next field's; the
    // other fields stay -1. With sizes 3 and 4, variant 5 is field 1's value 2.
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const auto k = static_cast<std::int64_t>(fields[f].values.size());
        if (i < k) {
            c[f] = static_cast<int>(i);
            break;
        }
        i -= k;
    }
    return c;
}

json CStudy::Shown(int f, int c) const {
    const CStudyField& field = fields[f];
    const json& v = c < 0 ? field.baseValue : field.values[c];
    // A negative choice shows the base value, and a quantity shows only its number.
    return IsQuantity(v) ? v["value"] : v;
}

bool ReadStudy(const std::string& text, const CHalvo98Doc& baseDoc, CStudy& study,
               std::string& error) {
    json root;
    if (!ParseJsonDocument(text, root, error)) return false;
    if (!root.is_object()) return Fail(error, "", "the document must be a JSON object");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "format" && it.key() != "formatVersion" && it.key() != "variants" &&
            it.key() != "fields")
            return Fail(error, it.key(), "unknown field");
    if (!root.contains("format") || root["format"] != "halvo-study")
        return Fail(error, "format", "must be \"halvo-study\"");
    if (!root.contains("formatVersion") || !root["formatVersion"].is_number_integer() ||
        root["formatVersion"].get<std::int64_t>() != kStudyFormatVersion)
        return Fail(error, "formatVersion", "must be " + std::to_string(kStudyFormatVersion));
    // The study is reset only after the format checks pass. A later failure leaves it partly
    // filled.
    study = CStudy{};
    if (root.contains("variants")) {
        const json& v = root["variants"];
        if (v == "grid")
            study.design = EStudyDesign::Grid;
        else if (v == "oneAtATime")
            study.design = EStudyDesign::OneAtATime;
        else
            return Fail(error, "variants", "must be \"grid\" or \"oneAtATime\"");
    }
    if (!root.contains("fields") || !root["fields"].is_array() || root["fields"].empty())
        return Fail(error, "fields", "must be a list of at least one field");

    // The base is the project in its JSON document form, read back from ProjectToJson's text.
    study.base = json::parse(ProjectToJson(baseDoc));
    // Each value is checked on the base alone, as `new --from` would check it.
    auto scratch = std::make_unique<CHalvo98Doc>();
    const json& fields = root["fields"];
    std::int64_t total = study.design == EStudyDesign::Grid ? 1 : 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string at = "fields[" + std::to_string(i) + "]";
        const json& f = fields[i];
        if (!f.is_object()) return Fail(error, at, "must be an object");
        for (auto it = f.begin(); it != f.end(); ++it)
            if (it.key() != "key" && it.key() != "values" && it.key() != "range")
                return Fail(error, at + "." + it.key(), "unknown field");
        if (!f.contains("key") || !f["key"].is_string())
            return Fail(error, at + ".key", "must be the text of a project document key");
        CStudyField field;
        field.key = f["key"].get<std::string>();
        std::string why;
        if (!ParseKey(field.key, field.path, why)) return Fail(error, at + ".key", why);
        if (!StudyField(field.key, field.path, why)) return Fail(error, at + ".key", why);
        const json* node = NodeAt(study.base, field.path);
        if (!node) return Fail(error, at + ".key", "unknown key \"" + field.key + "\"");
        // The base value is what Shown gives for a field a variant leaves at -1.
        field.baseValue = *node;
        if (IsQuantity(*node)) field.unit = (*node)["unit"].get<std::string>();
        for (const CStudyField& other : study.fields)
            if (other.key == field.key)
                return Fail(error, at + ".key", "\"" + field.key + "\" is varied twice");

        const bool hasValues = f.contains("values"), hasRange = f.contains("range");
        // Exactly one of "values" and "range" must be present.
        if (hasValues == hasRange) return Fail(error, at, "needs either \"values\" or \"range\"");
        if (hasValues) {
            const json& v = f["values"];
            if (!v.is_array() || v.empty())
                return Fail(error, at + ".values", "must be a list of at least one value");
            if (v.size() > static_cast<std::size_t>(kMaxStudyVariants))
                return Fail(error, at + ".values",
                            "has more than " + std::to_string(kMaxStudyVariants) + " values");
            for (const json& e : v) field.values.push_back(e);
        } else if (!RangeValues(f["range"], at + ".range", field.values, error)) {
            return false;
        }
        *scratch = baseDoc;
        for (std::size_t k = 0; k < field.values.size(); ++k) {
            json one = json::object();
            SetAt(one, study.base, field.path, field.values[k]);
            if (!ApplyProjectDocument(*scratch, one, why)) {
                const std::string where =
                    hasValues ? at + ".values[" + std::to_string(k) + "]" : at + ".range";
                return Fail(error, where, why);
            }
        }
        const auto n = static_cast<std::int64_t>(field.values.size());
        total = study.design == EStudyDesign::Grid ? total * n : total + n;
        // Checked after each field, so a grid that grows past the limit stops before the remaining
        // fields are read.
        if (total > kMaxStudyVariants)
            return Fail(error, "fields",
                        "the study makes more than " + std::to_string(kMaxStudyVariants) +
                            " variants (the most a study may have)");
        study.fields.push_back(std::move(field));
    }
    return true;
}

bool ApplyVariant(const CStudy& study, const std::vector<int>& choice, CHalvo98Doc& doc,
                  std::string& error) {
    // `choice` needs one entry per field, as Choice returns. Fields at -1 add nothing, so the
    // project keeps its own value for them.
    json changes = json::object();
    for (std::size_t f = 0; f < study.fields.size(); ++f)
        if (choice[f] >= 0)
            SetAt(changes, study.base, study.fields[f].path, study.fields[f].values[choice[f]]);
    return ApplyProjectDocument(doc, changes, error);
}
