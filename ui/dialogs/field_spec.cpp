/*
 * Turns a row of the project's field list into the forms layer's field description. Texts and byte
 * fields keep their byte limit. List indexes, integers and flags get the row's range. Reals get
 * their SI and IP display scales, their decimals and that range.
 */
#include "ui/dialogs/field_spec.h"

#include "project/fields.h"

namespace halvo_ui {

namespace {

// Copies one unit system's display figures (IP when ip is true) into the forms layer's scale.
qtcommon::CScale Scale(EUnitKind kind, EUnitPlace place, bool ip) {
    const CUnitDisplay d = UnitDisplay(kind, place, ip);
    qtcommon::CScale s;
    s.factor = d.scale;
    s.divisor = d.divisor;
    s.offset = d.offset;
    s.label = d.label;
    return s;
}

}  // namespace

qtcommon::CFieldSpec ProjectFieldSpec(std::string_view keyPath, EUnitPlace place, int decimals, bool* found) {
    qtcommon::CFieldSpec desc;
    const CFieldInfo* field = FindProjectField(keyPath);
    // A missing key or a group gives false; the default branch below clears it for any other
    // unhandled type.
    if (found) *found = field != nullptr && field->type != EFieldType::Group;
    if (!field) return desc;
    switch (field->type) {
    case EFieldType::Text:
    case EFieldType::Bytes:
        desc.type = qtcommon::EFieldType::Text;
        desc.maxBytes = static_cast<int>(field->byteLimit);
        // Returns early, so a text never takes the row's min and max.
        return desc;
    case EFieldType::ListIndex:
        desc.type = qtcommon::EFieldType::Index;
        break;
    case EFieldType::Integer:
    case EFieldType::Flag:
        desc.type = qtcommon::EFieldType::Integer;
        break;
    case EFieldType::Real:
        desc.type = qtcommon::EFieldType::Real;
        desc.si = Scale(field->unit, place, false);
        desc.ip = Scale(field->unit, place, true);
        desc.decimals = decimals;
        // The dialogs state their limits on the number as typed, in either unit system.
        desc.rangeAsShown = true;
        break;
    default:
        if (found) *found = false;
        return desc;
    }
    // Without hasRange, min and max keep the description's own defaults.
    if (field->hasRange) {
        desc.min = field->min;
        desc.max = field->max;
    }
    return desc;
}

}  // namespace halvo_ui
