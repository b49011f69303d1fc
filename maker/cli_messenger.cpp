/*
 * Turns core messages into single lines on the error stream and answers any question from the
 * affirmative flag without waiting for input. The caption argument is not used.
 */
#include "maker/cli_messenger.h"

std::string MessageLine(std::string_view text) {
    std::string line;
    bool blank = false;
    for (char c : text) {
        if (c == '\n' || c == '\t' || c == '\r') {
            blank = true;
            continue;
        }
        // A run of breaks and tabs becomes one blank, and none is added at the start or after an
        // existing blank: "a\n\tb" gives "a b", and "\nx\n" gives "x".
        if (blank && !line.empty() && line.back() != ' ') line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

MsgAnswer CCliMessenger::Show(std::string_view text, std::string_view, MsgIcon icon, MsgButtons buttons) {
    const std::string line = MessageLine(text);
    const char* kind = icon == MsgIcon::Error ? "error: " : icon == MsgIcon::Warning ? "warning: " : "";
    m_err << m_program << ": ";
    if (!file.empty()) m_err << file << ": ";
    m_err << kind << line;
    MsgAnswer answer = MsgAnswer::Ok;
    if (buttons == MsgButtons::OkCancel) answer = affirmative ? MsgAnswer::Ok : MsgAnswer::Cancel;
    const bool yesNo = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo ||
                       buttons == MsgButtons::YesNoCancel;
    if (yesNo) answer = affirmative ? MsgAnswer::Yes : MsgAnswer::No;
    // Only questions get their answer appended, for example " [answered No]".
    if (buttons != MsgButtons::Ok)
        m_err << " [answered " << (affirmative ? (yesNo ? "Yes" : "OK") : (yesNo ? "No" : "Cancel")) << "]";
    m_err << '\n';
    return answer;
}
