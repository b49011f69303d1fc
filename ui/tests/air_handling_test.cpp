// Air Handling System Information: built by hand and driven by object name, through its commands on
// a project window, and handing over to and from the collector dialog.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <set>

#include "project/air_handling_edit.h"
#include "pictures/bmp_reader.h"
#include "project/doc.h"
#include "results/wall_sheets.h"
#include "ui/command_ids.h"
#include "ui/dialogs/air_handling.h"
#include "ui/dialogs/collector_info.h"
#include "ui/pages/financial_page.h"
#include "ui/platform/pictures.h"
#include "ui_fixture.h"

namespace {

using namespace halvo_ui;

// Looks a control up by its object name "id<number>". A missing one is recorded as a failure
// naming the id, but the test goes on and the caller gets null.
template <typename W = QWidget>
W* Child(QWidget* d, int id) {
    W* w = d->findChild<W*>(QStringLiteral("id%1").arg(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}
QLineEdit* Edit(QWidget* d, int id) { return Child<QLineEdit>(d, id); }
QComboBox* Combo(QWidget* d, int id) { return Child<QComboBox>(d, id); }
QPushButton* Button(QWidget* d, int id) { return Child<QPushButton>(d, id); }

// Three walls told apart.
CHalvo98Doc ThreeWallDoc(int applicationType = 1) {
    CHalvo98Doc doc;
    doc.applicationType = std::int16_t(applicationType);
    for (int w = 0; w < kWallCount; ++w) {
        // Walls 1 to 3 are present and the rest absent; every collector is 10 x 4 = 40 m2.
        doc.wallPresent[w] = w < 3 ? 1 : 0;
        doc.collectors[w].collectorWidth = 10.0f;
        doc.collectors[w].collectorHeight = 4.0f;
        CAirSystem& a = doc.airSystems[w];
        // Flows of 1000, 2000 and 3000 and the other per-wall values differ, so a check can tell
        // which wall's record reached it.
        a.designFlow = 1000.0f * float(w + 1);
        a.ductLength = 10.1f + float(w);
        a.minSupplyTemp = 12.3f;
        a.roofRValue = 4.4f;
        a.ductPressureDrop = 123.4f;
        // With 33.3 % outside air, the recirculated share is 100 - 33.3 = 66.7, the text the first
        // test expects in id1768.
        a.outsideAirPercent = 33.3;
        a.numberOfFans = w + 1;
        // Each wall points at its own schedule by id.
        a.scheduleId = doc.schedules[w].id;
    }
    // Results start valid, so a test can see a write clear them.
    doc.resultsValid = 1;
    return doc;
}

// The dialog's scratch folders: a program folder (HALVO_HOME) and a user's data folder (HALVO_DATA)
// of its own, so the schedule library is the test's.
class AirHandlingTest : public halvo_test::CProgramTest {
protected:
    void SetUp() override {
        CProgramTest::SetUp();
        home = QDir::current().absoluteFilePath("air-home");
        data = QDir::current().absoluteFilePath("air-data");
        // Both folders are emptied and remade, so nothing from an earlier run, such as a schedule
        // library, is seen.
        QDir(home).removeRecursively();
        QDir(data).removeRecursively();
        QDir().mkpath(home);
        QDir().mkpath(data);
        // The variables stay set for the rest of the process, so every dialog built afterwards
        // uses these folders.
        qputenv("HALVO_HOME", home.toLocal8Bit());
        qputenv("HALVO_DATA", data.toLocal8Bit());
    }
    void Library(const char* text) {
        // Replaces any earlier library. Binary mode writes the text byte for byte, and the stream
        // closes at the end of the call, so the file is complete before a dialog reads it.
        std::ofstream f((home + "/schedules.txt").toStdString(), std::ios::binary);
        f << text;
    }
    CHalvo98Doc& Doc() { return Active()->Doc(); }
    QString home, data;
};

// A library holding one schedule, id 120, named Night Shift.
const char* const kNightShift = "SCHEDULE 120 Night Shift\nHALFMONTHS 111111111111111111111111\nHOUR 22 1111100\nEND\n";

TEST_F(AirHandlingTest, ThreeWallsOpenOnWallOneWithBothPictureOptionsOn) {
    CScriptedMessenger m;
    const CHalvo98Doc doc = ThreeWallDoc(2);
    // Built directly with type 2 and never shown; the checks read the state the constructor
    // leaves.
    CAirHandling d(AirHandlingEditOf(doc), 2, m);
    EXPECT_EQ(d.objectName(), "id142");
    EXPECT_EQ(d.windowTitle(), "Air Handling System Information");
    QComboBox* walls = Combo(&d, 1542);
    ASSERT_EQ(walls->count(), 3);
    EXPECT_EQ(walls->itemText(0), "Wall 1");
    EXPECT_EQ(walls->itemText(2), "Wall 3");
    EXPECT_EQ(walls->currentIndex(), 0);
    EXPECT_TRUE(Child<QCheckBox>(&d, 1762)->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(&d, 1763)->isChecked());
    EXPECT_EQ(Edit(&d, 1768)->text(), "66.7");
    EXPECT_EQ(Child<QLabel>(&d, 2062)->text(), "PD ( Pa )");
    EXPECT_EQ(Button(&d, 1562)->text(), "SI->IP");
    // The help line stays empty until a control takes the focus.
    EXPECT_TRUE(Child<QLabel>(&d, 1109)->text().isEmpty());
    EXPECT_FALSE(Button(&d, 1058)->icon().isNull());
    EXPECT_EQ(Combo(&d, 1068)->count(), 9);
    EXPECT_EQ(Combo(&d, 1103)->itemText(2), "High Efficiency");
    // An empty record in the messenger means no message box was asked for.
    EXPECT_TRUE(m.shown.empty());
}

TEST_F(AirHandlingTest, GoingOnUntouchedWritesNothingAndCancelDiscardsEditsOnTwoWalls) {
    CScriptedMessenger m;
    // The same untouched project is run twice: once going on to the collector without an edit, and
    // once editing two walls and cancelling.
    for (bool cancel : {false, true}) {
        CHalvo98Doc doc = ThreeWallDoc();
        const CHalvo98Doc before = doc;
        EAirHandlingResult outcome{};
        WithModal(
            [&](QWidget* d) {
                if (!cancel) {
                    Button(d, 1058)->click();
                    return;
                }
                Edit(d, 1101)->setFocus();
                Edit(d, 1101)->setText("5");
                // The activated signal reaches the dialog as a user's choice of wall 2, and
                // setCurrentIndex makes the list show it, so the next edit belongs to the second
                // wall.
                Combo(d, 1542)->activated(1);
                Combo(d, 1542)->setCurrentIndex(1);
                Edit(d, 1092)->setText("7");
                Button(d, 2)->click();
            },
            [&] { outcome = RunAirHandling(doc, m, nullptr); });
        EXPECT_EQ(outcome, cancel ? EAirHandlingResult::Cancel : EAirHandlingResult::GoOnToCollector);
        // Neither path may change a byte of the walls' air records, and resultsValid stays 1
        // because nothing was written.
        EXPECT_TRUE(std::memcmp(&doc.airSystems, &before.airSystems, sizeof doc.airSystems) == 0);
        EXPECT_EQ(doc.resultsValid, 1);
    }
    EXPECT_TRUE(m.shown.empty());
}

TEST_F(AirHandlingTest, OkUntouchedWritesEveryWallThroughTheMenu) {
    Start();
    PutWalls(Doc(), WallsOf(ThreeWallDoc()));
    for (int w = 0; w < 3; ++w) Doc().airSystems[w] = ThreeWallDoc().airSystems[w];
    Doc().resultsValid = 1;
    Doc().SetModifiedFlag(false);
    // OK with no edit still writes every wall: the results are cleared and the project is marked
    // modified.
    WithModal([&](QWidget* d) { Button(d, 1)->click(); }, [&] { Cmd(kCmdAirHandling)->trigger(); });
    EXPECT_EQ(Doc().resultsValid, 0);
    EXPECT_TRUE(Doc().IsModified());
    for (int w = 0; w < 3; ++w) {
        // Each wall's bypass dampers come out as w + 1, the numberOfFans that ThreeWallDoc gave
        // it.
        EXPECT_EQ(Doc().collectors[w].numberOfBypassDampers, w + 1);
        // 1000, 2000, 3000 l/s on 40 m2: 25 (low), 50 and 75 (high)
        EXPECT_EQ(Doc().collectors[w].porosity, w == 0 ? 0.0025f : 0.01f);
    }
    EXPECT_TRUE(msg.shown.empty());
}

TEST_F(AirHandlingTest, IpEntriesStoreSiAndUnitSwitchesLeaveEveryFieldAsItWas) {
    CScriptedMessenger m;
    const CHalvo98Doc doc = ThreeWallDoc(1);
    {
        CAirHandlingEdit edit = AirHandlingEditOf(doc);
        // A unitsFlag of 0 opens the dialog in IP units, as the button's IP->SI text and the in-WG
        // label show.
        edit.unitsFlag = 0;
        CAirHandling d(edit, 2, m);
        EXPECT_EQ(Button(&d, 1562)->text(), "IP->SI");
        EXPECT_EQ(Child<QLabel>(&d, 2062)->text(), "PD ( in-WG )");
        // Typed in IP: 3.281 ft is 1 m, 2118.6 CFM is about 1000 l/s and 1 in-WG is 248.84 Pa, the
        // SI values checked below.
        Edit(&d, 1092)->setText("3.281");
        Edit(&d, 1101)->setText("2118.6");
        Edit(&d, 1409)->setText("1");
        d.accept();
        ASSERT_EQ(d.Outcome(), EAirHandlingResult::Ok);
        const CAirSystem& a = d.Result().walls.airSystems[0];
        EXPECT_FLOAT_EQ(a.ductLength, 1.0f);
        EXPECT_FLOAT_EQ(a.designFlow, 1000.0f);
        EXPECT_FLOAT_EQ(a.ductPressureDrop, 248.84f);
        // The edit keeps the units it was opened in.
        EXPECT_EQ(d.Result().unitsFlag, 0);
    }
    CAirHandling d(AirHandlingEditOf(doc), 1, m);
    // 100 clicks are an even count, so the dialog ends in its starting units; every stored value
    // must come back unchanged after 50 round trips.
    for (int i = 0; i < 100; ++i) Button(&d, 1562)->click();
    d.accept();
    CHalvo98Doc written = doc;
    ASSERT_TRUE(WriteAirHandlingEdit(written, d.Result()));
    for (int w = 0; w < kWallCount; ++w) {
        CAirSystem a = written.airSystems[w], b = doc.airSystems[w];
        // The half-month and hourly operation arrays are cleared in both copies, so the byte
        // compare covers every other field; the schedules are compared on their own below.
        std::memset(a.halfMonthOperation, 0, sizeof a.halfMonthOperation);
        std::memset(b.halfMonthOperation, 0, sizeof b.halfMonthOperation);
        std::memset(a.hourlyOperation, 0, sizeof a.hourlyOperation);
        std::memset(b.hourlyOperation, 0, sizeof b.hourlyOperation);
        EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0) << w;
        EXPECT_EQ(written.schedules[w], doc.schedules[w]);
    }
    EXPECT_TRUE(m.shown.empty());
}

TEST_F(AirHandlingTest, RecirculationOffHidesTheShareAndKeepsOutsideAirAndReopensOn) {
    Start();
    Doc() = ThreeWallDoc(2);
    WithModal(
        [&](QWidget* d) {
            auto* recirc = Child<QCheckBox>(d, 1763);
            // Clicked 4 pixels from the left edge, where the check box's indicator is drawn, at
            // half its height.
            QTest::mouseClick(recirc, Qt::LeftButton, {}, QPoint(4, recirc->height() / 2));
            EXPECT_FALSE(recirc->isChecked());
            // With recirculation off, the share field is hidden and the help line asks about
            // recirculation.
            EXPECT_TRUE(Edit(d, 1768)->isHidden());
            EXPECT_EQ(Child<QLabel>(d, 1109)->text(), "Does your system have recirc?");
            auto* roof = Child<QCheckBox>(d, 1762);
            QTest::mouseClick(roof, Qt::LeftButton, {}, QPoint(4, roof->height() / 2));
            EXPECT_EQ(Child<QLabel>(d, 1109)->text(), "Is your system on Rooftop?");
            EXPECT_EQ(static_cast<CAirHandling*>(d)->PictureName(), "Commercial  NNY.bmp");
            Button(d, 1)->click();
        },
        [&] { Cmd(kCmdAirHandling)->trigger(); });
    // Hiding the share does not change the stored outside air.
    EXPECT_EQ(Doc().airSystems[0].outsideAirPercent, 33.3);
    WithModal(
        [&](QWidget* d) {
            // The tool command opens the same dialog again, with both boxes checked and the share
            // shown.
            EXPECT_TRUE(Child<QCheckBox>(d, 1762)->isChecked());
            EXPECT_TRUE(Child<QCheckBox>(d, 1763)->isChecked());
            EXPECT_FALSE(Edit(d, 1768)->isHidden());
            Button(d, 2)->click();
        },
        [&] { Cmd(kCmdAirHandlingTool)->trigger(); });
}

// The places of the fields for the types that move them, as the dialog shows them.
TEST_F(AirHandlingTest, FieldsSitWhereEachTypeAndRoofTopOptionPutsThem) {
    struct Place {
        // These are the left, top, right and bottom edges; {1058, 14, 284, 64, 325} is checked as
        // QRect(14, 284, 50, 41).
        int id, l, t, r, b;
    };
    struct Case {
        int type;
        bool roofTop;
        std::vector<Place> places;
        std::vector<int> hidden;
    };
    // Type 1 checks only the place of id1058, with the picture options, the share, id1409 and
    // id2062 hidden; for types 2 and 3, id1409 and id2062 must be visible.
    const Case cases[] = {
        {2, true,
         {{1058, 14, 284, 64, 325}, {1768, 150, 254, 175, 274}, {1103, 100, 70, 170, 90}, {1105, 100, 95, 170, 115},
          {1076, 390, 300, 430, 320}, {1089, 370, 125, 400, 145}, {1090, 405, 125, 435, 145},
          {1072, 250, 110, 280, 130}, {1068, 230, 80, 350, 100}, {1101, 278, 155, 328, 175}, {1099, 83, 286, 118, 306}},
         {1111, 1085, 1096, 1082, 1107, 1092}},
        {2, false,
         {{1089, 357, 147, 387, 167}, {1090, 392, 147, 422, 167}, {1072, 250, 260, 280, 280},
          {1068, 230, 230, 350, 250}, {1101, 272, 174, 322, 194}, {1099, 83, 306, 118, 326}},
         {1111, 1085, 1096, 1082, 1107, 1092}},
        {3, true,
         {{1058, 45, 84, 95, 125}, {1103, 9, 219, 92, 240}, {1105, 9, 244, 92, 265}, {1068, 337, 305, 457, 325},
          {1072, 390, 328, 420, 348}, {1101, 180, 165, 230, 185}, {1089, 238, 319, 268, 339}, {1090, 288, 319, 318, 339}},
         {1762, 1763, 1768, 1111, 1085, 1096, 1082, 1107, 1092, 1099, 1076}},
        {1, true, {{1058, 14, 284, 64, 325}}, {1762, 1763, 1768, 1409, 2062}},
    };
    CScriptedMessenger m;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " roof top " << c.roofTop);
        CAirHandling d(AirHandlingEditOf(ThreeWallDoc(c.type)), c.type, m);
        // Shown first, since isVisible is false for every child of a window that was never shown.
        d.show();
        // The dialog opens with id1762 checked, so one click gives the case without the roof-top
        // option.
        if (!c.roofTop) Child<QCheckBox>(&d, 1762)->click();
        for (const Place& p : c.places) {
            QWidget* w = Child(&d, p.id);
            EXPECT_EQ(w->geometry(), QRect(p.l, p.t, p.r - p.l, p.b - p.t)) << p.id;
            EXPECT_TRUE(w->isVisible()) << p.id;
        }
        for (int id : c.hidden) EXPECT_FALSE(Child(&d, id)->isVisible()) << id;
        if (c.type != 1) {
            EXPECT_TRUE(Child(&d, 1409)->isVisible());
            EXPECT_TRUE(Child(&d, 2062)->isVisible());
        }
    }
}

