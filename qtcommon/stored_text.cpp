#include "qtcommon/stored_text.h"

#include "maker/cp1252.h"
#include "maker/refusals.h"

namespace qtcommon {

QString FromStored(std::string_view stored) { return QString::fromStdString(CP1252_ToUtf8(stored)); }

bool ToStored(const QString& text, std::string& out, int maxBytes, QString* why, std::string_view field) {
    std::string bytes, bad;
    if (!CP1252_FromUtf8(text.toStdString(), bytes, &bad)) {
        if (why) *why = QString::fromStdString(MSG_CharacterRefusal(field, bad));
        return false;
    }
    // One byte per character: the limit counts what the file holds, whatever the text's length in
    // UTF-8 or UTF-16.
    if (maxBytes > 0 && bytes.size() > static_cast<std::size_t>(maxBytes)) {
        if (why) *why = QString::fromStdString(MSG_LengthRefusal(field, maxBytes));
        return false;
    }
    out = std::move(bytes);
    return true;
}

}  // namespace qtcommon
