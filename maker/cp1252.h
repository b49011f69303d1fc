#pragma once
// Stored texts (client, dealer, schedule and tax names, city and station names) are Windows-1252
// bytes in every file, as the files written on the original platform hold them. These two are the
// only conversions between those bytes and UTF-8; every reader, writer and widget goes through them.

#include <cstddef>
#include <string>
#include <string_view>

// Stored bytes -> UTF-8. A byte that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) cannot come from a text typed on the platform; it is shown as U+FFFD so that a damaged
// file still displays, and `bad` (when given) is set to its offset, else to npos.
std::string CP1252_ToUtf8(std::string_view stored, std::size_t* bad = nullptr);

// UTF-8 -> stored bytes. False when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot store; `bad` (when given) then gets the offending character as UTF-8 (or
// the invalid bytes' offset as text), and `out` is left unchanged.
bool CP1252_FromUtf8(std::string_view utf8, std::string& out, std::string* bad = nullptr);

// UTF-8 -> stored bytes for a text that comes from outside the system (an imported file's
// station name): a character the code page cannot hold, or an invalid byte, becomes "?".
// `replaced` (when given) gets the number of such characters.
std::string CP1252_FromUtf8Lossy(std::string_view utf8, int* replaced = nullptr);

// Whether a code point can be stored, and its byte (valid only when it can).
bool CP1252_Encodable(char32_t cp, unsigned char* byte = nullptr);
