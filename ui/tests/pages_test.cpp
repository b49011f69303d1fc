// Simulate, the four pages of a project window and the savings graph, driven through the commands.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

#include "engine/sim/simulate.h"
#include "results/pages.h"
#include "results/wall_sheets.h"
#include "ui/documents/project_commands.h"
#include "ui/pages/financial_page.h"
#include "ui/pages/monthly_page.h"
#include "ui/pages/progress_window.h"
#include "ui/shell/commands.h"
#include "ui_fixture.h"

namespace {

using halvo_test::CProgramTest;
using halvo_ui::kCmdFileOpen;
using halvo_ui::kCmdPreferences;
using halvo_ui::kCmdSimulate;

// January's cells are found by these object names ("id" plus the number) instead of the cell_M_C
// pattern the other months use. The array is indexed by results column, so its length must stay
// kResultsColumnCount.
constexpr int kJanuaryIds[kResultsColumnCount] = {1446, 1299, 1497, 1500, 1499,
                                                  1301, 1303, 1305, 1309};
// Object-name numbers of the per-wall power labels on page 323, indexed by wall. The two-wall run
// reads only the first two.
constexpr int kPowerIds[4] = {2063, 2064, 2065, 2066};

// Every helper searches beneath the active project window's view, so a test must call Start or
// StartTwoWalls before using any of them.
class PagesTest : public CProgramTest {
protected:
    // Looks up the page by object name "id" plus the number: Page(183) finds "id183". It returns
    // nullptr when there is no match, and callers dereference the result unchecked.
    QWidget* Page(int id) const {
        return Active()->View()->findChild<QWidget*>(QStringLiteral("id%1").arg(id));
    }
    // A missing label records a failure that names it and yields an empty string, so the test goes
    // on. The page itself must exist, because Page's result is not checked.
    QString Text(int page, const QString& name) const {
        auto* l = Page(page)->findChild<QLabel*>(name);
        EXPECT_NE(l, nullptr) << name.toStdString();
        return l ? l->text() : QString();
    }
    // Month and column are zero-based. MonthCell(0, c) uses kJanuaryIds[c], and MonthCell(5, 1)
    // looks for "cell_6_2". The result is nullptr if no such label exists.
    QLabel* MonthCell(int month, int column) const {
        const QString name = month == 0
                                 ? QStringLiteral("id%1").arg(kJanuaryIds[column])
                                 : QStringLiteral("cell_%1_%2").arg(month + 1).arg(column + 1);
        return Page(183)->findChild<QLabel*>(name);
    }
    // Triggers the command as the menu would, so the progress dialog, messages and page refresh
    // all run as they do in use.
    void Simulate() { Cmd(kCmdSimulate)->trigger(); }

