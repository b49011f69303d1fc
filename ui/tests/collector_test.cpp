// Collector Information and the client editor: built by hand and driven by object name, and through
// their commands on a project window.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>

#include <cstring>
#include <functional>
#include <map>

#include "maker/file.h"
#include "project/collector_edit.h"
#include "project/doc.h"
#include "project/project_file.h"
#include "ui/command_ids.h"
#include "ui/dialogs/client_editor.h"
#include "ui/dialogs/collector_info.h"
#include "qtcommon/help_viewer.h"
#include "ui/pages/financial_page.h"
#include "ui_fixture.h"

namespace {

using halvo_ui::CCollectorInfo;
using halvo_ui::CClientEditor;
using namespace halvo_ui;

// Looks a child up by object name; a missing one is recorded as a failure naming it, and the
// caller gets null.
template <typename W = QWidget>
W* Child(QWidget* d, const QString& name) {
    W* w = d->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}
// Dialog controls are named "id" followed by a number.
QLineEdit* Edit(QWidget* d, int id) { return Child<QLineEdit>(d, QStringLiteral("id%1").arg(id)); }
QComboBox* Combo(QWidget* d, int id) { return Child<QComboBox>(d, QStringLiteral("id%1").arg(id)); }
QPushButton* Button(QWidget* d, int id) { return Child<QPushButton>(d, QStringLiteral("id%1").arg(id)); }

// Three walls told apart; wall 2 carries a schedule of its own.
CCollectorEdit ThreeWalls() {
    CCollectorEdit e;
    for (int w = 0; w < kWallCount; ++w) {
        e.walls.present[w] = w < 3 ? 1 : 0;
        CCollectorSpec& c = e.walls.collectors[w];
        // Lengths of 10, 20 and 30 m by 5 m high give 50, 100 and 150 m2, against flows of 1000,
        // 2000 and 3000 l/s.
        c.collectorWidth = 10.0f * float(w + 1);
        c.collectorHeight = 5.0f;
        c.slope = 80.0f + float(w);
        // Wall 3's 30.4 must be kept on OK when its direction is not touched.
        c.azimuth = w == 2 ? 30.4f : -90.0f;
        // Only wall 2 has a canopy, which the canopy-depth check relies on.
        c.canopyType = w == 1 ? 3 : 0;
        c.bypassType = w;
        c.windFactor = w == 2 ? 0.3f : 0.2f;  // 0.3 is no list entry's
        e.walls.airSystems[w].designFlow = 1000.0f * float(w + 1);
    }
    // Wall 2 carries schedule 3; the OK test expects that id and its hourly table.
    e.walls.schedules[1].AssignSchedule(3);
    return e;
}

class CollectorTest : public halvo_test::CProgramTest {
protected:
    CHalvo98Doc& Doc() { return Active()->Doc(); }
    // The project of the window made a three-wall project with valid results and no unsaved change.
    void ThreeWallProject() {
        const CCollectorEdit e = ThreeWalls();
        PutWalls(Doc(), e.walls);
        Doc().resultsValid = 1;
        // Unmodified with valid results, so a test can tell whether a command wrote anything.
        Doc().SetModifiedFlag(false);
    }
};

TEST_F(CollectorTest, OkWritesEveryPresentWallWithThePorosityRuleTheTablesAndTheFlags) {
    Start();
    ThreeWallProject();
    CHalvo98Doc& doc = Doc();
    WithModal(
        [&](QWidget* d) {
            EXPECT_EQ(d->objectName(), "id138");
            EXPECT_EQ(d->windowTitle(), "Collector Information");
            // Sets the slope on wall 1 in SI. The unit switch then leaves the dialog in IP, so the
            // length typed on wall 3 is 30 ft.
            Edit(d, 1571)->setText("45");
            Button(d, 1193)->click();  // leaves in IP
            Combo(d, 1542)->setCurrentIndex(2);
            // The dialog answers activated, and setCurrentIndex alone emits no activated signal,
            // so both are needed.
            emit Combo(d, 1542)->activated(2);
            Edit(d, 1037)->setText("30");  // ft
            Button(d, 1)->click();
        },
        [&] { Cmd(kCmdCollector)->trigger(); });
    EXPECT_TRUE(msg.shown.empty()) << (msg.shown.empty() ? "" : msg.shown[0].text);
    EXPECT_EQ(doc.collectors[0].slope, 45.0f);
    // 30 ft is 30 / 3.281 = 9.14 m.
    EXPECT_FLOAT_EQ(doc.collectors[2].collectorWidth, float(30 / 3.281));
    EXPECT_EQ(doc.collectors[1].canopyType, 3);
    EXPECT_EQ(doc.collectors[2].azimuth, 30.4f);  // an untouched ninth entry
    EXPECT_EQ(doc.collectors[2].windFactor, 0.3f);  // no entry chosen: kept
    // 1000 l/s on 50 m2 = 20 -> low; 3000 l/s on 30 ft x 5 m = 66 -> high.
    EXPECT_EQ(doc.collectors[0].porosity, 0.0025f);
    EXPECT_EQ(doc.collectors[2].porosity, 0.01f);
    // Wall 2's schedule id is written as ThreeWalls set it.
    EXPECT_EQ(doc.schedules[1].id, 3);
    std::int32_t half[24], hours[24][7];
    doc.schedules[1].Convert2BOOLs(half, hours);
    // Wall 2's hourly operation is the table its schedule converts to.
    EXPECT_EQ(std::memcmp(doc.airSystems[1].hourlyOperation, hours, sizeof hours), 0);
    // 0 marks IP, the units the dialog was left in.
    EXPECT_EQ(doc.unitsFlag, 0);
    const std::int32_t present[kWallCount] = {1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(doc.wallPresent, present, sizeof present), 0);
    // OK clears the results and marks the project modified.
    EXPECT_EQ(doc.resultsValid, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CollectorTest, CancelAfterEditsAnAddAndARemoveLeavesTheProjectAsItWas) {
    Start();
    ThreeWallProject();
    const CWallSet before = WallsOf(Doc());
    const std::int32_t units = Doc().unitsFlag;
    // Both the menu command and the tool command are checked.
    for (int id : {kCmdCollector, kCmdCollectorTool}) {
        // Two OK answers for the confirmations the add and remove ask for; Cancel must then undo
        // both.
        msg.answers = {MsgAnswer::Ok, MsgAnswer::Ok};
        WithModal(
            [&](QWidget* d) {
                Edit(d, 1037)->setText("77");
                Button(d, 1431)->click();
                // Add, then Remove, then the unit switch, all before Cancel.
                Button(d, 1436)->click();
                Button(d, 1193)->click();
                Button(d, 2)->click();
            },
            [&] { Cmd(id)->trigger(); });
        // Cancel keeps the walls, the units, the results and the modified flag as they were.
        EXPECT_TRUE(WallsOf(Doc()) == before);
        EXPECT_EQ(Doc().unitsFlag, units);
        EXPECT_EQ(Doc().resultsValid, 1);
        EXPECT_FALSE(Doc().IsModified());
    }
}

TEST_F(CollectorTest, AddCopiesTheSelectedWallAndRemoveMovesTheFollowingWallsDown) {
    CScriptedMessenger m;
    {
        CCollectorInfo d(ThreeWalls(), m);
        // With wall 2 selected, Add makes wall 4 a copy of it.
        Combo(&d, 1542)->setCurrentIndex(1);
        emit Combo(&d, 1542)->activated(1);
        m.answers = {MsgAnswer::Ok};
        Button(&d, 1431)->click();
        EXPECT_EQ(d.SelectedWall(), 4);
        EXPECT_EQ(Combo(&d, 1542)->currentText(), "Wall 4");
        // Add is disabled once the fourth wall is there.
        EXPECT_FALSE(Button(&d, 1431)->isEnabled());
        d.accept();
        const CWallSet& w = d.Result().walls;
        EXPECT_EQ(w.Count(), 4);
        EXPECT_TRUE(w.collectors[3] == w.collectors[1]);
        EXPECT_TRUE(w.airSystems[3] == w.airSystems[1]);
        EXPECT_TRUE(w.schedules[3] == w.schedules[1]);
        EXPECT_TRUE(d.Result().changed);
    }
    m.shown.clear();
    {
        CCollectorEdit e = ThreeWalls();
        CCollectorInfo d(e, m);
        m.answers = {MsgAnswer::Ok};
        // Remove acts on wall 1, the wall selected on opening, after the OK answer to its
        // confirmation.
        Button(&d, 1436)->click();
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_EQ(m.shown[0].text,
                  "Are you sure you want to delete Wall 1? This action will copy, Wall 2 to Wall 1 and Wall 3 to Wall 2.");
        EXPECT_EQ(d.SelectedWall(), 1);
        // Wall 2's 20 m length now shows as wall 1.
        EXPECT_EQ(Edit(&d, 1037)->text(), "20");  // the former wall 2
        EXPECT_EQ(Combo(&d, 1542)->count(), 2);
        m.answers = {MsgAnswer::Ok};
        // Removing again leaves one wall: Remove is disabled and Add enabled.
        Button(&d, 1436)->click();
        EXPECT_FALSE(Button(&d, 1436)->isEnabled());
        EXPECT_TRUE(Button(&d, 1431)->isEnabled());
    }
}

TEST_F(CollectorTest, OutOfRangeNumbersAndAShallowCanopyAreRefusedAndNothingIsWritten) {
    Start();
    ThreeWallProject();
    const CWallSet before = WallsOf(Doc());
    struct Case {
        int control;
        const char* typed;
        const char* says;
    };
    const Case cases[] = {
        {1571, "95", "Please enter a number between 0 and 90."},
        {1044, "-10000", "Please enter a number between -9999 and 9999."},
        {1037, "ten", "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        msg.shown.clear();
        WithModal(
            [&](QWidget* d) {
                // The window is activated so that the refusal can move the focus back to the
                // field.
                static_cast<QDialog*>(d)->activateWindow();
                Edit(d, c.control)->setText(c.typed);
                Button(d, 1)->click();
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->focusWidget(), Edit(d, c.control));
                // The refused text is selected, ready to be typed over.
                EXPECT_EQ(Edit(d, c.control)->selectedText(), c.typed);
                // Cancel, so the project must come out untouched.
                Button(d, 2)->click();
            },
            [&] { Cmd(kCmdCollector)->trigger(); });
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.says);
        EXPECT_EQ(msg.shown[0].caption, "Halvo");
        EXPECT_TRUE(WallsOf(Doc()) == before);
        EXPECT_FALSE(Doc().IsModified());
    }

    // Wall 2 has a canopy: a channel deeper than the canopy keeps the wall shown.
    CScriptedMessenger m;
    CCollectorInfo d(ThreeWalls(), m);
    emit Combo(&d, 1542)->activated(1);
    // Wall 2's depths: a channel of 0.3 under a canopy depth of 0.25.
    Edit(&d, 1018)->setText("0.3");
    Edit(&d, 1056)->setText("0.25");
    Combo(&d, 1542)->setCurrentIndex(0);
    // Leaving wall 2 runs the check: the message is shown, and wall 2 stays selected with its
    // values.
    emit Combo(&d, 1542)->activated(0);
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].text, kCanopyDepthMessage);
    EXPECT_EQ(d.SelectedWall(), 2);
    EXPECT_EQ(Combo(&d, 1542)->currentIndex(), 1);
    EXPECT_EQ(Edit(&d, 1056)->text(), "0.25");
    // With no canopy the same depths pass.
    Combo(&d, 1204)->setCurrentIndex(0);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(CollectorTest, UnitSwitchesLeaveEveryStoredValueAndTheHelpLineFollowsTheUnits) {
    CScriptedMessenger m;
    CCollectorEdit e = ThreeWalls();
    e.walls.collectors[0].plenumDepth = 0.25f;
    e.walls.collectors[0].bypassTemp = 17.3f;
    e.walls.collectors[0].testFrUL = 7.77f;
    CCollectorInfo d(e, m);
    d.show();
    // Activated so that setFocus moves the focus and the help line follows it.
    QApplication::setActiveWindow(&d);
    Edit(&d, 1037)->setFocus();
    QCoreApplication::processEvents();
    QLabel* help = Child<QLabel>(&d, "id1026");
    EXPECT_EQ(help->text(), "Collector Length  (meters)");
    EXPECT_EQ(Button(&d, 1193)->text(), "SI->IP");
    Button(&d, 1193)->click();
    EXPECT_EQ(help->text(), "Collector Length  (feet)");
    EXPECT_EQ(Button(&d, 1193)->text(), "IP->SI");
    // Wall 1's 0.25 m depth shows as 0.25 x 39.37 = 9.84252 in.
    EXPECT_EQ(Edit(&d, 1018)->text(), "9.84252");
    Child<QCheckBox>(&d, "id1397")->setChecked(true);
    EXPECT_EQ(Child<QLabel>(&d, "id2088")->text(), QString::fromUtf8("FrUL Btu/(hr-ft²-°F)"));
    EXPECT_EQ(Child<QLabel>(&d, "id2089")->text(), "@ test flow CFM");
    // 99 more clicks make 100 in all, an even count, so the dialog is back in SI.
    for (int i = 1; i < 100; ++i) Button(&d, 1193)->click();
    EXPECT_EQ(Child<QLabel>(&d, "id2088")->text(), QString::fromUtf8("FrUL W/(m²-°C)"));
    // The other walls are shown and switched too.
    for (int w : {1, 2, 0}) emit Combo(&d, 1542)->activated(w), Combo(&d, 1542)->setCurrentIndex(w);
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    CCollectorEdit want = e;
    // The only expected change is the test-data flag that the check box set.
    want.walls.collectors[0].useTestData = 1;
    for (int w = 0; w < kWallCount; ++w) {
        SCOPED_TRACE(w);
        // A byte compare, so a value that only rounds back to the same text would fail.
        EXPECT_EQ(std::memcmp(&d.Result().walls.collectors[w], &want.walls.collectors[w], sizeof(CCollectorSpec)), 0);
    }
    EXPECT_TRUE(d.Result().walls == want.walls);
    // 1 marks SI.
    EXPECT_EQ(d.Result().unitsFlag, 1);
    EXPECT_TRUE(m.shown.empty());
}

