#pragma once
// Stored texts (Windows-1252 bytes in every file) at the Qt boundary: what a widget shows of them
// and what it may hand back. No widget takes a stored text through fromStdString/toStdString,
// which would read and write UTF-8.

#include <QString>

#include <string>
#include <string_view>

namespace qtcommon {

// The stored bytes as text; a byte Windows-1252 leaves unassigned shows as U+FFFD.
QString FromStored(std::string_view stored);

// The text as stored bytes. False, with `out` unchanged and the refusal in `why` (when given), for
// a character Windows-1252 cannot hold or for more than `maxBytes` bytes (0: no limit); `field`
// names the field in the refusal ("City: please enter at most 99 characters.").
bool ToStored(const QString& text, std::string& out, int maxBytes, QString* why, std::string_view field = {});

}  // namespace qtcommon