    // A new project with a second wall facing east.
    void StartTwoWalls() {
        Start();
        CHalvo98Doc& doc = Active()->Doc();
        // The test requires AddWall(1, msg) to return 2. If it doesn't, the test stops before the
        // azimuth write touches collectors[1].
        ASSERT_EQ(doc.AddWall(1, msg), 2);
        doc.collectors[1].azimuth = -90.0f;
        // Clears whatever AddWall showed, so later message checks see only the test's own steps.
        msg.shown.clear();
    }
    // Converts engine-side std::string texts so they can be compared with label text.
    static QString Q(const std::string& s) { return QString::fromStdString(s); }
};

TEST_F(PagesTest, MissingWeatherFileIsRefusedAndChangesNothing) {
    Start();
    CHalvo98Doc& doc = Active()->Doc();
    doc.location.weatherFile = "\\Weather\\Nowhere\\Atlantis.wsw";
    // Captures the label before the run, to show afterwards that a refused run leaves it
    // untouched.
    const QString before = Text(323, "id2063");
    int dialogs = 0;
    // The counter must be connected before Simulate. If the dialog were created even briefly, the
    // signal would raise the count.
    QObject::connect(&frame->ProjectCommands(), &halvo_ui::CProjectCommands::runProgressShown, [&] { ++dialogs; });
    Simulate();
    // This is an ASSERT so that the msg.shown[0] accesses below are valid.
    ASSERT_EQ(msg.shown.size(), 1u);
    // The second line names the file the project stores, as stored.
    EXPECT_EQ(msg.shown[0].text,
              "Weather File Cannot be Found. Please Select a valid Location.\n\\Weather\\Nowhere\\Atlantis.wsw");
    EXPECT_EQ(msg.shown[0].caption, kWeatherCaption);
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(frame->findChild<halvo_ui::CRunProgressDialog*>(), nullptr);
    EXPECT_EQ(doc.resultsValid, 0);
    EXPECT_EQ(Text(323, "id2063"), before);
    // No override cursor must be left behind, because the refusal happens without a run.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PagesTest, RunShowsItsProgressRefusesClosingAndFillsThePages) {
    StartTwoWalls();
    CHalvo98Doc& doc = Active()->Doc();
    EXPECT_EQ(Text(323, "id2063"), "N/A");
    struct Seen {
        QString wall, day, percent;
    };
    std::vector<Seen> seen;
    bool abortHidden = false, escapeIgnored = false, closeRefused = false, cursor = false;
    // Each dialog shown gets its own connection to progressed. The checks run inside the handler
    // because the dialog no longer exists once Simulate returns, as checked below.
    QObject::connect(
        &frame->ProjectCommands(), &halvo_ui::CProjectCommands::runProgressShown,
        [&](halvo_ui::CRunProgressDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Running Simulation");
            QObject::connect(d, &halvo_ui::CRunProgressDialog::progressed, [&, d] {
                seen.push_back({d->findChild<QLabel*>("id1542")->text(),
                                d->findChild<QLabel*>("id1696")->text(),
                                d->findChild<QLabel*>("id1693")->text()});
                // The bar's value must match the leading number of the percent label. For "50 %",
                // splitting at the space gives "50", which is 50.
                EXPECT_EQ(d->findChild<QProgressBar*>("id1690")->value(),
                          seen.back().percent.split(' ')[0].toInt());
                // The close attempts below run only on the first update, so they are tried exactly
                // once while the run is in progress.
                if (seen.size() != 1) return;
                abortHidden = d->findChild<QPushButton*>("id2")->isHidden();
                // Escape, then close(): the dialog must stay visible after both, so the run can't
                // be dismissed.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(d, &escape);
                d->close();
                escapeIgnored = d->isVisible();
                // This holds only if the main frame and the project window both refuse to close
                // and the window count stays at one.
                closeRefused = !frame->close() && !Active()->close() && WindowCount() == 1;
                cursor = QGuiApplication::overrideCursor() &&
                         QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            });
        });
    Simulate();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().wall, "Wall 1");
    EXPECT_EQ(seen.front().day, "Day 1");
    EXPECT_EQ(seen.front().percent, "0 %");
    // With two walls, the first update reporting Wall 2 must come at day 1 and 50 %, because the
    // first wall is then complete.
    const auto half =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.wall == "Wall 2"; });
    ASSERT_NE(half, seen.end());
    EXPECT_EQ(half->day, "Day 1");
    EXPECT_EQ(half->percent, "50 %");
    EXPECT_EQ(seen.back().percent, "100 %");
    EXPECT_TRUE(abortHidden);
    EXPECT_TRUE(escapeIgnored);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(cursor);
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(frame->findChild<halvo_ui::CRunProgressDialog*>(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(frame->Documents().Busy());
    ASSERT_EQ(doc.resultsValid, 1);

    // Expected texts come from the engine-side spec sheet, so the label must show exactly the
    // sheet's power cell for each wall.
    const CAirHandlerSpecTexts sheet = AirHandlerSpecTexts(doc);
    for (int w = 0; w < 2; ++w) {
        EXPECT_EQ(Text(323, QStringLiteral("id%1").arg(kPowerIds[w])),
                  Q(sheet.cells[w][kSpecPower]));
        // The power label must also parse as a number, which rules out "N/A" after a valid run.
        bool number = false;
        Text(323, QStringLiteral("id%1").arg(kPowerIds[w])).toDouble(&number);
        EXPECT_TRUE(number);
    }

    // Wall 2 on the monthly page: every cell the record's text.
    auto* selector = Page(183)->findChild<QComboBox*>("wallSelector");
    // There are three entries, and index 2 selects Wall 2. setCurrentIndex does not emit
    // activated, so the signal is emitted by hand to run the page's handler.
    ASSERT_EQ(selector->count(), 3);
    selector->setCurrentIndex(2);
    emit selector->activated(2);
    // Expected texts are computed independently with the same row 2 and a default selection.
    CMonthSelection sel;
    int row = 2;
    const CMonthlyPage page = RefreshMonthlyResults(doc, row, sel);
    for (int m = 0; m < kMonths; ++m)
        for (int c = 0; c < kResultsColumnCount; ++c)
            EXPECT_EQ(MonthCell(m, c)->text(), Q(page.months[m].text[c]));

    // January unticked: greyed with its texts, the annual row and the financial page follow.
    Page(183)->findChild<QCheckBox*>("month_1")->click();
    sel.Toggle(0);
    const CAnnualResults annual = UpdateAnnualResults(doc, 2, sel);
    // January's cells are greyed but keep their text. February stays enabled, and the annual row
    // matches the total with January left out.
    for (int c = 0; c < kResultsColumnCount; ++c) {
        EXPECT_FALSE(MonthCell(0, c)->isEnabled());
        EXPECT_EQ(MonthCell(0, c)->text(), Q(page.months[0].text[c]));
        EXPECT_TRUE(MonthCell(1, c)->isEnabled());
        EXPECT_EQ(Text(183, QStringLiteral("annual_%1").arg(c + 1)), Q(annual.annual.text[c]));
    }
    Active()->View()->setCurrentIndex(2);
    // Financial expectations use the January-less selection. The labels show trimmed text, so the
    // expected texts are trimmed as well.
    const CFinancialResults fin = RefreshFinancialResults(doc, sel);
    for (int w = 0; w < 2; ++w) {
        const QString prefix = QStringLiteral("wall_%1_").arg(w + 1);
        EXPECT_EQ(Text(182, prefix + "energy"), Q(fin.walls[w].energyText).trimmed());
        EXPECT_EQ(Text(182, prefix + "cost"), Q(fin.walls[w].costText).trimmed());
    }
    EXPECT_EQ(Text(182, "total_energy"), Q(fin.totalEnergyText).trimmed());
    EXPECT_EQ(Text(182, "netCost"), Q(fin.netCostText).trimmed());
    EXPECT_EQ(Text(182, "co2Caption"), Q(fin.co2Caption));
}

TEST_F(PagesTest, ProcessAirHeaterInImperialUnits) {
    Start({"--no-splash", Example("crop-dryer.hvf")});
    CHalvo98Doc& doc = Active()->Doc();
    // The test requires this example to load with applicationType 3. The N/A columns checked below
    // depend on it.
    ASSERT_EQ(doc.applicationType, 3);
    // Sets the flag directly and refreshes, so the captions captured next match flag value 1.
    doc.unitsFlag = 1;
    frame->RefreshViews(Active());
    const QStringList unitIds = {"id1412", "id2053", "id2054", "id2055",
                                 "id2056", "id2057", "id2058", "id2059"};
    const QStringList fanUnitIds = {"id2031", "id2061", "id2062", "id2054", "id1412"};
    QStringList si;
    // Unit captions from both pages are gathered into one list in a fixed order, so they can be
    // compared index by index after the switch.
    for (const QString& id : unitIds) si << Text(321, id);
    for (const QString& id : fanUnitIds) si << Text(323, id);
    Simulate();
    ASSERT_EQ(doc.resultsValid, 1);
    EXPECT_EQ(Text(183, "id1499"), "N/A");
    EXPECT_EQ(Text(183, "id1303"), "N/A");
    EXPECT_EQ(Text(183, "annual_5"), "N/A");
    EXPECT_NE(Text(183, "id1301"), "N/A");

    // WithModal runs the second lambda, which opens the Preferences dialog, and hands that dialog
    // to the first. Picking index 1 and accepting leaves unitsFlag at 0.
    WithModal(
        [](QWidget* d) {
            d->findChild<QComboBox*>("id1562")->setCurrentIndex(1);
            QMetaObject::invokeMethod(d, "accept");
        },
        [&] { Cmd(kCmdPreferences)->trigger(); });
    ASSERT_EQ(doc.unitsFlag, 0);
    QStringList ip;
    for (const QString& id : unitIds) ip << Text(321, id);
    for (const QString& id : fanUnitIds) ip << Text(323, id);
    // Every captured caption must change, and the output names the index of any caption that
    // didn't.
    for (int i = 0; i < si.size(); ++i) EXPECT_NE(si[i], ip[i]) << i;
    EXPECT_EQ(Text(323, "id2062"), "( in-WG )");
    // It is enough for any label on the page to contain the MMBTU caption.
    const auto captions = Page(183)->findChildren<QLabel*>();
    bool mmbtu = false;
    for (QLabel* l : captions) mmbtu = mmbtu || l->text().contains("(MMBTU)");
    EXPECT_TRUE(mmbtu);
}

TEST_F(PagesTest, AnotherProjectReadIntoTheWindowBlanksTheMonths) {
    Start();
    for (int c = 0; c < kResultsColumnCount; ++c) {
        EXPECT_EQ(MonthCell(5, c)->text(), "");
        EXPECT_EQ(Text(183, QStringLiteral("annual_%1").arg(c + 1)), "N/A");
    }
    EXPECT_EQ(Text(183, "bottom_1_first"), "N/A");
    Simulate();
    ASSERT_NE(MonthCell(5, 1)->text(), "");
    // An edit invalidates the results: the months stay beside an "N/A" annual row.
    Active()->Doc().InvalidateResults();
    Page(183)->findChild<QCheckBox*>("month_3")->click();
    frame->RefreshViews(Active());
    EXPECT_NE(MonthCell(5, 1)->text(), "");
    EXPECT_EQ(Text(183, "annual_2"), "N/A");
    EXPECT_FALSE(MonthCell(2, 1)->isEnabled());

    Active()->Doc().SetModifiedFlag(false);
    // The queued answer is the file the chooser returns when the Open command asks for it.
    chooser.answers.push_back(Example("warehouse-makeup-air.hvf"));
    Cmd(kCmdFileOpen)->trigger();
    ASSERT_TRUE(
        QString::fromStdString(Active()->Doc().pathName).endsWith("warehouse-makeup-air.hvf"));
    // The new project resets every month to enabled and blank, and the wall selector back to index
    // 0.
    for (int m = 0; m < kMonths; ++m) {
        EXPECT_TRUE(MonthCell(m, 1)->isEnabled());
        EXPECT_EQ(MonthCell(m, 1)->text(), "");
    }
    EXPECT_EQ(Page(183)->findChild<QComboBox*>("wallSelector")->currentIndex(), 0);
}

TEST_F(PagesTest, ResultsAChangeMadeOutOfDateAreGreyedUnderOneLine) {
    Start({"--no-splash", Example()});
    CHalvo98Doc& doc = Active()->Doc();
    auto notice = [&](int page) { return Page(page)->findChild<QLabel*>("outOfDate"); };
    // isVisibleTo(Page) tests the line against its own page, so the result does not depend on
    // which tab is current.
    auto noticeShown = [&](int page) { return notice(page)->isVisibleTo(Page(page)); };
    // Never run in this window: no figures to grey and no line.
    EXPECT_FALSE(noticeShown(183));
    EXPECT_FALSE(noticeShown(182));
    EXPECT_EQ(MonthCell(0, 1)->text(), "");

    Simulate();
    ASSERT_EQ(doc.resultsValid, 1);
    std::vector<QString> months;
    // Keeps each month's total-savings text to show that invalidation greys the figures but does
    // not erase them.
    for (int m = 0; m < kMonths; ++m) months.push_back(MonthCell(m, kColTotalSavings)->text());
    EXPECT_FALSE(noticeShown(183));
    EXPECT_TRUE(MonthCell(0, 1)->isEnabled());

    doc.InvalidateResults();
    frame->RefreshViews(Active());
    for (int page : {182, 183}) {
        ASSERT_TRUE(noticeShown(page)) << page;
        EXPECT_EQ(notice(page)->text(), "Results are out of date: press Simulate.");
    }
    for (int m = 0; m < kMonths; ++m) {
        EXPECT_EQ(MonthCell(m, kColTotalSavings)->text(), months[m]);
        for (int c = 0; c < kResultsColumnCount; ++c) EXPECT_FALSE(MonthCell(m, c)->isEnabled());
        // The months can still be chosen for the next run's figures.
        EXPECT_TRUE(Page(183)->findChild<QCheckBox*>(QStringLiteral("month_%1").arg(m + 1))->isEnabled());
    }
    // Annual and bottom cells turn to "N/A" and are greyed, unlike the month cells, which keep
    // their figures.
    for (const QString& name : {QString("annual_9"), QString("bottom_1_first"), QString("bottom_4_total")}) {
        auto* cell = Page(183)->findChild<QLabel*>(name);
        EXPECT_FALSE(cell->isEnabled()) << name.toStdString();
        EXPECT_EQ(cell->text(), "N/A");
    }
    // Unticking a month keeps every figure grey.
    Page(183)->findChild<QCheckBox*>("month_5")->click();
    EXPECT_FALSE(MonthCell(5, 1)->isEnabled());
    EXPECT_FALSE(Page(183)->findChild<QLabel*>("annual_2")->isEnabled());
    Active()->View()->setCurrentIndex(2);
    for (const char* name : {"wall_1_size", "wall_1_energy", "total_cost", "payback", "co2"})
        EXPECT_FALSE(Page(182)->findChild<QLabel*>(name)->isEnabled()) << name;
    // The location label stays enabled, since it doesn't depend on a run.
    EXPECT_TRUE(Page(182)->findChild<QLabel*>("location")->isEnabled());

    // The graph keeps the run's bars, in grey, under the same line.
    Active()->View()->setCurrentIndex(3);
    WithModal(
        [](QWidget* d) {
            auto* line = d->findChild<QLabel*>("outOfDate");
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(line->isVisible());
            // Counts plot pixels exactly equal to the grey 0x70 or to pure red, green or blue.
            // More than 100 grey pixels and no coloured ones means the bars are drawn grey.
            const QImage plot = d->findChild<QWidget*>("id1531")->grab().toImage();
            int grey = 0, coloured = 0;
            for (int y = 0; y < plot.height(); ++y)
                for (int x = 0; x < plot.width(); ++x) {
                    const QColor c = plot.pixelColor(x, y);
                    grey += c == QColor(0x70, 0x70, 0x70);
                    coloured += c == QColor(Qt::red) || c == QColor(Qt::green) || c == QColor(Qt::blue);
                }
            EXPECT_GT(grey, 100);
            EXPECT_EQ(coloured, 0);
            // Rejecting closes the modal dialog, which lets WithModal return.
            QMetaObject::invokeMethod(d, "reject");
        },
        [&] { Page(183)->findChild<QPushButton*>("graphButton")->click(); });

    Simulate();
    EXPECT_FALSE(noticeShown(183));
    EXPECT_FALSE(noticeShown(182));
    EXPECT_TRUE(MonthCell(0, 1)->isEnabled());
    // May was unticked before the run and stays unticked, so the selection survives a new
    // simulation.
    EXPECT_FALSE(MonthCell(4, 1)->isEnabled());  // May stays unticked
    EXPECT_TRUE(Page(182)->findChild<QLabel*>("payback")->isEnabled());
}

// Whether `label` shows all of its text: every word (wrapping) or line (not wrapping) within its
// width, and all its lines within its height.
bool ShowsAllOf(const QLabel* label) {
    // contentsRect excludes the frame and margins, so every measurement is made against the area
    // text can actually use.
    const QRect r = label->contentsRect();
    const QFontMetrics fm(label->font());
    const QString text = label->text();
    // A wrapping label can't break a word, so each word must fit the width. A non-wrapping label
    // must fit each line instead. For example, a 90-pixel word in an 80-pixel label fails.
    const QStringList pieces = label->wordWrap()
                                   ? text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)
                                   : text.split('\n');
    for (const QString& piece : pieces)
        if (fm.horizontalAdvance(piece) > r.width()) return false;
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    // The 100000-pixel-tall rectangle leaves the height unconstrained, so the measured height is
    // compared only with the label's own height.
    return fm.boundingRect(QRect(0, 0, r.width(), 100000), flags, text).height() <= r.height();
}

