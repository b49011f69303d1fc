/*
 * Empty text counts as blank because the loop never runs; only spaces and tabs are blanks, so a
 * line break or any other byte makes the text non-blank.
 */
#include "maker/str.h"

int STR_IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t') return 0;
    return 1;
}
