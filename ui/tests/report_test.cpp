// The printed report: its pages drawn on a recording device, and Print and Print Preview run
// through the project commands with the print dialogs stood in for.
#include <QCheckBox>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextItem>

#include <cstdlib>

#include "project/doc.h"
#include "results/report.h"
#include "ui/command_ids.h"
#include "ui/report/report_painter.h"
#include "ui/tests/ui_fixture.h"

namespace {

using halvo_test::CProgramTest;
using halvo_ui::DrawReportPage;

// What a page drew: every text with its box and font, every filled shape with its brush.
struct CDrawnText {
    // The string the text item carried, compared whole by CDrawnPage::Has and Find.
    QString text;
    // In device pixels: the item's box around its baseline, mapped through the painter transform
    // that was current when the text was drawn.
    QRectF box;
    QFont font;
};
struct CDrawnShape {
    QRectF box;
    QBrush brush;
};

// A paint engine that draws nothing and only logs text items, filled shapes and image draws, so a
// page's layout can be checked without rasterising. begin and end always succeed, so QPainter
// accepts the device.
class CRecordingEngine final : public QPaintEngine {
public:
    std::vector<CDrawnText> texts;
    std::vector<CDrawnShape> shapes;
    // Counts pixmap and image draws together, so a page that shows any bitmap has a non-zero
    // count.
    int pictures = 0;

    // Claiming every feature makes QPainter pass transforms, brushes and paths to this engine
    // instead of emulating them.
    CRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // Only the transform is tracked here; a shape's brush is read from the painter when the
        // shape arrives.
        if (state.state() & QPaintEngine::DirtyTransform) m_transform = state.transform();
    }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++pictures; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++pictures; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // p is the baseline origin, so the box runs from p.y − ascent down to p.y + descent. For
        // example, a baseline at y 100 with ascent 12 and descent 3 gives top 88 and height 15,
        // before the transform maps it to device pixels.
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.push_back({item.text(), m_transform.mapRect(box), item.font()});
    }
    void drawRects(const QRectF* rects, int count) override {
        // Rectangles, paths and polygons all come down to a bounding box passed to Shape.
        for (int i = 0; i < count; ++i) Shape(rects[i]);
    }
    void drawPath(const QPainterPath& path) override { Shape(path.boundingRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) polygon << points[i];
        Shape(polygon.boundingRect());
    }

private:
    // Keeps only filled shapes: a shape drawn with Qt::NoBrush, such as an outline, is dropped, so
    // shapes lists filled areas alone.
    void Shape(const QRectF& box) {
        const QBrush brush = painter()->brush();
        if (brush.style() != Qt::NoBrush) shapes.push_back({m_transform.mapRect(box), brush});
    }
    // Starts as the identity and is replaced each time the painter reports a transform change.
    QTransform m_transform;
};

