// The project document and the project's field list: one list, read two ways.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "cli/project_json.h"
#include "project/doc.h"
#include "project/fields.h"
#include "project/tests/fixtures.h"

using nlohmann::json;

namespace {

bool IsQuantity(const json& j) { return j.is_object() && j.contains("unit") && j.contains("value"); }

struct CLeaf {
    std::string key, generic;  // with indexes, and with "[]" for them
    const json* value;
};

// Every value of the document under `at`.
void Leaves(const json& node, const std::string& at, const std::string& generic, std::vector<CLeaf>& out) {
    if (node.is_object() && !IsQuantity(node)) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string dot = at.empty() ? "" : ".";
            Leaves(*it, at + dot + it.key(), generic + dot + it.key(), out);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            Leaves(node[i], at + "[" + std::to_string(i) + "]", generic + "[]", out);
    } else {
        out.push_back({at, generic, &node});
    }
}

}  // namespace

// Each value the document shows is a field of the table, of the type the table says and with a
// unit exactly where the table gives one; and each field of the table is shown.
TEST(ProjectFields, TheDocumentShowsEveryFieldOfTheTableAndNoOther) {
    auto d = std::make_unique<CHalvo98Doc>();
    FillEveryStoredField(*d);
    const json doc = json::parse(ProjectToJson(*d));
    std::vector<CLeaf> leaves;
    Leaves(doc, "", "", leaves);
    std::set<std::string> shown;
    for (const CLeaf& leaf : leaves) {
        SCOPED_TRACE(leaf.key);
        const CFieldInfo* f = FindProjectField(leaf.key);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->key, leaf.generic);
        const json& v = *leaf.value;
        const bool hasUnit = f->unit != EUnitKind::None;
        EXPECT_EQ(IsQuantity(v), hasUnit);
        switch (f->type) {
        case EFieldType::Text:
        case EFieldType::Bytes:
        case EFieldType::Digits:
            EXPECT_TRUE(v.is_string());
            break;
        case EFieldType::Real:
            EXPECT_TRUE((hasUnit ? v["value"] : v).is_number());
            break;
        case EFieldType::Group:
            ADD_FAILURE() << "a group holds a value";
            break;
        default:
            EXPECT_TRUE(v.is_number_integer() || v.is_string());  // "format" is a text
        }
        shown.insert(leaf.generic);
    }
    for (const CFieldInfo& f : ProjectFieldTable()) {
        if (f.type != EFieldType::Group) {
            EXPECT_TRUE(shown.count(f.key)) << f.key;
        }
    }
}