TEST_F(CollectorTest, TypedDirectionsSelectAnEntryOrReplaceTheNinth) {
    CScriptedMessenger m;
    CCollectorInfo d(ThreeWalls(), m);
    QComboBox* direction = Combo(&d, 1040);
    const struct {
        const char* typed;
        const char* shows;
        int entries;
    } steps[] = {{"30", "      30°", 9}, {"60", "      60°", 9}, {"200", "North", 8}, {"abc", "abc", 8}};
    // 30 and then 60 show in the ninth entry, the second replacing the first; 200 is refused and
    // the list falls back to North with eight entries; abc stays as typed.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        // editingFinished is emitted by hand, as leaving the field would emit it.
        direction->setEditText(s.typed);
        emit direction->lineEdit()->editingFinished();
        EXPECT_EQ(direction->currentText(), QString::fromUtf8(s.shows));
        EXPECT_EQ(direction->count(), s.entries);
    }
    // Only the refused 200 was announced while typing.
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].text, kDirectionMessage);
    d.accept();  // the refused text is refused again
    EXPECT_EQ(m.shown.size(), 2u);
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A typed negative direction is stored as it stands.
    direction->setEditText("-15");
    d.accept();
    EXPECT_EQ(d.Result().walls.collectors[0].azimuth, -15.0f);
}

