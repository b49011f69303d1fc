/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes below 0x80 and from 0xA0 up equal their
 * code points. The 32 bytes 0x80..0x9F go through the kHigh table in both directions, where a zero
 * entry marks an unassigned byte.
 */
#include "maker/cp1252.h"

#include <cstdio>

namespace {

// Code points of bytes 0x80..0x9F; 0 where the byte is unassigned.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// Writes 1 to 3 bytes. Only code points below 0x10000 reach it here, from a stored byte, kHigh or
// U+FFFD; for example, U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// One UTF-8 sequence at `i`; false for a malformed, overlong or surrogate sequence.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t min;
    if (b0 < 0x80) { cp = b0; ++i; return true; }
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
    else return false;
    // The lead byte needs extra bytes after it. If a 2-byte lead is the last byte, size - i is 1
    // and decoding fails instead of reading past the end.
    if (s.size() - i <= std::size_t(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes to
    // 0, which is below min 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

}  // namespace

bool CP1252_Encodable(char32_t cp, unsigned char* byte) {
    // The C1 code points U+0080..U+009F cannot be stored, because their bytes stand for the kHigh
    // characters.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        if (byte) *byte = static_cast<unsigned char>(cp);
        return true;
    }
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] != 0 && kHigh[k] == cp) {
            if (byte) *byte = static_cast<unsigned char>(0x80 + k);
            return true;
        }
    return false;
}

std::string CP1252_ToUtf8(std::string_view stored, std::size_t* bad) {
    if (bad) *bad = std::string_view::npos;
    std::string out;
    // Bytes from 0x80 grow to 2 or 3 bytes, so this reserve of a quarter more is only a guess.
    out.reserve(stored.size() + stored.size() / 4);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto b = static_cast<unsigned char>(stored[i]);
        char32_t cp = b;
        if (b >= 0x80 && b <= 0x9F) {
            cp = kHigh[b - 0x80];
            if (cp == 0) {
                // Only the offset of the first unassigned byte is kept.
                if (bad && *bad == std::string_view::npos) *bad = i;
                cp = 0xFFFD;
            }
        }
        AppendUtf8(out, cp);
    }
    return out;
}

bool CP1252_FromUtf8(std::string_view utf8, std::string& out, std::string* bad) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, i, cp)) {
            if (bad) {
                char where[64];
                std::snprintf(where, sizeof where, "an invalid UTF-8 byte at offset %zu", at);
                *bad = where;
            }
            return false;
        }
        unsigned char b = 0;
        if (!CP1252_Encodable(cp, &b)) {
            // bad gets every byte of the character. For example, U+201F has no Windows-1252 byte
            // and gives its three UTF-8 bytes.
            if (bad) *bad = std::string(utf8.substr(at, i - at));
            return false;
        }
        bytes += char(b);
    }
    out = std::move(bytes);
    return true;
}
