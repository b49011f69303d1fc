/*
 * Builds the refusal texts from fixed English sentences; each field-specific text passes through
 * Named, which puts the field name in front and lowers the sentence's first letter so that the two
 * read as one sentence.
 */
#include "maker/refusals.h"

#include <utility>

namespace {

// "<field>: <sentence in lower case>", or the sentence as it is without a field.
std::string Named(std::string_view field, std::string sentence) {
    if (field.empty()) return sentence;
    // Only an ASCII capital is lowered: "Please enter ..." becomes "City: please enter ...".
    if (!sentence.empty() && sentence[0] >= 'A' && sentence[0] <= 'Z') sentence[0] = char(sentence[0] - 'A' + 'a');
    return std::string(field) + ": " + sentence;
}

}  // namespace

std::string MSG_NumberRefusal(ENumberKind kind, std::string_view lo, std::string_view hi) {
    std::string text = kind == ENumberKind::Integer ? "Please enter an integer" : "Please enter a number";
    if (!lo.empty() || !hi.empty()) {
        text += " between ";
        text += lo;
        text += " and ";
        text += hi;
    }
    return text + ".";
}

std::string MSG_FieldRefusal(std::string_view field, std::string sentence) {
    return Named(field, std::move(sentence));
}

std::string MSG_CharacterRefusal(std::string_view field, std::string_view character) {
    return Named(field, "The character \"" + std::string(character) +
                            "\" cannot be stored (Windows-1252 characters only).");
}

// maxChars 99 gives "Please enter at most 99 characters.", then lowered after the field name.
std::string MSG_LengthRefusal(std::string_view field, int maxChars) {
    return Named(field, "Please enter at most " + std::to_string(maxChars) + " characters.");
}