TEST_F(CollectorTest, PictureFollowsTheTypesAndAMissingOneIsReportedOncePerOpening) {
    CScriptedMessenger m;
    {
        CCollectorInfo d(ThreeWalls(), m);
        EXPECT_TRUE(m.shown.empty());
        QLabel* picture = Child<QLabel>(&d, "id1585");
        // The cache key changes whenever a new picture is set.
        const qint64 before = picture->pixmap().cacheKey();
        EXPECT_FALSE(picture->pixmap().isNull());
        // Another canopy entry must change the picture.
        Combo(&d, 1204)->setCurrentIndex(4);
        EXPECT_NE(picture->pixmap().cacheKey(), before);
    }
    const QByteArray home = qgetenv("HALVO_HOME");
    // A home folder without the pictures, so the picture the chosen canopy needs is missing.
    qputenv("HALVO_HOME", QDir::currentPath().toLocal8Bit());
    for (int opening = 1; opening <= 2; ++opening) {
        CCollectorInfo d(ThreeWalls(), m);
        Combo(&d, 1204)->setCurrentIndex(4);
        emit Combo(&d, 1542)->activated(1);
        Combo(&d, 1542)->setCurrentIndex(1);
        // One message per opening, even though both the canopy and the wall changed.
        EXPECT_EQ(m.shown.size(), std::size_t(opening));
        Edit(&d, 1571)->setText("30");
        // The missing picture does not stop OK.
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The home folder is restored for the tests that follow.
    qputenv("HALVO_HOME", home);
    EXPECT_EQ(m.shown.back().text, "A Halvo file is missing. Please reinstall Halvo.");
}

TEST_F(CollectorTest, TheWallListAndTheUnitSwitchChangeNothingEveryOtherControlDoes) {
    // Walking the wall list and switching the units there and back must not count as a change;
    // editing any field must.
    const struct {
        const char* what;
        std::function<void(QWidget*)> act;
        bool changed;
    } cases[] = {
        {"nothing", [](QWidget*) {}, false},
        {"wall list", [](QWidget* d) { emit Combo(d, 1542)->activated(1); emit Combo(d, 1542)->activated(0); }, false},
        {"unit switch", [](QWidget* d) { Button(d, 1193)->click(); Button(d, 1193)->click(); }, false},
        {"length", [](QWidget* d) { Edit(d, 1037)->setText("12"); }, true},
        {"canopy", [](QWidget* d) { Combo(d, 1204)->setCurrentIndex(2); }, true},
        {"wind", [](QWidget* d) { emit Combo(d, 1192)->activated(2); }, true},
        {"test data", [](QWidget* d) { Child<QCheckBox>(d, "id1397")->setChecked(true); }, true},
        {"direction", [](QWidget* d) { Combo(d, 1040)->setEditText("10"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedMessenger m;
        CCollectorInfo d(ThreeWalls(), m);
        c.act(&d);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Result().changed, c.changed);
        EXPECT_TRUE(m.shown.empty());
    }
}

TEST_F(CollectorTest, AirHandlingButtonGoesOn) {
    CScriptedMessenger m;
    CCollectorInfo d(ThreeWalls(), m);
    QPushButton* b = Button(&d, 1061);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_EQ(b->toolTip(), "Air Handling System Information");
    ASSERT_TRUE(b->isEnabled());
    b->click();
    // The button ends the dialog with the go-on outcome rather than OK or Cancel.
    EXPECT_EQ(d.Outcome(), halvo_ui::ECollectorInfoResult::GoOnToAirHandling);
}

TEST_F(CollectorTest, ZeroLengthIsAcceptedAndSimulateNamesIt) {
    // An example project, so that Simulate can run.
    Start({"--no-splash", Example("warehouse-makeup-air.hvf")});
    WithModal(
        [&](QWidget* d) {
            // The dialog accepts a zero length; Simulate is what refuses it, naming the wall, the
            // value and the range.
            Edit(d, 1037)->setText("0");
            Button(d, 1)->click();
        },
        [&] { Cmd(kCmdCollectorTool)->trigger(); });
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(Doc().collectors[0].collectorWidth, 0.0f);
    Cmd(kCmdSimulate)->trigger();
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "Wall 1: the collector length (0) must be above 0 and at most 9999.");
}

// --- The client editor ---------------------------------------------------------------------------

C_ClientData SomeClient() {
    C_ClientData c;
    // Each field starts as its label plus " was", so a stored edit (" now") can be told from a
    // kept one.
    for (int i = 0; i < C_ClientData::kFieldCount; ++i) c.Field(i) = std::string(C_ClientData::FieldLabel(i)) + " was";
    return c;
}

TEST_F(CollectorTest, ClientEditorStoresOnOkBackAndNextAndNothingOnCancelOrEscape) {
    struct Case {
        int b;             // 1: the wizard form
        const char* press;  // a button's object name, or "escape"
        int result;
        bool stored;
    };
    // OK and Next give 0, Back gives 1 and Cancel gives 2; Escape gives 2 in the plain form and 1
    // in the wizard form, and it never stores.
    const Case cases[] = {
        {0, "ok", 0, true}, {0, "cancel", 2, false}, {0, "escape", 2, false},
        {1, "next", 0, true}, {1, "back", 1, true}, {1, "escape", 1, false},
    };
    CScriptedMessenger m;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b << " " << c.press);
        C_ClientData client = SomeClient();
        int result = -1;
        WithModal(
            [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), "clientEditor");
                EXPECT_EQ(d->windowTitle(), "Client Database");
                if (c.b == 1) {
                    EXPECT_EQ(Child<QPushButton>(d, "back")->text(), "<- Back");
                    EXPECT_EQ(Child<QPushButton>(d, "next")->text(), "Next ->");
                }
                // The tab order follows the screen from Name.
                QWidget* w = Child(d, "name");
                // Walks the focus chain from Name, checking each field's object name and typing
                // into it.
                for (int i = 0; i < C_ClientData::kFieldCount; ++i, w = w->nextInFocusChain()) {
                    EXPECT_EQ(w->objectName(), CClientEditor::FieldName(i));
                    static_cast<QLineEdit*>(w)->setText(QString(C_ClientData::FieldLabel(i)) + " now");
                }
                // Escape is sent as a key to the dialog; the other cases click the button of that
                // name.
                if (std::strcmp(c.press, "escape") == 0)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    Child<QPushButton>(d, c.press)->click();
            },
            [&] { result = halvo_ui::CallDlg4Editor4Client(nullptr, "Client Database", 0, c.b, 1, 0, 0, client, m); });
        EXPECT_EQ(result, c.result);
        for (int i = 0; i < C_ClientData::kFieldCount; ++i)
            EXPECT_EQ(client.Field(i), std::string(C_ClientData::FieldLabel(i)) + (c.stored ? " now" : " was"));
    }
    EXPECT_TRUE(m.shown.empty());
}

