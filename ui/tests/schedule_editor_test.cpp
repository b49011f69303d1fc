// The fan operating schedule editor on a wall's record, with a program folder and a user's data
// folder of each case's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "maker/file.h"
#include "maker/messages.h"
#include "maker/schedule.h"
#include "ui/dialogs/schedule_editor.h"

namespace fs = std::filesystem;

namespace {

using halvo_ui::CHourGrid;
using halvo_ui::CScheduleEditor;

// A schedule with the given id and name whose hours[5][5] is cleared; the rest keeps
// C_Schedule4Occ's defaults.
C_Schedule4Occ Library(int id, const char* name) {
    C_Schedule4Occ s;
    s.id = id;
    s.name = name;
    s.hours[5][5] = 0;
    return s;
}

class ScheduleEditorTest : public ::testing::Test {
protected:
    fs::path program, user;
    CScriptedMessenger msg;
    void SetUp() override {
        // Each case gets its own folder, sched-<test name>, under the working directory. It is
        // wiped first, so files left by an earlier run cannot count.
        const fs::path root =
            fs::current_path() / ("sched-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        program = root / "program";
        user = root / "user";
        // Only the program folder is created; the user's folder is left for the code under test to
        // make.
        fs::create_directories(program);
        setenv("HALVO_HOME", program.c_str(), 1);
        setenv("HALVO_DATA", user.c_str(), 1);
    }
    void Put(const std::vector<C_Schedule4Occ>& schedules) {
        // Replaces the library file in the program folder with the formatted schedules, written in
        // binary mode.
        std::ofstream(program / kScheduleLibraryFile, std::ios::binary) << FormatScheduleLibrary(schedules);
    }
    std::vector<C_Schedule4Occ> Read() {
        std::vector<C_Schedule4Occ> all;
        // Reads from wherever ScheduleLibraryPath resolves, so the check follows the same lookup
        // as the editor; a non-zero return fails the case.
        EXPECT_EQ(ReadScheduleLibrary(ScheduleLibraryPath(), all), 0);
        return all;
    }
    template <class T>
    static T* Find(QWidget* d, const char* name) {
        // A missing widget is recorded as a failure naming it.
        T* w = d->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QWidget* d, const char* button) { Find<QPushButton>(d, button)->click(); }
    static void ClickCell(CHourGrid* grid, int hour, int weekday) {
        // Clicks the middle of the cell for that hour and weekday, the same order the grid's
        // Hours() array uses.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellCentre(hour, weekday));
    }
    // Runs the editor as the air handling dialog does; `act` gets it once it is up.
    int Run(C_Schedule4Occ& schedule, QComboBox* list, const std::function<void(QWidget*)>& act) {
        bool acted = false;
        // The dialog is modal, so the action is queued with a zero timer and runs inside the
        // dialog's own event loop once it is up; acted proves that it ran.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A failing ASSERT here returns from the lambda only, leaving the dialog open.
            ASSERT_NE(modal, nullptr);
            EXPECT_EQ(modal->objectName(), "scheduleEditor");
            acted = true;
            act(modal);
        });
        const int rc = halvo_ui::CallDlg4Editor4OccSched(nullptr, "Fan Operating Schedule", 1, schedule, list, msg);
        EXPECT_TRUE(acted);
        return rc;
    }
};

TEST_F(ScheduleEditorTest, ShowsTheWallsScheduleWithTheSimulationsHalfMonths) {
    Put({Library(120, "Night")});
    C_Schedule4Occ wall = Library(120, "Night");
    CScheduleEditor editor("Fan Operating Schedule", wall, msg);
    EXPECT_EQ(editor.windowTitle(), "Fan Operating Schedule");
    auto* chooser = Find<QComboBox>(&editor, "chooser");
    // Every built-in plus one entry: the wall's id 120, taken from the library.
    EXPECT_EQ(chooser->count(), static_cast<int>(C_Schedule4Occ::BuiltInList().size()) + 1);
    EXPECT_EQ(chooser->currentData().toInt(), 120);
    EXPECT_EQ(Find<QLineEdit>(&editor, "name")->text(), "Night");
    EXPECT_EQ(Find<QLineEdit>(&editor, "name")->maxLength(), 100);
    // The half-month checks carry day ranges with an en dash. The second month splits 1–14 /
    // 15–28, and the last check, halfMonth23, is 16–31.
    const char* days[4] = {"1\u201315", "16\u201331", "1\u201314", "15\u201328"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Find<QCheckBox>(&editor, qPrintable(QStringLiteral("halfMonth%1").arg(k)))->text(),
                  QString::fromUtf8(days[k]));
    EXPECT_EQ(Find<QCheckBox>(&editor, "halfMonth23")->text(), QString::fromUtf8("16\u201331"));
    // Choosing a built-in shows it; OK gives it.
    chooser->setCurrentIndex(chooser->findData(1));
    EXPECT_EQ(Find<QLineEdit>(&editor, "name")->text(), "Weekdays 8:00-17:00, All Year");
    editor.accept();
    // OK gives back exactly a fresh schedule set from built-in 1.
    C_Schedule4Occ one;
    one.AssignSchedule(1);
    EXPECT_EQ(editor.Result(), one);
}