// An A4 page at 150 dpi (1240 x 1754 pixels) that records what is drawn on it.
class CRecordingDevice final : public QPaintDevice {
public:
    CRecordingEngine engine;
    // The device owns the engine; the const_cast is there only because Qt declares paintEngine
    // const.
    QPaintEngine* paintEngine() const override { return const_cast<CRecordingEngine*>(&engine); }

protected:
    // The sizes agree with the resolution: 210 mm × 150 / 25.4 ≈ 1240 px, and 297 mm gives ≈ 1754
    // px.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 1240;
        case PdmHeight: return 1754;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 150;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        // The scaled ratio is the ratio (1) times Qt's scale factor, so it must match
        // PdmDevicePixelRatio.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// A project with two walls and a year of results.
std::unique_ptr<CHalvo98Doc> TwoWalls() {
    auto doc = std::make_unique<CHalvo98Doc>();
    doc->wallPresent[1] = 1;
    doc->resultsValid = 1;
    doc->economics.fuelPrice[0] = 0.30;
    for (int w = 1; w <= 2; ++w)
        for (int m = 0; m < 12; ++m) {
            // Wall 1 in January gets 10 and wall 2 in December gets 32; totalSavings takes three
            // times that. Row 0 adds up both walls, so its January entry is 10 + 20 = 30 for the
            // other series and 90 for totalSavings.
            const float v = float(10 * w + m);
            CProjectResults& r = doc->results;
            for (auto* t : {&r.solarCollected, &r.totalSavings, &r.operatingSolar, &r.destratSavings,
                            &r.insulationSavings}) {
                (*t)[w][m] = t == &r.totalSavings ? 3 * v : v;
                (*t)[0][m] += (*t)[w][m];
            }
        }
    return doc;
}

// A copy of the engine's logs that outlives the device it was recorded on.
struct CDrawnPage {
    std::vector<CDrawnText> texts;
    std::vector<CDrawnShape> shapes;
    int pictures = 0;
    // An exact match on a whole text item; a substring of a longer text does not count.
    bool Has(const QString& t) const {
        return std::any_of(texts.begin(), texts.end(), [&](const CDrawnText& d) { return d.text == t; });
    }
    const CDrawnText* Find(const QString& t) const {
        for (const CDrawnText& d : texts)
            if (d.text == t) return &d;
        return nullptr;
    }
};

CDrawnPage Draw(const CReport& report, int page) {
    CRecordingDevice device;
    {
        // The painter lives in its own block, so it ends on the device before the engine's logs
        // are copied. The page rectangle and the 150 dpi passed to DrawReportPage match the
        // device's metrics.
        QPainter p(&device);
        DrawReportPage(p, report, page, QRectF(0, 0, device.width(), device.height()), 150.0);
    }
    return {device.engine.texts, device.engine.shapes, device.engine.pictures};
}

// The program folder of these cases: a temporary one, with the logo only where a case puts it.
class ReportDrawing : public ::testing::Test {
protected:
    // Removed when the case ends. HALVO_HOME points at it, so the report finds no logo unless a
    // case copies one in.
    QTemporaryDir home;
    void SetUp() override { qputenv("HALVO_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("HALVO_HOME"); }
};

TEST_F(ReportDrawing, SummaryDrawsItsTitleInTheBandAndEveryFinancialText) {
    const CReport report = BuildReport(*TwoWalls(), CMonthSelection{}, "Tuesday, November 14, 2023");
    const CDrawnPage page = Draw(report, 1);
    const CDrawnText* title = page.Find("HALVO ENERGY SAVINGS ANALYSIS");
    ASSERT_NE(title, nullptr);
    // One unit is 1754 / 143 ≈ 12.27 px, so the title must end above 6 × 12.27 + 1 ≈ 74.6 px from
    // the top of the page.
    const double o = 1754.0 / 143.0;
    EXPECT_GE(title->box.top(), 0.0);
    EXPECT_LE(title->box.bottom(), 6.0 * o + 1.0);
    EXPECT_EQ(title->font.pointSizeF(), 14.0);
    EXPECT_TRUE(title->font.bold());
    const CReportSummary& s = report.summary;
    // Every cost and benefit line must be drawn with both its label and its value as separate text
    // items.
    for (const auto* lines : {&s.costs, &s.benefits})
        for (const CReportMoneyLine& l : *lines) {
            EXPECT_TRUE(page.Has(QString::fromStdString(l.label))) << l.label;
            EXPECT_TRUE(page.Has(QString::fromStdString(l.value))) << l.value;
        }
    for (const auto& row : s.annualRows)
        for (const std::string& cell : row)
            if (!cell.empty()) {
                EXPECT_TRUE(page.Has(QString::fromStdString(cell))) << cell;
            }
    EXPECT_TRUE(page.Has("Tuesday, November 14, 2023"));
}

TEST_F(ReportDrawing, EveryPageCarriesItsNumberAndALongPathKeepsClearOfIt) {
    auto doc = TwoWalls();
    // A path of 200 characters, far wider than the page, so the drawing has to shorten it.
    doc->pathName = "/" + std::string(199, 'p');
    const CReport report = BuildReport(*doc, CMonthSelection{}, "today");
    ASSERT_EQ(report.pageCount, 5);
    for (int n = 1; n <= report.pageCount; ++n) {
        const CDrawnPage page = Draw(report, n);
        const CDrawnText* label = page.Find(QStringLiteral("Page %1 / 5").arg(n));
        ASSERT_NE(label, nullptr) << n;
        for (const CDrawnText& t : page.texts)
            if (t.text.contains("ppp")) {
                EXPECT_TRUE(t.text.startsWith(QChar(0x2026))) << "the path loses its start";
                EXPECT_FALSE(t.box.intersects(label->box)) << n;
                EXPECT_LE(t.box.right(), 1240.5);
            }
    }
}

TEST_F(ReportDrawing, TheLogoComesFromTheProgramFolderAndIsLeftOutWithoutIt) {
    const CReport report = BuildReport(*TwoWalls(), CMonthSelection{}, "");
    // Counts filled shapes in the one colour the test takes as the sign that the vector logo was
    // drawn.
    const auto sun = [](const CDrawnPage& page) {
        return std::count_if(page.shapes.begin(), page.shapes.end(),
                             [](const CDrawnShape& s) { return s.brush.color() == QColor(0xf2, 0xa9, 0x00); });
    };
    // Without a logo file, page 2 shows neither logo shapes nor bitmaps but still prints the
    // credit line.
    const CDrawnPage without = Draw(report, 2);
    EXPECT_EQ(sun(without), 0);
    EXPECT_EQ(without.pictures, 0);
    EXPECT_TRUE(without.Has("Halvo was produced by:"));

    QDir(home.path()).mkpath("Pictures");
    // The report was built before the file existed, so a logo showing up after the copy means the
    // logo is looked up when the page is drawn.
    ASSERT_TRUE(QFile::copy(QStringLiteral(HALVO_TEST_STAGE_DIR "/Pictures/QLTLogo.svg"),
                            home.filePath("Pictures/QLTLogo.svg")));
    EXPECT_GT(sun(Draw(report, 2)), 0);
}

TEST_F(ReportDrawing, MonthlyPageStacksOneBarGroupPerSelectedMonth) {
    CMonthSelection sel;
    // Dropping months 0 and 6 leaves ten of the twelve selected.
    sel.selected[0] = sel.selected[6] = false;
    const CReport report = BuildReport(*TwoWalls(), sel, "");
    const CDrawnPage page = Draw(report, 3);  // all walls
    EXPECT_TRUE(page.Has("Monthly Results for Wall: All Walls"));
    EXPECT_TRUE(page.Has("Solar Collected"));
    const auto count = [&](Qt::BrushStyle style, QColor colour) {
        return std::count_if(page.shapes.begin(), page.shapes.end(), [&](const CDrawnShape& s) {
            // Shapes 60 px wide or more, such as background fills, are left out, so only bars and
            // legend boxes are counted.
            return s.brush.style() == style && s.brush.color() == colour && s.box.width() < 60.0;
        });
    };
    // Ten months, each a black, a hatched and a grey part, plus the legend's three boxes.
    EXPECT_EQ(count(Qt::SolidPattern, Qt::black), 10 + 1);
    EXPECT_EQ(count(Qt::DiagCrossPattern, Qt::black), 10 + 1);
    EXPECT_EQ(count(Qt::SolidPattern, QColor(230, 230, 230)), 10 + 1);
    // Every grid label of the first monthly graph must be drawn.
    for (const std::string& label : report.monthly[0].graph.gridLabels)
        EXPECT_TRUE(page.Has(QString::fromStdString(label))) << label;
}

// ---- The commands

class ReportCommands : public CProgramTest {
protected:
    QLabel* Financial(const char* name) const {
        // The named label inside the child widget "id182" of the active project view.
        return Active()->View()->findChild<QWidget*>("id182")->findChild<QLabel*>(name);
    }
};

TEST_F(ReportCommands, RefusedUntilTheProjectIsSimulated) {
    Start();
    const bool modified = Active()->Doc().IsModified();
    for (int id : {halvo_ui::kCmdFilePrint, halvo_ui::kCmdFilePrintPreview}) {
        // Cleared before each command, so every trigger must raise exactly one warning of its own.
        msg.shown.clear();
        ASSERT_TRUE(Cmd(id)->isEnabled());
        Cmd(id)->trigger();
        ASSERT_EQ(msg.shown.size(), 1u) << id;
        EXPECT_EQ(msg.shown[0].text, "You are required to Run the Simulation before Printing!");
        EXPECT_EQ(msg.shown[0].caption, "Halvo");
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
    }
    EXPECT_EQ(print.printed, 0);
    EXPECT_EQ(print.previewed, 0);
    EXPECT_EQ(Active()->Doc().IsModified(), modified);
}

TEST_F(ReportCommands, PrintAndPreviewDrawTheWindowsSelection) {
    Start({"--no-splash", Example()});
    Cmd(halvo_ui::kCmdSimulate)->trigger();
    ASSERT_EQ(Active()->Doc().resultsValid, 1);
    Active()->View()->findChild<QCheckBox*>("month_7")->click();  // July out
    // The total_energy text read here is later looked for on page 1 of both PDFs, which shows that
    // printing uses the view's month selection.
    Active()->View()->setCurrentIndex(2);  // the Annual Results page shows the selection's figures
    const QString energy = Financial("total_energy")->text();
    msg.shown.clear();

    // Cancelled: nothing printed.
    Cmd(halvo_ui::kCmdFilePrint)->trigger();
    // The cancelled print still counts as an attempt and records three pages.
    EXPECT_EQ(print.printed, 1);
    EXPECT_EQ(print.pageCount, 3);

    // With printAnswer set and a folder given, print and preview write print.pdf and preview.pdf.
    // Old copies are removed first, so a file left from an earlier run cannot pass.
    print.printAnswer = true;
    print.pdfFolder = QDir::currentPath();
    QFile::remove("print.pdf");
    QFile::remove("preview.pdf");
    Cmd(halvo_ui::kCmdFilePrint)->trigger();
    Cmd(halvo_ui::kCmdFilePrintPreview)->trigger();
    EXPECT_EQ(print.printed, 2);
    EXPECT_EQ(print.previewed, 1);
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_FALSE(Active()->Doc().IsModified());
    for (const char* file : {"print.pdf", "preview.pdf"}) {
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file;
        // Counts PDF page objects: each file must hold exactly three pages.
        EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 3) << file;
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        // pdftotext is optional; without it only the page count is checked.
        if (pdftotext.isEmpty()) continue;
        QProcess text;
        // -f 1 -l 1 extracts page 1 alone, and "-" sends the text to standard output.
        text.start(pdftotext, {"-f", "1", "-l", "1", file, "-"});
        ASSERT_TRUE(text.waitForFinished());
        const QString page1 = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(page1.contains("HALVO ENERGY SAVINGS ANALYSIS"));
        EXPECT_TRUE(page1.contains(energy)) << energy.toStdString();
    }
}

}  // namespace
