#include "ui/dialogs/field_spec.h"

#include "project/fields.h"

namespace halvo_ui {

namespace {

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
    qtcommon::CFieldSpec spec;
    const CFieldInfo* field = FindProjectField(keyPath);
    if (found) *found = field != nullptr && field->type != EFieldType::Group;
    if (!field) return spec;
    switch (field->type) {
    case EFieldType::Text:
    case EFieldType::Bytes:
        spec.type = qtcommon::EFieldType::Text;
        spec.maxBytes = static_cast<int>(field->byteLimit);
        return spec;
    case EFieldType::ListIndex:
        spec.type = qtcommon::EFieldType::Index;
        break;
    case EFieldType::Integer:
    case EFieldType::Flag:
        spec.type = qtcommon::EFieldType::Integer;
        break;
    case EFieldType::Real:
        spec.type = qtcommon::EFieldType::Real;
        spec.si = Scale(field->unit, place, false);
        spec.ip = Scale(field->unit, place, true);
        spec.decimals = decimals;
        // The dialogs state their limits on the number as typed, in either unit system.
        spec.rangeAsShown = true;
        break;
    default:
        if (found) *found = false;
        return spec;
    }
    if (field->hasRange) {
        spec.min = field->min;
        spec.max = field->max;
    }
    return spec;
}

}  // namespace halvo_ui
