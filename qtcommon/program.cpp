#include "qtcommon/program.h"

#include <clocale>

namespace qtcommon {

QString ProgramVersion() { return QStringLiteral(HALVO_VERSION); }

void SetProgramLocale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}

void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // Without AVX there is no upper state, and the instruction would not exist.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) __asm__ volatile("vzeroupper" ::: "memory");
#endif
}

}  // namespace qtcommon