TEST_F(PagesTest, FitsA1024By768Screen) {
    Start({"--no-splash", Example("ventilation-preheat-canopy.hvf")});
    Simulate();
    ASSERT_EQ(Active()->Doc().resultsValid, 1);
    // The frame's minimum width must be at most 1000 pixels, within the 1024-pixel screen.
    EXPECT_LE(frame->minimumSizeHint().width(), 1000);
    frame->showNormal();
    frame->setGeometry(0, 0, 1024, 768);
    halvo_ui::CHalvo98View* view = Active()->View();
    // The switch to IP happens once, when units is 1, and stays in effect for every tab of that
    // pass.
    for (const int units : {0, 1}) {  // SI, then IP and its longer captions
        if (units == 1) {
            WithModal(
                [](QWidget* d) {
                    d->findChild<QComboBox*>("id1562")->setCurrentIndex(1);
                    QMetaObject::invokeMethod(d, "accept");
                },
                [&] { Cmd(kCmdPreferences)->trigger(); });
            ASSERT_EQ(Active()->Doc().unitsFlag, 0);
        }
        for (int tab = 0; tab < 4; ++tab) {
            view->setCurrentIndex(tab);
            // Processing events lets the new tab lay out before anything is measured.
            QCoreApplication::processEvents();
            QWidget* page = view->Page(tab);
            SCOPED_TRACE(page->objectName().toStdString() + (units ? " IP" : " SI"));
            // The whole width of the page is on the screen: nothing to scroll sideways.
            auto* scroll = qobject_cast<QAbstractScrollArea*>(view->currentWidget());
            ASSERT_NE(scroll, nullptr);
            // A maximum of 0 means the horizontal scroll bar has nowhere to scroll.
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            for (const QLabel* label : page->findChildren<QLabel*>()) {
                // Hidden and empty labels have nothing to show, so they are skipped.
                if (!label->isVisibleTo(page) || label->text().isEmpty()) continue;
                EXPECT_TRUE(ShowsAllOf(label)) << label->objectName().toStdString() << " \""
                                               << label->text().toStdString() << "\" "
                                               << label->width() << " x " << label->height();
            }
        }
    }
    // The nine captions wrap between words rather than be cut.
    auto* caption = Page(183)->findChild<QLabel*>("caption_3");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->wordWrap());
    // A restored project window smaller than its page scrolls it.
    Active()->showNormal();
    Active()->resize(500, 300);
    QCoreApplication::processEvents();
    auto* scroll = qobject_cast<QAbstractScrollArea*>(view->currentWidget());
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(PagesTest, SavingsGraphDrawsStackedBarsOfThePressedMonths) {
    // Every month stacks 40, 30 and 20 to a total of 90, and each month except February (index 1)
    // is drawn.
    CSavingsGraph g;
    for (int m = 0; m < kMonths; ++m) {
        g.solarCollected[m] = 40;
        g.destrat[m] = 30;
        g.insulation[m] = 20;
        g.total[m] = 90;
        g.drawn[m] = m != 1;
    }
    // March's insulation part of 500 is far above axisTop 100, so it tests clipping at the top of
    // the plot.
    g.destrat[2] = -10;  // draws nothing, the rest stays in the plot
    g.insulation[2] = 500;
    g.axisTop = 100;
    g.gridStep = 10;
    for (int i = 0; i < 10; ++i) {
        g.gridValues.push_back(10.0 * i);
        g.gridLabels.push_back(std::to_string(10 * i));
    }
    g.title = "Monthly Energy Savings, All Walls (GJ)";
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    const QRect plot(0, 0, 600, 300);
    halvo_ui::DrawSavingsGraph(p, plot, g);
    p.end();
    // Under an 18-pixel title band and above an 18-pixel legend, 242 px of bars (rows 30..271)
    // for T = 100. January's bar by its red bottom; the bars are spaced by their width plus 4 pixels.
    const int bottom = 272, height = 242;
    const QRgb red = QColor(Qt::red).rgb();
    int left = 0;
    while (left < 600 && image.pixel(left, bottom - 7) != red) ++left;
    int right = left;
    while (right < 600 && image.pixel(right, bottom - 7) == red) ++right;
    ASSERT_LT(right, 600);
    // x is the bar's middle, and the next month's bar lies one stride to the right.
    const int x = (left + right) / 2, stride = right - left + 4;
    // Red up to 40, green to 70, blue to 90.
    EXPECT_EQ(image.pixel(x, bottom - int(height * 0.35)), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixel(x, bottom - int(height * 0.55)), QColor(Qt::green).rgb());
    EXPECT_EQ(image.pixel(x, bottom - int(height * 0.85)), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(x, bottom - int(height * 0.95)), QColor(Qt::white).rgb());
    // February is not pressed: its column is background.
    EXPECT_EQ(image.pixel(x + stride, bottom - 20), QColor(Qt::white).rgb());
    // March: no green, the huge blue part clipped to the plot, below the title.
    EXPECT_EQ(image.pixel(x + 2 * stride, bottom - int(height * 0.55)), QColor(Qt::blue).rgb());
    // Row 30 is the plot's top and still blue, but two rows above it is white: the 500 is clipped
    // there.
    EXPECT_EQ(image.pixel(x + 2 * stride, bottom - height), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(x + 2 * stride, bottom - height - 2), QColor(Qt::white).rgb());
    // Nothing on the bottom row keeps the grey fill, so the drawing covers the whole rectangle it
    // was given.
    for (int i = 0; i < 600; ++i) EXPECT_NE(image.pixel(i, 299), QColor(Qt::gray).rgb());
    // Ink in a region: the grid labels left of the bars, the title above them, the legend below.
    const auto ink = [&](int x0, int x1, int y0, int y1) {
        for (int i = x0; i < x1; ++i)
            for (int j = y0; j < y1; ++j)
                if (image.pixel(i, j) == QColor(Qt::black).rgb()) return true;
        return false;
    };
    EXPECT_TRUE(ink(0, x - 10, 30, bottom));
    EXPECT_TRUE(ink(200, 400, 0, 18));
    EXPECT_TRUE(ink(0, 600, bottom + 10, 300));
    // The legend's boxes in the bars' colours, one third of the plot apart.
    const int entry = (600 - 56 - 6) / 3;
    EXPECT_EQ(image.pixel(56 + 5, 291), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixel(56 + entry + 5, 291), QColor(Qt::green).rgb());
    EXPECT_EQ(image.pixel(56 + 2 * entry + 5, 291), QColor(Qt::blue).rgb());
}

