// The design program links libterrapick.so by import; this suite loads the staged library as the
// program does and drives its modal dialogs from a timer.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "maker/file.h"
#include "terrapick/location_command.h"
#include "terrapick/terrapick.h"
#include "weather/weather_file.h"

namespace {

// The staged folder both holds the library and, through HALVO_HOME in SetUp, serves as the program
// folder the picker reads.
const std::string kStage = HALVO_TEST_STAGE_DIR;
const std::string kLibrary = kStage + "/libterrapick.so";

using PickFn = int32_t (*)(int32_t, const char*, int32_t, char*, int32_t);
using PickNFn = int32_t (*)(int32_t, const char*, int32_t, char*, int32_t, int32_t);
using OneFn = int32_t (*)();

class Export : public ::testing::Test {
protected:
    void SetUp() override {
        // HALVO_HOME is set before the library is opened, so the library sees the staged folder
        // from its first call.
        setenv("HALVO_HOME", kStage.c_str(), 1);
        // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror
        // rather than at a later call; RTLD_LOCAL keeps the library's symbols out of the global
        // scope.
        handle = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        pick = reinterpret_cast<PickFn>(dlsym(handle, "LocationCityName"));
        pickN = reinterpret_cast<PickNFn>(dlsym(handle, "LocationCityNameN"));
        ASSERT_NE(pick, nullptr);
        ASSERT_NE(pickN, nullptr);
    }
    void TearDown() override {
        // Each test opens and closes its own handle.
        if (handle) dlclose(handle);
    }
    // Runs each step on the next modal dialog that opens, in turn.
    void Drive(std::vector<std::function<void(QWidget*)>> steps) {
        // exec blocks the test inside a nested event loop, so a timer owned by qApp polls every 20
        // ms for the next modal dialog.
        auto* timer = new QTimer(qApp);
        // The QPointer goes null once the last dialog is destroyed, so a new dialog at the same
        // address still counts as new; both pointers are shared because the lambda is copied.
        auto last = std::make_shared<QPointer<QWidget>>();
        auto index = std::make_shared<std::size_t>(0);
        QObject::connect(timer, &QTimer::timeout, [=] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || w == last->data()) return;
            *last = w;
            if (*index < steps.size()) steps[(*index)++](w);
            // The timer removes itself after the last step; if fewer dialogs open than there are
            // steps, it keeps polling.
            if (*index == steps.size()) timer->deleteLater();
        });
        timer->start(20);
    }
    static void Press(QWidget* w, const char* name) {
        QPushButton* b = w->findChild<QPushButton*>(name);
        // A failed assertion here returns only from Press; the test carries on.
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    void* handle = nullptr;
    PickFn pick = nullptr;
    PickNFn pickN = nullptr;
};

