// The project wizard and the Application command: the page sequence without widgets, each page
// alone, and the whole wizard through its command with the client editor answered and a picker
// that answers from a list.

#include "ui/tests/ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <deque>

#include "project/doc.h"
#include "project/project_file.h"
#include "project/recommend.h"
#include "ui/dialogs/application_dialog.h"
#include "ui/dialogs/constraints_dialog.h"
#include "ui/dialogs/wizard.h"
#include "ui/shell/commands.h"

namespace {

using halvo_ui::EPageAnswer;
using halvo_ui::EWizardPage;

// The stored form of a weather file, as the picker hands it back. The doubled backslashes are C++
// escapes, so the stored string holds single ones. After a pick of it, the tests expect the
// station name "Toronto".
constexpr const char* kToronto = "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw";
constexpr const char* kMontreal = "\\Weather\\North America\\Canada\\Quebec\\Montreal.wsw";

// ---- The sequence alone ----

struct CScriptedPages final : halvo_ui::CWizardPageRunner {
    // Consumed front first, one answer per page shown. The flow test checks that all of them are
    // used, so a case whose flow stops early fails.
    std::deque<EPageAnswer> answers;
    std::vector<EWizardPage> shown;
    // Each page is recorded before it is answered, so `shown` holds the full order of visits,
    // repeats included.
    EPageAnswer Run(EWizardPage page) override {
        shown.push_back(page);
        // Once the script runs out, every page answers Back and the first page answers Exit. Any
        // run therefore ends, even one whose script is too short.
        if (answers.empty()) return page == EWizardPage::Application ? EPageAnswer::Exit : EPageAnswer::Back;
        const EPageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Next leads from each page to the following one and Back to the previous one. Only Exit on the
// first page or Next on the last page ends the run, and only the latter confirms.
TEST(WizardFlow, NextGoesOnBackGoesBackAndOnlyTheEndsLeave) {
    using P = EWizardPage;
    // One-letter answers keep the case table short enough to read.
    constexpr EPageAnswer N = EPageAnswer::Next, B = EPageAnswer::Back, X = EPageAnswer::Exit;
    struct Case {
        const char* name;
        std::deque<EPageAnswer> answers;
        std::vector<EWizardPage> shown;
        bool confirmed;
    };
    // For example, "back from the location page, then on" gives N, N, B, N, N, N, N. That shows
    // Application, Client, Location, then Client again, then Location, Constraints and
    // Recommended. The final N on Recommended confirms, so seven answers match seven pages.
    const Case cases[] = {
        {"straight through", {N, N, N, N, N},
         {P::Application, P::Client, P::Location, P::Constraints, P::Recommended}, true},
        {"exit at once", {X}, {P::Application}, false},
        {"back from the client page", {N, B, X}, {P::Application, P::Client, P::Application}, false},
        {"back from every page to the first",
         {N, N, N, N, B, B, B, B, X},
         {P::Application, P::Client, P::Location, P::Constraints, P::Recommended, P::Constraints, P::Location,
          P::Client, P::Application},
         false},
        {"back from the location page, then on", {N, N, B, N, N, N, N},
         {P::Application, P::Client, P::Location, P::Client, P::Location, P::Constraints, P::Recommended}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runner for each case, so no recorded page or leftover answer carries over.
        CScriptedPages pages;
        pages.answers = c.answers;
        halvo_ui::CWizardFlow flow(pages);
        EXPECT_EQ(flow.Run(), c.confirmed);
        EXPECT_EQ(pages.shown, c.shown);
        // After any ending, confirmed or not, the flow's page is Done.
        EXPECT_EQ(flow.Page(), P::Done);
        EXPECT_TRUE(pages.answers.empty());
    }
}

// ---- The pages through the program ----

class WizardTest : public halvo_test::CProgramTest {
protected:
    // The program with a new project (or `file`) and a picker that answers from `picks` (an empty
    // answer or none left: the user goes back).
    void StartWith(const QString& file = {}) {
        // Starts from the fixture's fakes and adds a location picker. Each call is counted, and it
        // takes the next entry of `picks`. An empty entry, or none left, returns false, which the
        // wizard treats as Back.
        halvo_ui::CServices s = Services();
        s.pickLocation = [this](bool topIsBack, std::string& stored) {
            ++picked;
            // The wizard always asks for the picker's top button to act as Back.
            EXPECT_TRUE(topIsBack);
            if (picks.empty()) return false;
            const std::string answer = picks.front();
            picks.pop_front();
            if (answer.empty()) return false;
            stored = answer;
            return true;
        };
        QStringList args{"halvo", "--no-splash"};
        if (!file.isEmpty()) args << file;
        // Unlike the fixture's Start, the parsed options are not checked for `done`.
        frame = halvo_ui::StartProgram(halvo_ui::ParseCommandLine(args), s);
        // Every wizard test needs a project window, whether new or opened from `file`.
        ASSERT_NE(Active(), nullptr);
    }

    // Runs `open` and hands each modal window that comes up to the next step; a window left when
    // the steps are done is closed (Back, then Exit on the first page), and counts as a failure.
    void Script(const std::vector<std::function<void(QWidget*)>>& steps, const std::function<void()>& open) {
        // `next` is the index of the step to run. `extra` counts windows that came up after the
        // steps ran out.
        std::size_t next = 0;
        int extra = 0;
        // A QPointer turns null when its dialog is destroyed. So a new dialog at a reused address
        // is not taken for the old one.
        QPointer<QWidget> last;
        QTimer poll;
        // A zero-interval timer still fires inside each modal dialog's own event loop, so it sees
        // every page while `open` is blocked.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Skipping the window already handed out keeps one page from reaching two steps while
            // it is still closing.
            if (!modal || modal == last) return;
            last = modal;
            if (next < steps.size()) {
                steps[next++](modal);
            } else {
                ++extra;
                // A page left over is rejected, which answers Back, so the chain still ends.
                QMetaObject::invokeMethod(modal, "reject");
            }
        });
        poll.start();
        // Returns only when the command's whole chain of modal windows has ended.
        open();
        poll.stop();
        EXPECT_EQ(next, steps.size());
        EXPECT_EQ(extra, 0);
    }

    static void Click(QWidget* dialog, const char* name) {
        auto* b = dialog->findChild<QPushButton*>(name);
        // The ASSERT leaves only this helper, and the button's name goes into the failure message.
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    static QString Text(QWidget* dialog, const QString& name) {
        auto* e = dialog->findChild<QLineEdit*>(name);
        return e ? e->text() : QStringLiteral("<none>");
    }
    // A page-4 field of wall `wall` (0..3), row 1..5 (area, height, orientation, slope, fans).
    static QLineEdit* WallEdit(QWidget* d, int wall, int row) {
        // The field's object name is "id" followed by WallControl's number for the wall and row.
        // Row 0 is the wall's check box, as the contiguity test uses it.
        return d->findChild<QLineEdit*>(QStringLiteral("id%1").arg(halvo_ui::CConstraintsDialog::WallControl(wall, row)));
    }

    // The first page on `type`, Next; the client editor, Next.
    std::vector<std::function<void(QWidget*)>> ToConstraints(const char* typeButton) {
        // The location page after these two is answered by the picker, not by a window. So the
        // next step a caller appends gets page 4 ("id147").
        return {
            [typeButton](QWidget* d) {
                EXPECT_EQ(d->objectName(), "id222");
                d->findChild<QPushButton*>(typeButton)->click();
                Click(d, "next");
            },
            [](QWidget* d) {
                EXPECT_EQ(d->objectName(), "clientEditor");
                Click(d, "next");
            },
        };
    }

    std::deque<std::string> picks;
    int picked = 0;
};

TEST_F(WizardTest, ApplicationPagePreselectsAndADoubleClickGoesOn) {
    // Each pair is a stored type and the button shown. Types 0 and 7, outside 1..3, fall back to
    // button 1.
    for (const auto& [type, shown] : std::vector<std::pair<int, int>>{{0, 1}, {2, 2}, {3, 3}, {7, 1}}) {
        halvo_ui::CApplicationDialog d(type, false, nullptr);
        EXPECT_EQ(d.Result(), shown) << type;
        // Exactly one of the three type buttons is checked.
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(d.TypeButton(t)->isChecked(), t == shown) << type;
    }
    halvo_ui::CApplicationDialog wizard(1, true, nullptr);
    // In a Qt caption, "&&" shows a single ampersand, "&D" marks a mnemonic and "\n" breaks the
    // line.
    EXPECT_EQ(wizard.TypeButton(1)->text(), "&Destratification \n&& Makeup Air");
    wizard.show();
    auto* exit = wizard.findChild<QPushButton*>("exit");
    auto* next = wizard.findChild<QPushButton*>("next");
    ASSERT_TRUE(exit && next);
    EXPECT_EQ(exit->text(), "Exit Wizard");
    EXPECT_EQ(next->text(), "Next ->");
    // The Exit button's right edge lies left of Next.
    EXPECT_LT(exit->x() + exit->width(), next->x());
    // Room for both lines of the first caption.
    EXPECT_GE(wizard.TypeButton(1)->height(), wizard.TypeButton(1)->fontMetrics().lineSpacing() * 2);
    // A double click both selects type 3 and accepts the page.
    QTest::mouseDClick(wizard.TypeButton(3), Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.Result(), 3);
}

TEST_F(WizardTest, ApplicationCommandStoresOnOkOnlyAndEndsTheEdit) {
    StartWith(Example());
    CHalvo98Doc& doc = Active()->Doc();
    // Set by hand so the test can see whether an edit clears it.
    doc.resultsValid = 1;
    ASSERT_EQ(doc.applicationType, 1);
    // The project file's bytes stand for every stored field at once.
    const std::vector<unsigned char> before = ProjectFileBytes(doc);
    struct Case {
        const char* name;
        int command;
        std::function<void(QWidget*)> act;
    };
    const Case untouched[] = {
        {"Cancel", halvo_ui::kCmdApplication,
         [](QWidget* d) {
             // Picking another type before Cancel or Escape shows that the choice is dropped, not
             // merely unchanged.
             d->findChild<QPushButton*>("processButton")->click();
             Click(d, "cancel");
         }},
        {"Escape", halvo_ui::kCmdApplicationTool,
         [](QWidget* d) {
             d->findChild<QPushButton*>("processButton")->click();
             QTest::keyClick(d, Qt::Key_Escape);
         }},
    };
    for (const Case& c : untouched) {
        SCOPED_TRACE(c.name);
        WithModal(c.act, [&] { Cmd(c.command)->trigger(); });
        EXPECT_EQ(ProjectFileBytes(doc), before);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.resultsValid, 1);
    }
    // In the menu command's own dialog, a double click also accepts. The preheater button stands
    // for type 2.
    WithModal([](QWidget* d) { QTest::mouseDClick(d->findChild<QPushButton*>("preheaterButton"), Qt::LeftButton); },
              [&] { Cmd(halvo_ui::kCmdApplicationTool)->trigger(); });
    EXPECT_EQ(doc.applicationType, 2);
    EXPECT_EQ(doc.resultsValid, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(Active()->isWindowModified());
    // Reset so the OK case below is judged on its own.
    doc.resultsValid = 1;
    doc.SetModifiedFlag(false);
    // OK on the type it had still counts as an edit.
    WithModal([](QWidget* d) { Click(d, "ok"); }, [&] { Cmd(halvo_ui::kCmdApplication)->trigger(); });
    EXPECT_EQ(doc.applicationType, 2);
    EXPECT_EQ(doc.resultsValid, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(WizardTest, ConstraintsPageKeepsTheWallsContiguousAndOneModeOn) {
    halvo_ui::CConstraintsDialog d(CBuildingConstraints{}, 1, false, msg);
    d.show();
    QCheckBox* walls[4];
    for (int k = 0; k < 4; ++k) walls[k] = d.findChild<QCheckBox*>(QStringLiteral("id%1").arg(halvo_ui::CConstraintsDialog::WallControl(k, 0)));
    // The enabled state of the four wall check boxes, in order.
    const auto enabled = [&] {
        std::vector<bool> e;
        for (QCheckBox* w : walls) e.push_back(w->isEnabled());
        return e;
    };
    EXPECT_TRUE(walls[0]->isChecked());
    // Wall 1 stays on and cannot be toggled. Only the last wall checked (other than the first) and
    // the one after it can be toggled, as each click below traces.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false, false}));
    // A wall's fields stay disabled until its box is checked.
    EXPECT_FALSE(WallEdit(&d, 1, 1)->isEnabled());
    walls[1]->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(WallEdit(&d, 1, 1)->isEnabled());
    walls[2]->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true}));  // wall 2 while wall 3 is on
    walls[3]->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(WallEdit(&d, 3, 5)->isEnabled());

    auto* ventilation = d.findChild<QCheckBox*>("id1371");
    auto* area = d.findChild<QCheckBox*>("id1374");
    // The ventilation mode shows the rate field, and the area mode shows the target field.
    QWidget* rate = d.findChild<QLineEdit*>("id1012");
    QWidget* target = d.findChild<QLineEdit*>("id1377");
    EXPECT_TRUE(ventilation->isChecked() && !area->isChecked());
    EXPECT_TRUE(rate->isVisible() && !target->isVisible());
    ventilation->click();  // the only mode off: the other comes on
    EXPECT_TRUE(!ventilation->isChecked() && area->isChecked());
    EXPECT_TRUE(!rate->isVisible() && target->isVisible());
    ventilation->click();
    // Both modes can be on at once, and then each shows its field.
    EXPECT_TRUE(ventilation->isChecked() && area->isChecked());
    EXPECT_TRUE(rate->isVisible() && target->isVisible());
    area->click();
    EXPECT_TRUE(ventilation->isChecked() && !area->isChecked());
    // Even after Reject, Result reports what the page held.
    d.reject();
    EXPECT_EQ(d.Result().walls[3].selected, true);
    EXPECT_EQ(d.Result().areaMode, false);
}

TEST_F(WizardTest, ConstraintsPageRefusesInTheUnitsShownAndSwitchesWithoutDrift) {
    CBuildingConstraints given;
    given.ventilationRate = 12345.67f;
    given.walls[1].selected = true;
    given.walls[1].maxArea = 123.456f;
    given.walls[1].maxHeight = 3.3333f;
    given.walls[0].maxHeight = 6.1f;
    {
        // SI -> IP -> SI, nothing edited: every value as it was, to the bit; the units flag follows
        // each press.
        halvo_ui::CConstraintsDialog d(given, 1, false, msg);
        std::vector<bool> switched;
        d.unitsSwitched = [&](bool ip) { switched.push_back(ip); };
        auto* units = d.findChild<QPushButton*>("unitsButton");
        EXPECT_EQ(units->text(), "SI->IP");
        units->click();
        EXPECT_EQ(units->text(), "IP->SI");
        EXPECT_EQ(d.findChild<QLineEdit*>("id1012")->text(), "26158.993");  // 12345.67 x 2.11888
        units->click();
        // The callback follows each press: true on the switch to IP, false on the switch back.
        EXPECT_EQ(switched, (std::vector<bool>{true, false}));
        d.reject();
        // Unedited values survive SI to IP and back without rounding.
        EXPECT_EQ(d.Result(), given);
    }
    {
        // A slope of 95 is refused with the focus on it, whichever units are shown.
        halvo_ui::CConstraintsDialog d(given, 1, true, msg);
        d.show();
        // hasFocus is only true in an active window, so the dialog is made active first.
        QApplication::setActiveWindow(&d);
        QLineEdit* slope = WallEdit(&d, 0, 4);
        slope->setText("95");
        // Cleared so only the refusal is counted.
        msg.shown.clear();
        d.accept();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, "Please enter a number between 0 and 90.");
        EXPECT_TRUE(slope->hasFocus());
        // A result of 0 means the dialog was not accepted.
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(d.findChild<QPushButton*>("unitsButton")->text(), "IP->SI");
    }
}

TEST_F(WizardTest, ARefusedDesignKeepsThePageOpenInItsUnits) {
    halvo_ui::CConstraintsDialog d(CBuildingConstraints{}, 1, true, msg);
    d.show();
    WallEdit(&d, 0, 2)->setText("0");  // wall 1's height
    d.accept();
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "Wall Height for Wall 1 must be greater than 0");
    EXPECT_EQ(msg.shown[0].caption, "Wall 1 Height Error");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.findChild<QPushButton*>("unitsButton")->text(), "IP->SI");
    EXPECT_EQ(WallEdit(&d, 0, 2)->text(), "0");
    // The default area shows in ft2 as 9999 × 10.7639 = 107628.24, still in the units the page
    // had.
    EXPECT_EQ(WallEdit(&d, 0, 1)->text(), "107628.24");  // 9999 m2 in ft2
}

