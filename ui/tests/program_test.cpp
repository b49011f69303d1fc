#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QMainWindow>
#include <QStandardPaths>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qtcommon/program.h"

namespace {

TEST(ProgramTest, HarnessRunsOffscreenWithConfigurationInTheScratchFolder) {
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(QDir(config).canonicalPath(), QDir::current().canonicalPath());
    // Drawing text loads fonts through fontconfig: the leak checker must stay quiet about it.
    QMainWindow w;
    w.setWindowTitle("Halvo 99");
    w.setCentralWidget(new QLabel("Halvo 99"));
    w.show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.grab().isNull());
}

// Numbers keep the "." of the control file and the command line whatever the desktop's language,
// while dates and times follow it.
TEST(ProgramTest, NumbersStayCUnderADecimalCommaLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not installed";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    char text[16];
    std::setlocale(LC_ALL, "");  // what Qt leaves behind
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1,5");
    qtcommon::SetProgramLocale();
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "de_DE.UTF-8");
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C");
}

}  // namespace