TEST_F(AirHandlingTest, RefusalsKeepTheFocusAndStopOkGoingOnAndSwitchingWalls) {
    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {1047, "0", "Please enter an integer between 1 and 25."},
        {1072, "0", "Please enter a number between 1 and 100."},
        {1768, "150", "Please enter a number between 0 and 100."},
        {1409, "10000", "Please enter a number between 0 and 9999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CScriptedMessenger m;
        CAirHandling d(AirHandlingEditOf(ThreeWallDoc(2)), 2, m);
        d.show();
        Edit(&d, c.id)->setText(c.typed);
        // OK with the bad value is refused: one message appears in the program's caption, the
        // focus goes back to the field and the dialog is not accepted.
        d.accept();
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_EQ(m.shown[0].text, c.message);
        EXPECT_EQ(m.shown[0].caption, "Halvo");
        EXPECT_EQ(d.focusWidget(), Edit(&d, c.id));
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Going on is refused too: the outcome stays Cancel and a second message is shown.
        Button(&d, 1058)->click();
        EXPECT_EQ(d.Outcome(), EAirHandlingResult::Cancel);
        // Switching walls is refused as well, which leaves wall 1 selected and shows a third
        // message; the unit switch below adds none.
        Combo(&d, 1542)->activated(1);
        EXPECT_EQ(Combo(&d, 1542)->currentIndex(), 0);
        EXPECT_EQ(m.shown.size(), 3u);
        // The unit switch goes on with what could be read.
        Button(&d, 1562)->click();
        EXPECT_EQ(Button(&d, 1562)->text(), "IP->SI");
        EXPECT_EQ(m.shown.size(), 3u);
    }
}

