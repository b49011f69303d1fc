// The main of every test suite. CTest runs each test case as its own process, two at a time, all
// from the suite's one working folder; tests write control files, hourly output and SCL.dbg into
// the current folder, so each process first moves into a fresh folder of its own below it. The
// folder is removed when every test of the process passed and kept for inspection otherwise.

#include <gtest/gtest.h>

#include "fresh_folder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string folder = halvo_test::EnterFreshFolder();
    if (folder.empty()) return 2;
    const int rc = RUN_ALL_TESTS();
    halvo_test::LeaveFreshFolder(folder, rc);
    return rc;
}