TEST_F(Export, OnlyTheFourEntryPointsAreExported) {
    EXPECT_EQ(reinterpret_cast<OneFn>(dlsym(handle, "ExportedFunction"))(), 1);
    std::FILE* nm = popen(("nm -D --defined-only '" + kLibrary + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> names;
    char line[1024];
    while (std::fgets(line, sizeof line, nm)) {
        std::string s(line);
        // nm prints "address type name", or "type name" for some symbols; the name is taken after
        // the last space, and with no space npos + 1 wraps to 0, giving the whole line.
        const auto space = s.find_last_of(' ');
        std::string name = s.substr(space + 1);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        if (!name.empty()) names.insert(name);
    }
    // The test skips only when nm failed and printed nothing.
    if (pclose(nm) != 0 && names.empty()) GTEST_SKIP() << "nm is not available";
    std::set<std::string> ours;
    for (const std::string& n : names)
        if (n != "_init" && n != "_fini" && n != "_edata" && n != "_end" && n.rfind("__", 0) != 0)
            ours.insert(n);
    EXPECT_EQ(ours, (std::set<std::string>{"ExportedFunction", "LocationCityName", "LocationCityNameN",
                                           "LocationCityNameFrom"}));
}

TEST_F(Export, RefusedCallsShowNothing) {
    char out[32] = "stale";
    // A refused call returns -2 and still empties the output, as the "stale" buffer shows.
    EXPECT_EQ(pick(100000, nullptr, 1, out, 0), -2);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(pick(100000, kStage.c_str(), 1, nullptr, 0), -2);
    out[0] = 'x';
    // With an output size of 0, not even the terminator may be written.
    EXPECT_EQ(pickN(100000, kStage.c_str(), 1, out, 0, 0), -2);
    EXPECT_EQ(out[0], 'x') << "no byte may be written";
    // File kinds 0 and 3 are refused; these tests use only kind 1.
    for (int kind : {0, 3}) {
        out[0] = 'x';
        EXPECT_EQ(pick(100000, kStage.c_str(), kind, out, 0), -2);
        EXPECT_STREQ(out, "");
    }
}

TEST_F(Export, ClickingToTorontoReturnsAPathThatReads) {
    Drive({
        [](QWidget* w) {  // world
            // Object names id1047, id1044 and id1057 are the world combo, the North America combo
            // and the Canada list set by the dialogs.
            w->findChild<QComboBox*>("id1047")->setCurrentText("North America");
            Press(w, "next");
        },
        [](QWidget* w) {  // North America
            w->findChild<QComboBox*>("id1044")->setCurrentText("Canada");
            Press(w, "next");
        },
        [](QWidget* w) {  // Canada
            auto* list = w->findChild<QListWidget*>("id1057");
            list->setCurrentItem(list->findItems("Ontario", Qt::MatchExactly).value(0));
            Press(w, "next");
        },
        [](QWidget* w) {  // Ontario: the row of Toronto's marker
            auto* list = w->findChild<QTreeWidget*>("list");
            // Several rows can be named Toronto; only the one whose "On Map" column reads "Yes"
            // becomes current.
            for (QTreeWidgetItem* item : list->findItems("Toronto", Qt::MatchExactly, 2))
                if (item->text(1) == "Yes") list->setCurrentItem(item);
            Press(w, "select");
        },
    });
    char out[TERRAPICK_PATH_CAPACITY];
    ASSERT_EQ(pick(100000, kStage.c_str(), 1, out, 0), 0);
    EXPECT_STREQ(out, "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw");
    CWeatherFileData data;
    std::string error;
    // The returned path is read back as a weather file whose station name must match the city.
    EXPECT_EQ(ReadWeatherFile(FILE_ProgramPath(out), data, error), 0) << error;
    EXPECT_STREQ(data.stationName, "Toronto");
}

TEST_F(Export, CancelAndNestedCalls) {
    int32_t nested = 0;
    char inner[8] = "stale";
    Drive({
        [&](QWidget* w) {
            // A call made while the first picker is open is refused with -2 and empties its
            // output.
            nested = pick(100000, kStage.c_str(), 1, inner, 0);
            QTest::keyClick(w, Qt::Key_Escape);
        },
        [](QWidget* w) { Press(w, "id1098"); },
    });
    char out[TERRAPICK_PATH_CAPACITY] = "stale";
    // Escape rejects the world dialog, so the outer call returns -1 and empties its output.
    EXPECT_EQ(pick(100000, kStage.c_str(), 1, out, 0), -1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(nested, -2);
    EXPECT_STREQ(inner, "");
    // topIsBack: the button reads "<- BACK" and still cancels.
    EXPECT_EQ(pick(100000, kStage.c_str(), 1, out, 1), -1);

    // A start state outside the table ends at once without a choice.
    EXPECT_EQ(pick(12, kStage.c_str(), 1, out, 0), 0);
    EXPECT_STREQ(out, "");
}

// The design program's Location command and the wizard's page: a choice gives the stored path,
// which fits the project's weather file field; a cancel or an end without a choice keeps the
// location.
TEST_F(Export, LocationHelperKeepsTheLocationUnlessAFileWasChosen) {
    // The first call is cancelled by Escape; the second picks Asia and then Select, taking the
    // city list's first row.
    Drive({[](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
           [](QWidget* w) {
               w->findChild<QComboBox*>("id1047")->setCurrentText("Asia");
               Press(w, "next");
           },
           [](QWidget* w) { Press(w, "select"); }});
    std::string path = "kept";
    EXPECT_FALSE(terrapick::PickWeatherLocation(false, 255, path));
    EXPECT_EQ(path, "kept");
    ASSERT_TRUE(terrapick::PickWeatherLocation(true, 255, path));
    EXPECT_EQ(path, "\\Weather\\Asia\\Guam.wsw");

    // The project's city is the one selected when its list opens: Select alone keeps it.
    const std::string ottawa = "\\Weather\\North America\\Canada\\Ontario\\Ottawa.wsw";
    Drive({[](QWidget* w) {
               w->findChild<QComboBox*>("id1047")->setCurrentText("North America");
               Press(w, "next");
           },
           [](QWidget* w) {
               w->findChild<QComboBox*>("id1044")->setCurrentText("Canada");
               Press(w, "next");
           },
           [](QWidget* w) {
               auto* list = w->findChild<QListWidget*>("id1057");
               list->setCurrentItem(list->findItems("Ontario", Qt::MatchExactly).value(0));
               Press(w, "next");
           },
           [](QWidget* w) { Press(w, "select"); }});
    // Setting the path to Ottawa makes the Ontario list open with Ottawa current, so Select alone
    // returns the same path.
    path = ottawa;
    ASSERT_TRUE(terrapick::PickWeatherLocation(false, 255, path));
    EXPECT_EQ(path, ottawa);
}

}  // namespace
