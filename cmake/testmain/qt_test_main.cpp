// The main of the desktop suites: the fresh working folder of test_main.cpp, and a QApplication.
// The offscreen platform is the default so that listing the tests at build time (which runs without
// the tests' environment) needs no display. The user's configuration, data and runtime folders all
// point into the scratch folder, so no test reads or writes a real home.

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>

#include "fresh_folder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string folder = halvo_test::EnterFreshFolder();
    if (folder.empty()) return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        setenv(var, folder.c_str(), 1);
    int rc = 0;
    // Listing the tests (CTest's discovery at build time, without the suites' leak suppressions)
    // needs no QApplication, whose font set-up leaves allocations the leak checker reports.
    if (::testing::GTEST_FLAG(list_tests)) {
        rc = RUN_ALL_TESTS();
        halvo_test::LeaveFreshFolder(folder, rc);
        return rc;
    }
    {
        QApplication app(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        rc = RUN_ALL_TESTS();
    }
    halvo_test::LeaveFreshFolder(folder, rc);
    return rc;
}
