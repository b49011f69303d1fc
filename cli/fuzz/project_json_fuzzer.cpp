// libFuzzer target: the project document of `new --from` on arbitrary text. A document is refused
// with a message, or makes a project whose `show` document reads back to the same document, and
// from there to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/project_json.h"
#include "project/doc.h"
#include "project/project_file.h"
#include "cli/fuzz/max_len.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return AddJsonMaxLen(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto doc = std::make_unique<CHalvo98Doc>();
    std::string error;
    if (!ApplyProjectJson(*doc, text, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // The document writes an infinity as null, which reads back as NaN (docs/json.md): the shown
    // document is the same, and from there show then new --from gives the same bytes.
    const std::string shown = ProjectToJson(*doc);
    auto again = std::make_unique<CHalvo98Doc>();
    if (!ApplyProjectJson(*again, shown, error)) std::abort();
    if (ProjectToJson(*again) != shown) std::abort();
    const std::vector<unsigned char> made = ProjectFileBytes(*again);
    auto third = std::make_unique<CHalvo98Doc>();
    if (!ApplyProjectJson(*third, ProjectToJson(*again), error)) std::abort();
    if (ProjectFileBytes(*third) != made) std::abort();
    return 0;
}