TEST_F(WizardTest, VentilationPreheaterThroughToTheDesign) {
    StartWith();
    CHalvo98Doc& doc = Active()->Doc();
    doc.resultsValid = 1;
    // One entry: the picker answers Toronto on its first and only call.
    picks = {kToronto};
    auto steps = ToConstraints("preheaterButton");
    steps.push_back([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "id147");
        Click(d, "next");
    });
    steps.push_back([](QWidget* d) {
        ASSERT_EQ(d->objectName(), "id259");
        EXPECT_EQ(d->windowTitle(), "Recommended Wall");
        // Each figure is padded to eight characters with two decimals, e.g. "  500.00" and
        // "10000.00".
        EXPECT_EQ(Text(d, "wall1Area"), "  500.00");
        EXPECT_EQ(Text(d, "wall1Height"), "    7.00");
        EXPECT_EQ(Text(d, "wall1Flow"), "10000.00");
        EXPECT_EQ(Text(d, "wall1Fans"), "3");
        EXPECT_EQ(Text(d, "wall1Orientation"), "South");
        EXPECT_TRUE(d->findChild<QCheckBox*>("wall1Used")->isChecked());
        // Walls 2 to 4 are unused, so every field reads "No Wall" and is disabled.
        for (int k = 2; k <= 4; ++k)
            for (const char* field : {"Area", "Height", "Flow", "Fans", "Orientation"}) {
                QLineEdit* e = d->findChild<QLineEdit*>(QStringLiteral("wall%1%2").arg(k).arg(field));
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->text(), "No Wall") << k << field;
                EXPECT_FALSE(e->isEnabled()) << k << field;
            }
        EXPECT_EQ(Text(d, "totalFlow"), "10000.00");
        EXPECT_EQ(Text(d, "designGoal"), "Typical");
        Click(d, "ok");
    });
    // Page 4 is taken as it opened, and page 5 confirms the recommended design.
    Script(steps, [&] { Cmd(halvo_ui::kCmdWizard)->trigger(); });
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(doc.applicationType, 2);
    EXPECT_EQ(doc.location.stationName, "Toronto");
    // Only the first wall is present, matching page 5's "No Wall" rows.
    EXPECT_EQ(doc.wallPresent[0], 1);
    EXPECT_EQ(doc.wallPresent[1], 0);
    EXPECT_EQ(doc.collectors[0].canopyType, 0);
    EXPECT_FLOAT_EQ(doc.airSystems[0].designFlow, 10000.0f);
    EXPECT_EQ(doc.resultsValid, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(Active()->isWindowModified());
}