TEST_F(PagesTest, GraphMonthButtonsGoBackToThePage) {
    Start({"--no-splash", Example()});
    Simulate();
    auto* page = Page(183);
    WithModal(
        [](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Graphics");
            // After a valid run February starts pressed, and a click unpresses it inside the
            // dialog.
            auto* february = d->findChild<QPushButton*>("month_2");
            ASSERT_NE(february, nullptr);
            EXPECT_TRUE(february->isChecked());
            february->click();
            EXPECT_FALSE(february->isChecked());
            QMetaObject::invokeMethod(d, "reject");
        },
        [&] { page->findChild<QPushButton*>("graphButton")->click(); });
    // Closing the dialog carries the change back to the page: month_2 is unticked and February's
    // cells are greyed.
    EXPECT_FALSE(page->findChild<QCheckBox*>("month_2")->isChecked());
    EXPECT_FALSE(MonthCell(1, 0)->isEnabled());
    CMonthSelection sel;
    sel.Toggle(1);
    // annual_9 must equal the ninth annual text (index 8) for the selection without February,
    // computed independently.
    EXPECT_EQ(Text(183, "annual_9"),
              Q(UpdateAnnualResults(Active()->Doc(), 0, sel).annual.text[8]));
}

TEST_F(PagesTest, UnreadableDamperBitmapLeavesThePictureEmptyQuietly) {
    // A program folder of the test's own with a damper bitmap cut short.
    QDir().mkpath("Pictures/Damper");
    // Copies the first 200 bytes of the staged bitmap, so the file exists but can't be read as an
    // image.
    QFile stage(QStringLiteral(HALVO_TEST_STAGE_DIR "/Pictures/Damper/Damper NN Blk.bmp"));
    ASSERT_TRUE(stage.open(QIODevice::ReadOnly));
    QFile cut("Pictures/Damper/Damper NN Blk.bmp");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(stage.readAll().left(200));
    cut.close();
    const QByteArray home = qgetenv("HALVO_HOME");
    Start();
    CHalvo98Doc& doc = Active()->Doc();
    doc.collectors[0].canopyType = 0;
    doc.collectors[0].bypassType = 0;
    frame->RefreshViews(Active());
    // Both pictures load while HALVO_HOME still points at the usual folder.
    EXPECT_FALSE(Page(321)->findChild<QLabel*>("id1555")->pixmap().isNull());
    EXPECT_FALSE(Page(321)->findChild<QLabel*>("id1415")->pixmap().isNull());
    // Points HALVO_HOME at the current directory, which holds the cut bitmap, only for this one
    // refresh, and restores it before the checks.
    qputenv("HALVO_HOME", QDir::currentPath().toLocal8Bit());
    frame->RefreshViews(Active());
    qputenv("HALVO_HOME", home);
    EXPECT_TRUE(Page(321)->findChild<QLabel*>("id1555")->pixmap().isNull());
    EXPECT_TRUE(Page(321)->findChild<QLabel*>("id1415")->pixmap().isNull());
    // An unreadable bitmap must leave the pictures empty without showing any message.
    EXPECT_TRUE(msg.shown.empty());
}