TEST_F(CollectorTest, ClientEditorStoresWindows1252AndRefusesWhatItCannotHold) {
    CScriptedMessenger m;
    C_ClientData client = SomeClient();
    CClientEditor d("Client Database", false, client, m);
    Child<QLineEdit>(&d, "name")->setText(QString::fromUtf8("Société €"));
    // Ω is outside Windows-1252, so OK is refused with a message naming City, and nothing is
    // stored.
    Child<QLineEdit>(&d, "city")->setText(QString::fromUtf8("Ω"));
    Child<QPushButton>(&d, "ok")->click();
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_NE(m.shown[0].text.find("City"), std::string::npos) << m.shown[0].text;
    // The refused OK leaves the outcome at Cancel and the result equal to the original client.
    EXPECT_EQ(d.Outcome(), halvo_ui::kClientCancel);
    EXPECT_TRUE(d.Result() == client);
    Child<QLineEdit>(&d, "city")->setText("Lyon");
    Child<QPushButton>(&d, "ok")->click();
    EXPECT_EQ(d.Outcome(), halvo_ui::kClientOk);
    // Stored in Windows-1252, where é is 0xE9 and € is 0x80.
    EXPECT_EQ(d.Result().name, "Soci\xE9t\xE9 \x80");
    CClientEditor again("Client Database", false, d.Result(), m);
    // A new editor shows the stored bytes as the same text.
    EXPECT_EQ(Child<QLineEdit>(&again, "name")->text(), QString::fromUtf8("Société €"));
}