TEST_F(WizardTest, RecommendedWallPageSwitchesUnitsAndLeavesThemToTheProject) {
    StartWith();
    CHalvo98Doc& doc = Active()->Doc();
    // The flag the wizard's unit switch changes.
    ASSERT_EQ(doc.unitsFlag, 1);
    picks = {kToronto};
    auto steps = ToConstraints("destratificationButton");
    steps.push_back([](QWidget* d) { Click(d, "next"); });
    steps.push_back([](QWidget* d) {
        EXPECT_EQ(Text(d, "wall1Area"), "  333.33");
        EXPECT_EQ(Text(d, "wall1Height"), "    7.00");
        EXPECT_EQ(Text(d, "wall1Flow"), "10000.00");
        EXPECT_EQ(Text(d, "wall1Fans"), "2");
        EXPECT_EQ(Text(d, "wall1Orientation"), "South");
        Click(d, "unitsButton");
        // 333.33 m2 × 10.7639 gives 3587.97 ft2, 7 m gives 22.97 ft, and 10000 × 2.11888 gives
        // 21188.80.
        EXPECT_EQ(Text(d, "wall1Area"), " 3587.97");
        EXPECT_EQ(Text(d, "wall1Height"), "   22.97");
        EXPECT_EQ(Text(d, "wall1Flow"), "21188.80");
        EXPECT_EQ(Text(d, "totalFlow"), "21188.80");
        EXPECT_EQ(d->findChild<QPushButton*>("unitsButton")->text(), "IP->SI");
        // Back from page 5 reopens page 4. Back from page 4 calls the picker again, which finds
        // `picks` empty and goes back to the client editor.
        Click(d, "back");
    });
    // Page 4 opens in the units page 5 left; Back, then the picker goes back too.
    steps.push_back([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "id147");
        EXPECT_EQ(d->findChild<QPushButton*>("unitsButton")->text(), "IP->SI");
        Click(d, "back");
    });
    steps.push_back([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "clientEditor");
        QTest::keyClick(d, Qt::Key_Escape);  // Back
    });
    steps.push_back([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "id222");
        Click(d, "exit");
    });
    Script(steps, [&] { Cmd(halvo_ui::kCmdWizard)->trigger(); });
    // One call on the way forward and one on the way back.
    EXPECT_EQ(picked, 2);
    // Exiting still leaves the project in the units chosen on page 5, and the flag goes from 1 to
    // 0.
    EXPECT_EQ(doc.unitsFlag, 0);
}