TEST_F(PagesTest, EngineMessagesDuringTheRunAreShownAndTheRunCompletes) {
    // A program folder of the test's own: the shipped weather beside a control file whose hourly
    // output cannot be written.
    ASSERT_TRUE(QFile::link(QStringLiteral(HALVO_TEST_STAGE_DIR "/Weather"), "Weather"));
    QFile control("halvopro.csv");
    ASSERT_TRUE(control.open(QIODevice::WriteOnly));
    // The out line names a file inside a folder that doesn't exist, so the run's hourly output
    // can't be written.
    control.write("in,\nout,no-such-folder/hourly.csv\nhournum,qsol\n");
    control.close();
    Start();
    // The project is started under the usual HALVO_HOME. Only the run sees the test's own folder,
    // and the variable is restored right after.
    const QByteArray home = qgetenv("HALVO_HOME");
    qputenv("HALVO_HOME", QDir::currentPath().toLocal8Bit());
    Simulate();
    qputenv("HALVO_HOME", home);
    ASSERT_FALSE(msg.shown.empty());
    EXPECT_NE(msg.shown[0].text.find("Error writing to the specified output file"),
              std::string::npos)
        << msg.shown[0].text;
    // Despite the error message the run completes: results are valid, the power label holds a
    // figure and the cursor is restored.
    EXPECT_EQ(Active()->Doc().resultsValid, 1);
    EXPECT_NE(Text(323, "id2063"), "N/A");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