TEST_F(AirHandlingTest, HelpLineFollowsTheFocusInTheUnitsShown) {
    CScriptedMessenger m;
    CAirHandling d(AirHandlingEditOf(ThreeWallDoc(2)), 2, m);
    d.show();
    // An active window is needed for setFocus to move the focus; processEvents then delivers the
    // focus change to the help line.
    QApplication::setActiveWindow(&d);
    // Switched to IP first, so the help texts name IP units.
    Button(&d, 1562)->click();
    Edit(&d, 1409)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QLabel>(&d, 1109)->text(), "Static Pressure Drop of Ducting (in-WG)");
    Combo(&d, 1542)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QLabel>(&d, 1109)->text(), "Select Wall to display");
    // A click changes the help line at once, without processing events.
    Child<QCheckBox>(&d, 1054)->click();
    EXPECT_EQ(Child<QLabel>(&d, 1109)->text(), "Is the system equiped with a Flow Straightener");
}

TEST_F(AirHandlingTest, LibraryScheduleIsSelectedAMissingOneKeptAndAFailedReadSaysSo) {
    CScriptedMessenger m;
    Library(kNightShift);
    CHalvo98Doc doc = ThreeWallDoc();
    // Loads schedule 120 from the test's library into wall 1; a result of 0 is taken as success.
    ASSERT_EQ(doc.schedules[0].ReadFromLib(120, (home + "/schedules.txt").toStdString()), 0);
    doc.schedules[1] = doc.schedules[0];
    doc.schedules[1].id = 130;  // in no library any more
    doc.schedules[1].name = "Gone";
    {
        CAirHandling d(AirHandlingEditOf(doc), 1, m);
        QComboBox* list = Combo(&d, 1043);
        // The list selects wall 1's schedule by its id, 120, which is held as the entry's data.
        EXPECT_EQ(list->currentText(), "Night Shift");
        EXPECT_EQ(list->currentData().toInt(), 120);
        Combo(&d, 1542)->activated(1);
        Combo(&d, 1542)->setCurrentIndex(1);
        // Wall 2's schedule, 130, is in no library, but it is still shown and selected from the
        // wall's own record.
        EXPECT_EQ(list->currentText(), "Gone");
        EXPECT_EQ(list->currentData().toInt(), 130);
        d.accept();
        CHalvo98Doc written = doc;
        // Accepting without a change writes both schedules back as they were, and wall 2 keeps
        // pointing at 130.
        WriteAirHandlingEdit(written, d.Result());
        EXPECT_EQ(written.schedules[0], doc.schedules[0]);
        EXPECT_EQ(written.schedules[1], doc.schedules[1]);
        EXPECT_EQ(written.airSystems[1].scheduleId, 130);
    }
    // The library goes bad while the dialog is open: choosing 120 for wall 3 says why and keeps its schedule.
    CAirHandling d(AirHandlingEditOf(doc), 1, m);
    Combo(&d, 1542)->activated(2);
    QComboBox* list = Combo(&d, 1043);
    // The entry for 120 is looked up before the library file is overwritten.
    const int entry = list->findData(120);
    ASSERT_GE(entry, 0);
    Library("SCHEDULE 120 Night Shift\nnonsense\n");
    // The two calls together imitate a user's choice, which the dialog answers by reading the
    // broken library.
    list->setCurrentIndex(entry);
    list->activated(entry);
    ASSERT_EQ(m.shown.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the message's opening.
    EXPECT_EQ(m.shown[0].text.rfind("The schedule library cannot be read: ", 0), 0u) << m.shown[0].text;
    EXPECT_NE(m.shown[0].text.find(". Wall 3 keeps its schedule."), std::string::npos);
    // The list goes back to wall 3's own schedule.
    EXPECT_EQ(list->currentData().toInt(), doc.schedules[2].id);
}

// The editor edits the dialog's copy of the wall's record: its OK shows the new schedule in the
// list, and Cancel of the dialog leaves the project's record as it was.
TEST_F(AirHandlingTest, ScheduleEditorChangesOnlyTheCopy) {
    CScriptedMessenger m;
    CHalvo98Doc doc = ThreeWallDoc();
    const CHalvo98Doc before = doc;
    WithModal(
        [&](QWidget* d) {
            // Armed before the click because the click blocks in the editor's own modal loop; the
            // zero timer fires inside that loop and drives the editor.
            QTimer::singleShot(0, [&] {
                QWidget* editor = QApplication::activeModalWidget();
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->objectName(), "scheduleEditor");
                EXPECT_EQ(editor->windowTitle(), "Fan Operating Schedule");
                // The editor is driven through its buttons' object names, "none" and then "ok".
                editor->findChild<QPushButton*>("none")->click();
                editor->findChild<QPushButton*>("ok")->click();
            });
            Button(d, 2032)->click();
            EXPECT_GE(Combo(d, 1043)->currentData().toInt(), 100);  // the built-in, changed, is a new schedule
            // Cancels the air handling dialog after the editor's OK.
            Button(d, 2)->click();
        },
        [&] { RunAirHandling(doc, m, nullptr); });
    // The editor's OK changed only the dialog's copy: the project's schedule and the wall's
    // schedule id are as before.
    EXPECT_EQ(doc.schedules[0], before.schedules[0]);
    EXPECT_EQ(doc.airSystems[0].scheduleId, before.airSystems[0].scheduleId);
}

