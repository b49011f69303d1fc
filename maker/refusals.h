#pragma once
// The texts with which a field refuses what was typed into it, worded alike in every program (the
// design program's dialogs, the weather generator) and by the readers that check the same fields.

#include <string>
#include <string_view>

enum class ENumberKind { Real, Integer };

// "Please enter a number." / "Please enter an integer." when `lo` and `hi` are empty, otherwise
// "Please enter a number between <lo> and <hi>." (or "an integer"). The bounds are given as the
// field shows its values, so the message reads as the field does.
std::string MSG_NumberRefusal(ENumberKind kind, std::string_view lo = {}, std::string_view hi = {});

// `sentence` as the refusal of the field `field`: "Relative humidity, March: please enter a number
// between 0 and 100." (the sentence as it is when `field` is empty).
std::string MSG_FieldRefusal(std::string_view field, std::string sentence);

// A text holding a character that a stored text cannot hold (Windows-1252), naming the field when
// `field` is given: "City: the character "Ł" cannot be stored (Windows-1252 characters only)."
std::string MSG_CharacterRefusal(std::string_view field, std::string_view character);

// A text longer than its stored bytes allow: "City: please enter at most 99 characters."
std::string MSG_LengthRefusal(std::string_view field, int maxChars);