TEST_F(WizardTest, LeavingEarlyKeepsWhatThePagesStoredAndNothingElse) {
    StartWith(Example());
    CHalvo98Doc& doc = Active()->Doc();
    doc.resultsValid = 1;
    ASSERT_EQ(doc.location.stationName, "Toronto");
    CHalvo98Doc expected = doc;
    // Three picker calls: forward, after page 4's Back, and the final empty entry, which goes
    // back.
    picks = {kMontreal, kMontreal, ""};
    std::vector<std::function<void(QWidget*)>> steps = {
        [](QWidget* d) {
            // The process button selects the type 3 expected below.
            d->findChild<QPushButton*>("processButton")->click();
            Click(d, "next");
        },
        // Page 2, Next; page 3 (Montreal); page 4, Back to page 3 (Montreal again); page 4, Next;
        // page 5 in IP, Back; page 4, Back; page 3 answers Back; page 2, Back; page 1, Exit.
        [](QWidget* d) {
            // The client's name is kept even though the wizard is exited later.
            d->findChild<QLineEdit*>("name")->setText("Client A");
            Click(d, "next");
        },
        [](QWidget* d) {
            EXPECT_EQ(d->objectName(), "id147");
            // Walls 1 and 2 of 100 and 50 m2: the design uses both.
            d->findChild<QCheckBox*>("id1060")->click();
            WallEdit(d, 0, 1)->setText("100");
            WallEdit(d, 1, 1)->setText("50");
            // Escape on page 4 is Back, which calls the picker for the second time.
            QTest::keyClick(d, Qt::Key_Escape);
        },
        [](QWidget* d) {
            EXPECT_EQ(d->objectName(), "id147");
            // The page kept what it showed within the run.
            EXPECT_TRUE(d->findChild<QCheckBox*>("id1060")->isChecked());
            EXPECT_EQ(WallEdit(d, 1, 1)->text(), "50");
            Click(d, "next");
        },
        [](QWidget* d) {
            EXPECT_EQ(d->objectName(), "id259");
            Click(d, "unitsButton");
            // Closing page 5 counts as Back, after the switch to IP.
            d->close();  // Back
        },
        [](QWidget* d) { Click(d, "back"); },
        [](QWidget* d) {
            EXPECT_EQ(d->objectName(), "clientEditor");
            Click(d, "back");
        },
        [](QWidget* d) {
            EXPECT_EQ(d->objectName(), "id222");
            Click(d, "exit");
        },
    };
    Script(steps, [&] { Cmd(halvo_ui::kCmdWizard)->trigger(); });
    EXPECT_TRUE(msg.shown.empty());
    // All three entries of `picks` were used.
    EXPECT_EQ(picked, 3);
    // Kept: the type, the client, the location, the walls present, the units.
    EXPECT_EQ(doc.applicationType, 3);
    EXPECT_EQ(doc.client.name, "Client A");
    EXPECT_EQ(doc.location.stationName, "Montreal");
    EXPECT_EQ(doc.wallPresent[1], 1);
    EXPECT_EQ(doc.unitsFlag, 0);
    EXPECT_EQ(doc.resultsValid, 0);
    EXPECT_TRUE(doc.IsModified());
    // `expected` copies the project before the run and takes over only the fields the pages may
    // store. Equal bytes then show that nothing else changed.
    expected.applicationType = doc.applicationType;
    expected.client = doc.client;
    expected.location = doc.location;
    for (int k = 0; k < kWallCount; ++k) expected.wallPresent[k] = doc.wallPresent[k];
    expected.unitsFlag = doc.unitsFlag;
    expected.resultsValid = 0;
    // The cost pages' quantities follow the walls present when the views are redrawn.
    expected.economics = doc.economics;
    EXPECT_EQ(ProjectFileBytes(doc), ProjectFileBytes(expected));

    // The wall selections come back in the next run of the wizard.
    picks = {kMontreal};
    // Page 1 and the client editor go on with Next, and the picker takes Montreal.
    Script({[](QWidget* d) { Click(d, "next"); }, [](QWidget* d) { Click(d, "next"); },
            [](QWidget* d) {
                EXPECT_TRUE(d->findChild<QCheckBox*>("id1060")->isChecked());
                // The values are the run's, in the units the last run left.
                EXPECT_EQ(WallEdit(d, 1, 1)->text(), "107628.24");
                Click(d, "back");
            },
            [](QWidget* d) { Click(d, "back"); }, [](QWidget* d) { Click(d, "exit"); }},
           [&] { Cmd(halvo_ui::kCmdWizard)->trigger(); });
}

TEST_F(WizardTest, AFileThePickerCannotReadIsShownAndThePickerComesAgain) {
    StartWith();
    // The first entry names a file that cannot be read. The empty second entry answers the
    // picker's next call with Back.
    picks = {"\\Weather\\North America\\Canada\\Quebec\\Nowhere.wsw", ""};
    Script({[](QWidget* d) { Click(d, "next"); }, [](QWidget* d) { Click(d, "next"); },
            [](QWidget* d) { Click(d, "back"); }, [](QWidget* d) { Click(d, "exit"); }},
           [&] { Cmd(halvo_ui::kCmdWizard)->trigger(); });
    // The unreadable file brought the picker back once, shown by the second call.
    EXPECT_EQ(picked, 2);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].caption, "Weather Data");
    // The one message shown is an error about the weather data, not a question.
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Error);
}

}  // namespace