TEST_F(AirHandlingTest, CollectorHandsOverToAirHandlingAndBackAsOneCommand) {
    qputenv("HALVO_HOME", HALVO_TEST_STAGE_DIR);  // the collector dialog's pictures
    Start();
    Doc() = ThreeWallDoc(2);
    Doc().SetModifiedFlag(false);
    int opened = 0;
    // collector -> 1061 -> air handling -> 1058 -> collector -> OK
    const char* chain[] = {"id138", "id142", "id138"};
    std::function<void(int)> drive = [&](int step) {
        // Each step arms a zero timer before the click that opens the next dialog, since that
        // click blocks in the new dialog's modal loop.
        QTimer::singleShot(0, [&, step] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            EXPECT_EQ(modal->objectName(), chain[step]);
            int dialogs = 0;
            // Exactly one dialog is visible at each step, so each handover closes one dialog
            // before the next opens.
            for (QWidget* w : QApplication::topLevelWidgets()) dialogs += w->isVisible() && qobject_cast<QDialog*>(w);
            EXPECT_EQ(dialogs, 1);
            ++opened;
            if (step == 0) {
                Button(modal, 1061)->click();
                drive(1);
            } else if (step == 1) {
                Edit(modal, 1047)->setFocus();
                // Four fans on wall 1, then back to the collector; the checks below find the
                // bypass dampers set to 4 as well.
                Edit(modal, 1047)->setText("4");
                Button(modal, 1058)->click();
                drive(2);
            } else {
                Button(modal, 1)->click();
            }
        });
    };
    drive(0);
    // The whole chain runs inside this one command.
    Cmd(kCmdCollector)->trigger();
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(Doc().airSystems[0].numberOfFans, 4);
    EXPECT_EQ(Doc().collectors[0].numberOfBypassDampers, 4);
    EXPECT_TRUE(Doc().IsModified());
    // The chain writes the project once: it is modified and its results are cleared.
    EXPECT_EQ(Doc().resultsValid, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{});
}

