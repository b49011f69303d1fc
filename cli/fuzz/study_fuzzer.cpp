// libFuzzer target: a study document on arbitrary text, over a project of record defaults. A study
// is refused with a message, or names a countable set of variants, each of which can be chosen,
// shown and applied to a copy of the base (applied or refused with a reason), first to last.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/study.h"
#include "project/doc.h"
#include "cli/fuzz/max_len.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return AddJsonMaxLen(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto base = std::make_unique<CHalvo98Doc>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CStudy study;
    std::string error;
    if (!ReadStudy(text, *base, study, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::int64_t count = study.VariantCount();
    if (count < 1 || count > kMaxStudyVariants) std::abort();
    auto doc = std::make_unique<CHalvo98Doc>();
    for (std::int64_t i : {std::int64_t{0}, count / 2, count - 1}) {
        const std::vector<int> choice = study.Choice(i);
        if (choice.size() != study.fields.size()) std::abort();
        for (std::size_t f = 0; f < choice.size(); ++f) {
            if (choice[f] >= static_cast<int>(study.fields[f].values.size())) std::abort();
            if (choice[f] >= 0) study.Shown(static_cast<int>(f), choice[f]);
        }
        *doc = *base;
        std::string why;
        if (!ApplyVariant(study, choice, *doc, why) && why.empty()) std::abort();
    }
    return 0;
}
