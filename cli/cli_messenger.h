#pragma once
// Messages of the core on the command line: each one becomes one line on stderr; questions are
// answered without asking, with the answer chosen by the --answer option (affirmative by default).

#include <ostream>
#include <string>

#include "maker/messages.h"

// A message box's text as one line: its line breaks and tabs become single blanks.
std::string MessageLine(std::string_view text);

class CCliMessenger final : public CMessenger {
public:
    explicit CCliMessenger(std::ostream& err) : m_err(err) {}
    bool affirmative = true;  // Ok/Yes for questions, else Cancel/No
    std::string file;         // when set, every line names this file first ("halvo-cli: FILE: ...")

    MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) override;

private:
    std::ostream& m_err;
};