TEST_F(ScheduleEditorTest, ClickTogglesDragPaintsAndAllNoneFill) {
    C_Schedule4Occ wall;
    wall.AssignSchedule(1);  // weekdays 8:00-17:00
    CScheduleEditor editor("Fan Operating Schedule", wall, msg);
    auto* grid = Find<CHourGrid>(&editor, "hourGrid");
    // In schedule 1, hour 8 on weekday 0 is on, so the first click turns it off and the second
    // turns it back on.
    ClickCell(grid, 8, 0);
    EXPECT_EQ(grid->Hours()[8][0], 0);
    ClickCell(grid, 8, 0);
    EXPECT_EQ(grid->Hours()[8][0], 1);
    // A drag from an off cell paints every cell it crosses on, and leaves those already on.
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, grid->CellCentre(6, 5));
    for (int hour : {7, 8, 9}) {
        // Built by hand so that buttons() reports the held left button during the move.
        QMouseEvent move(QEvent::MouseMove, QPointF(grid->CellCentre(hour, 5)), grid->mapToGlobal(QPointF(grid->CellCentre(hour, 5))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, grid->CellCentre(9, 5));
    for (int hour = 6; hour <= 9; ++hour) EXPECT_EQ(grid->Hours()[hour][5], 1) << hour;
    // Hour 10 was never crossed, so it stays off.
    EXPECT_EQ(grid->Hours()[10][5], 0);
    Click(&editor, "none");
    editor.accept();
    for (const auto& row : editor.Result().hours)
        for (std::uint8_t f : row) EXPECT_EQ(f, 0);
    // The grid still answers the All button after accept.
    Click(&editor, "all");
    EXPECT_EQ(grid->Hours()[23][6], 1);
}

// A built-in stays as it is: a change makes a new schedule with the next free id, which Save puts
// into the library (beside the program, whose folder is the user's own here).
TEST_F(ScheduleEditorTest, EditingABuiltInMakesTheNextFreeScheduleAndSaveKeepsIt) {
    for (const bool withLibrary : {false, true}) {
        SCOPED_TRACE(withLibrary);
        fs::remove(program / kScheduleLibraryFile);
        if (withLibrary) Put({Library(100, "A"), Library(104, "B")});
        C_Schedule4Occ wall;
        // Built-in 3 is the six-day, all-year schedule whose name the editor shows below.
        wall.AssignSchedule(3);
        const C_Schedule4Occ three = wall;
        CScheduleEditor editor("Fan Operating Schedule", wall, msg);
        Find<QCheckBox>(&editor, "halfMonth10")->click();
        // The next free id is one above the highest in use, not a gap: with no library it is 100,
        // and with 100 and 104 stored it is 105, not 101.
        const int expected = withLibrary ? 105 : 100;
        EXPECT_EQ(Find<QComboBox>(&editor, "chooser")->currentData().toInt(), expected);
        EXPECT_EQ(Find<QLineEdit>(&editor, "name")->text(), "Six Days 7:00-19:00, All Year (changed)");
        Find<QLineEdit>(&editor, "name")->setText("Six days, summer off");
        Click(&editor, "save");
        EXPECT_TRUE(msg.shown.empty()) << msg.shown.front().text;
        const auto library = Read();
        ASSERT_FALSE(library.empty());
        EXPECT_EQ(library.back().id, expected);
        EXPECT_EQ(library.back().name, "Six days, summer off");
        EXPECT_EQ(library.back().halfMonth[10], 0);
        C_Schedule4Occ builtIn;
        builtIn.AssignSchedule(3);
        // The built-in itself must stay as it was after the edit.
        EXPECT_EQ(builtIn, three);
        editor.accept();
        // OK gives the wall exactly the schedule that Save stored.
        EXPECT_EQ(editor.Result(), library.back());
    }
}

TEST_F(ScheduleEditorTest, NamesAreRefusedNamingTheField) {
    C_Schedule4Occ wall;
    CScheduleEditor editor("Fan Operating Schedule", wall, msg);
    auto* name = Find<QLineEdit>(&editor, "name");
    const struct {
        const char* utf8;
        const char* start;
    } cases[] = {
        {"Nacht \xC5\x81\xC3\xB3" "d\xC5\xBA", "Schedule name: the character \"\xC5\x81\" cannot be stored"},
        {" Night", "Schedule name: please enter the name without blanks"},
        {"", "Schedule name: please enter a name."},
    };
    for (const auto& c : cases) {
        msg.shown.clear();
        // Each bad name must block OK with one message whose start names the field, and Save must
        // refuse the same name with a second message.
        name->setText(QString::fromUtf8(c.utf8));
        editor.accept();
        EXPECT_FALSE(editor.isVisible() && editor.result() == QDialog::Accepted);
        ASSERT_EQ(msg.shown.size(), 1u) << c.utf8;
        // rfind with position 0 succeeds only on a prefix, so this checks how the message starts.
        EXPECT_EQ(msg.shown[0].text.rfind(c.start, 0), 0u) << msg.shown[0].text;
        Click(&editor, "save");
        EXPECT_EQ(msg.shown.size(), 2u);
    }
    // No refused Save may create the library, and the wall's schedule is left as it came in.
    EXPECT_FALSE(fs::exists(program / kScheduleLibraryFile));
    EXPECT_EQ(editor.Result(), wall);
}

// An installed program folder and a user's data folder that cannot be made: Save says why, and the
// wall still takes the schedule on OK; the list then offers it under its name.
TEST_F(ScheduleEditorTest, AnUnwritableLibraryStillLetsTheWallTakeTheSchedule) {
    // The marker makes the program folder count as installed. "plain" is an ordinary file, so a
    // data folder under it cannot be created.
    std::ofstream(program / kFileInstalledTreeMarker) << "installed\n";
    std::ofstream(program.parent_path() / "plain") << "x";
    setenv("HALVO_DATA", (program.parent_path() / "plain" / "data").c_str(), 1);
    C_Schedule4Occ wall;
    QComboBox list;
    const int rc = Run(wall, &list, [&](QWidget* d) {
        ClickCell(Find<CHourGrid>(d, "hourGrid"), 3, 3);
        Find<QLineEdit>(d, "name")->setText("Mine");
        Click(d, "save");
        Click(d, "ok");
    });
    EXPECT_EQ(rc, QDialog::Accepted);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_NE(msg.shown[0].text.find("\" cannot be written: "), std::string::npos) << msg.shown[0].text;
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
    // Save only warns: OK still gives the wall the new id, the typed name and the cleared cell.
    EXPECT_EQ(wall.id, 100);
    EXPECT_EQ(wall.name, "Mine");
    EXPECT_EQ(wall.hours[3][3], 0);
    // The combo box passed in is updated to select the new schedule under its name.
    EXPECT_EQ(list.currentData().toInt(), 100);
    EXPECT_EQ(list.currentText(), "Mine");
}

TEST_F(ScheduleEditorTest, DeleteRemovesOthersButNeverTheWallsOwn) {
    Put({Library(120, "Own"), Library(121, "Other")});
    C_Schedule4Occ wall = Library(120, "Own");
    CScheduleEditor editor("Fan Operating Schedule", wall, msg);
    // The chooser starts on the wall's own id 120, which Delete refuses with a message and leaves
    // the file unchanged.
    Click(&editor, "delete");
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_NE(msg.shown[0].text.find("the wall's own schedule"), std::string::npos) << msg.shown[0].text;
    EXPECT_EQ(Read().size(), 2u);
    auto* chooser = Find<QComboBox>(&editor, "chooser");
    chooser->setCurrentIndex(chooser->findData(121));
    msg.SetNextAnswer(MsgAnswer::No);
    Click(&editor, "delete");
    EXPECT_EQ(Read().size(), 2u);
    Click(&editor, "delete");  // answered Yes
    const auto left = Read();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, 120);
    // Only after a Yes is 121 gone from both the file and the chooser, which falls back to the
    // wall's 120.
    EXPECT_EQ(chooser->findData(121), -1);
    EXPECT_EQ(chooser->currentData().toInt(), 120);
}

TEST_F(ScheduleEditorTest, CancelLeavesTheRecordEqualButKeepsWhatSaveDid) {
    Put({Library(130, "Stored")});
    C_Schedule4Occ wall = Library(130, "Stored");
    // The project's name differs from the stored one, so comparing with before shows the record is
    // not reloaded from the library.
    wall.name = "Name in the project";
    const C_Schedule4Occ before = wall;
    const int rc = Run(wall, nullptr, [&](QWidget* d) {
        ClickCell(Find<CHourGrid>(d, "hourGrid"), 0, 0);
        Find<QLineEdit>(d, "name")->setText("Saved");
        Click(d, "save");
        Click(d, "cancel");
    });
    EXPECT_EQ(rc, QDialog::Rejected);
    EXPECT_EQ(wall, before);
    // Cancel does not undo the file written by Save.
    EXPECT_EQ(Read().at(0).name, "Saved");
}

}  // namespace
