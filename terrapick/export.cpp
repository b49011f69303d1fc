// The C entry points of libterrapick.so. Nothing C++ crosses them: every failure is a result code.
#include "terrapick/terrapick.h"

#include <QApplication>
#include <QThread>

#include <cstring>
#include <string>

#include "terrapick/export_messenger.h"
#include "terrapick/ui/dialogs.h"

namespace {

// The dialogs run modal loops; a second picker opened from inside one (a timer, another window)
// would run inside the first one's loop.
bool g_open = false;

// The checks come before anything is shown. outPath is emptied as soon as it is known to be
// writable, so each later refusal leaves "" there. A QApplication must exist and this must be its
// thread, and g_open refuses a call made while a picker is open.
int32_t Pick(int32_t startState, const char* basePath, int32_t fileKind, const char* currentPath,
             char* outPath, int32_t outCapacity, int32_t topIsBack) {
    if (outPath == nullptr || outCapacity < 1) return -2;
    outPath[0] = '\0';
    if (basePath == nullptr || (fileKind != 1 && fileKind != 2)) return -2;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || QThread::currentThread() != app->thread() || g_open) return -2;

    g_open = true;
    // CClose resets g_open on every way out of the rest of Pick, whether a return or an exception,
    // so one failed picker does not make every later call refused.
    struct CClose {
        ~CClose() { g_open = false; }
    } close;
    terrapick::CPickerContext context;
    context.programFolder = basePath;
    context.fileKind = fileKind;
    context.topIsBack = topIsBack != 0;
    context.capacity = static_cast<std::size_t>(outCapacity);
    context.messenger = &terrapick::ExportMessenger();
    if (currentPath != nullptr) context.currentPath = currentPath;
    std::string result;
    const int rc = terrapick::RunPicker(startState, context, result);
    // The copy happens only on success and only when the path and its terminator fit; with rc 0
    // and a path that is too long, outPath stays "". With a capacity of 1025, for example, paths
    // of up to 1024 characters are copied.
    if (rc == 0 && result.size() < static_cast<std::size_t>(outCapacity))
        std::memcpy(outPath, result.c_str(), result.size() + 1);
    return rc;
}

}  // namespace

extern "C" int32_t LocationCityNameFrom(int32_t startState, const char* basePath, int32_t fileKind,
                                        const char* currentPath, char* outPath, int32_t outCapacity,
                                        int32_t topIsBack) {
    // The catch keeps any C++ exception from crossing the C boundary and turns it into -2, with an
    // empty outPath when outPath can be written.
    try {
        return Pick(startState, basePath, fileKind, currentPath, outPath, outCapacity, topIsBack);
    } catch (...) {
        if (outPath != nullptr && outCapacity >= 1) outPath[0] = '\0';
        g_open = false;
        return -2;
    }
}

extern "C" int32_t LocationCityNameN(int32_t startState, const char* basePath, int32_t fileKind,
                                     char* outPath, int32_t outCapacity, int32_t topIsBack) {
    return LocationCityNameFrom(startState, basePath, fileKind, nullptr, outPath, outCapacity, topIsBack);
}

extern "C" int32_t LocationCityName(int32_t startState, const char* basePath, int32_t fileKind,
                                    char* outPath, int32_t topIsBack) {
    // TERRAPICK_PATH_CAPACITY is 1025 bytes, so this variant takes paths of up to 1024 characters.
    return LocationCityNameN(startState, basePath, fileKind, outPath, TERRAPICK_PATH_CAPACITY,
                             topIsBack);
}

extern "C" int32_t ExportedFunction(void) { return 1; }