// However the loop ends, the pages are redrawn from the project.
TEST_F(AirHandlingTest, CancelStillRedrawsThePages) {
    qputenv("HALVO_HOME", HALVO_TEST_STAGE_DIR);
    Start({"--no-splash", Example("warehouse-makeup-air.hvf")});
    // Simulating first gives valid results and a filled results page.
    Cmd(kCmdSimulate)->trigger();
    ASSERT_EQ(Doc().resultsValid, 1);
    auto* annual = Active()->View()->findChild<CFinancialResultsPage*>();
    ASSERT_NE(annual, nullptr);
    for (int id : {kCmdAirHandling, kCmdAirHandlingTool}) {
        Doc().SetModifiedFlag(false);
        const QString size = annual->Field("wall_1_size")->text();
        Doc().collectors[0].collectorWidth *= 2;  // shown only once the page is redrawn
        WithModal([&](QWidget* d) { Button(d, 2)->click(); }, [&] { Cmd(id)->trigger(); });
        // Cancel leaves the project unmodified and its results valid, yet the page shows the
        // doubled width.
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(Doc().resultsValid, 1);
        EXPECT_NE(annual->Field("wall_1_size")->text(), size);
    }
}

// The pictures as staged: one file for each name the options give, each a 520 x 330 24-bit bitmap
// the building rule takes.
TEST(AirHandlingPictures, TheSixteenStagedBuildingsReadUnderTheBuildingRule) {
    std::set<std::string> names;
    // Three types and sixteen settings of four options make 48 calls but only 16 distinct names.
    for (int type = 1; type <= 3; ++type)
        for (int bits = 0; bits < 16; ++bits)
            names.insert(BuildingPictureName(type, bits & 1, bits & 2, bits & 4, bits & 8));
    ASSERT_EQ(names.size(), 16u);
    const std::string folder = HALVO_TEST_STAGE_DIR "/Pictures/Buildings/";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream f(folder + name, std::ios::binary);
        ASSERT_TRUE(f.good());
        // Byte 28 of a bitmap file is the low byte of the bits-per-pixel field in its info header.
        char header[30] = {};
        f.read(header, sizeof header);
        EXPECT_EQ(header[28], 24);  // bits per pixel
        CBmpImage image;
        // The reader's building rule must also accept each file.
        ASSERT_TRUE(BMP_LoadFile(folder + name, image, EBmpRule::Building));
        EXPECT_EQ(image.width, 520);
        EXPECT_EQ(image.height, 330);
    }
}