TEST_F(CollectorTest, ClientCommandMarksModifiedEvenAfterCancelKeepsResultsAndRefreshesThePages) {
    Start({"--no-splash", Example("warehouse-makeup-air.hvf")});
    // Results come first, so the financial page has values to redraw.
    Cmd(kCmdSimulate)->trigger();
    ASSERT_EQ(Doc().resultsValid, 1);
    auto* annual = Active()->View()->findChild<halvo_ui::CFinancialResultsPage*>();
    ASSERT_NE(annual, nullptr);
    for (int id : {kCmdClient, kCmdClientTool}) {
        Doc().SetModifiedFlag(false);
        const QString size = annual->Field("wall_1_size")->text();
        Doc().collectors[0].collectorWidth *= 2;  // shown only once the page is redrawn
        WithModal([&](QWidget* d) { Child<QPushButton>(d, "cancel")->click(); }, [&] { Cmd(id)->trigger(); });
        // Unlike the air handling dialog, Cancel of the client editor still marks the project
        // modified, while keeping the results and redrawing the page.
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().resultsValid, 1);
        EXPECT_NE(annual->Field("wall_1_size")->text(), size);
    }
}

TEST_F(CollectorTest, ALongPasteIsCutToWhatAFileHoldsAndSavesAndReadsBack) {
    Start({"--no-splash", Example("warehouse-makeup-air.hvf")});
    WithModal(
        [&](QWidget* d) {
            auto* job = Child<QLineEdit>(d, "job");
            job->clear();
            // The 70000 characters are cut to the 65535 that the field takes.
            job->insert(QString(70000, QChar('x')));
            EXPECT_EQ(job->text().size(), 65535);
            Child<QPushButton>(d, "ok")->click();
        },
        [&] { Cmd(kCmdClient)->trigger(); });
    // The stored job has exactly kFileMaxCStringBytes bytes.
    EXPECT_EQ(Doc().client.job.size(), std::size_t(kFileMaxCStringBytes));
    const C_ClientData saved = Doc().client;
    Cmd(kCmdFileSave)->trigger();
    EXPECT_TRUE(msg.shown.empty()) << (msg.shown.empty() ? "" : msg.shown[0].text);
    CHalvo98Doc back;
    CScriptedMessenger quiet;
    std::string error;
    // Saved and read back, the client data is unchanged.
    ASSERT_EQ(ReadProject(back, Doc().pathName, quiet, &error), kReadOk) << error;
    EXPECT_TRUE(back.client == saved);
}

}  // namespace

