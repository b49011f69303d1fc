#pragma once
// Messages of the core on a command line (halvo-cli, and halvo when it writes a report without a
// display): each one becomes one line on stderr, "PROGRAM: [FILE: ]text"; questions are answered
// without asking, with the answer chosen by `affirmative` (the --answer option of halvo-cli).

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "maker/messages.h"

// A message box's text as one line: its line breaks and tabs become single blanks.
std::string MessageLine(std::string_view text);

class CCliMessenger final : public CMessenger {
public:
    explicit CCliMessenger(std::ostream& err, std::string program = "halvo-cli")
        : m_err(err), m_program(std::move(program)) {}
    bool affirmative = true;  // Ok/Yes for questions, else Cancel/No
    std::string file;         // when set, every line names this file first ("PROGRAM: FILE: ...")

    MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) override;

private:
    std::ostream& m_err;
    std::string m_program;
};