// A building file the reader refuses, or none, shows the type's built-in picture without a word.
TEST_F(AirHandlingTest, ARefusedOrMissingBuildingFileShowsTheBuiltIn) {
    const QImage builtIn = FixedPicture(255, CAirHandling::kPictureSize).toImage();
    const QString folder = home + "/Pictures/Buildings";
    QDir().mkpath(folder);
    // A good bitmap is copied under the name of one case, another name holds bytes that are not a
    // bitmap, and the third name has no file.
    QFile::copy(QStringLiteral(HALVO_TEST_STAGE_DIR "/Pictures/Buildings/Commercial  NNN.bmp"),
                folder + "/Commercial  YYY.bmp");
    {
        QFile bad(folder + "/Commercial  YYN.bmp");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("XM not a bitmap");
    }
    const struct {
        const char* name;
        bool shown;  // the file rather than the built-in
    } cases[] = {{"Commercial  YYN.bmp", false}, {"Commercial  NYN.bmp", false}, {"Commercial  YYY.bmp", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage shown = BuildingPicture(c.name, 2, CAirHandling::kPictureSize).toImage();
        ASSERT_FALSE(shown.isNull());
        // Converted to the built-in's format so that only size and pixels decide; equal means the
        // built-in was shown.
        EXPECT_EQ(shown.convertToFormat(builtIn.format()) == builtIn, !c.shown);
    }
}

}  // namespace