namespace {

TEST_F(CollectorTest, F1InEachDialogOpensItsHelpSection) {
    Start();
    // Each command's dialog, paired with the help anchor F1 must open, which is the dialog's
    // object name.
    const std::map<int, QString> anchors = {
        {halvo_ui::kCmdCollector, "id138"}, {halvo_ui::kCmdClient, "clientEditor"}, {halvo_ui::kCmdAirHandling, "id142"},
        {halvo_ui::kCmdApplication, "id222"}};
    for (const auto& [id, expected] : anchors) {
        QString anchor;
        WithModal(
            [&](QWidget* d) {
                QTest::keyClick(d, Qt::Key_F1);
                auto* viewer = d->findChild<qtcommon::CHelpViewer*>();
                ASSERT_NE(viewer, nullptr);
                // The help viewer is a child of the dialog, and the fragment of its source is the
                // anchor.
                anchor = viewer->Browser()->source().fragment();
                static_cast<QDialog*>(d)->reject();
            },
            [&] { Cmd(id)->trigger(); });
        EXPECT_EQ(anchor, expected);
    }

    // The schedule editor, opened over the air handling dialog, answers F1 with its own section.
    QString anchor;
    WithModal(
        [&](QWidget* d) {
            // Armed before the click that opens the schedule editor, because the click blocks in
            // the editor's modal loop.
            QTimer::singleShot(0, [&] {
                QWidget* editor = QApplication::activeModalWidget();
                ASSERT_NE(editor, nullptr);
                QTest::keyClick(editor, Qt::Key_F1);
                auto* viewer = editor->findChild<qtcommon::CHelpViewer*>();
                ASSERT_NE(viewer, nullptr);
                anchor = viewer->Browser()->source().fragment();
                static_cast<QDialog*>(editor)->reject();
            });
            d->findChild<QPushButton*>("id2032")->click();
            // Rejected once the editor has closed and the click has returned.
            static_cast<QDialog*>(d)->reject();
        },
        [&] { Cmd(halvo_ui::kCmdAirHandling)->trigger(); });
    EXPECT_EQ(anchor, "scheduleEditor");
    EXPECT_TRUE(msg.shown.empty());
}

}  // namespace
