/*
 * Tests the region and city picker dialogs that MakePickerDialog builds. They drive the dialogs
 * with clicks, double clicks, key presses and combo or list changes, then check the Qt result,
 * NextState and Result. The PickerDialogs fixture writes folder-list files under the fixture's
 * home folder and points a shared CPickerContext at a scripted messenger and a fake generator.
 * Each Open replaces the previous dialog, so one test can reopen dialogs with a changed context or
 * changed files. Inside finds a click point for a state on a map layout, so no test hardcodes
 * pixel positions. CityDialog adds Ontario station files and helpers that read tree rows and city
 * markers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "terrapick/core/map_layout.h"
#include "terrapick/tests/picker_fixture.h"
#include "terrapick/ui/dialogs.h"
#include "terrapick/ui/map_view.h"

using namespace terrapick;

namespace {

// A point of `image` that the testing order gives to `state`: the middle of a run of such pixels in
// the bounding box of the state's biggest area.
QPoint Inside(const char* image, int state) {
    // With no layout for the image, or no area of the state, the result is (-1, -1); callers check
    // it with ASSERT_GE on x.
    const CMapLayout* layout = FindMapLayout(image);
    if (!layout) return {-1, -1};
    // Keeps the area with the most points; on a tie, the earlier area stays.
    const CHitArea* biggest = nullptr;
    for (const CHitArea& a : layout->areas)
        if (a.state == state && (!biggest || a.points.size() > biggest->points.size()))
            biggest = &a;
    if (!biggest) return {-1, -1};
    // The box starts inverted (min at the layout's size, max at 0), so the first point sets all
    // four bounds.
    int x0 = layout->width, x1 = 0, y0 = layout->height, y1 = 0;
    for (CPoint p : biggest->points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Rows are visited outward from the middle. The step goes 1, -2, 3, -4, so with a middle row
    // of 10 the order is 10, 11, 9, 12, 8. The loop stops at the first row that falls outside the
    // box.
    for (int y = (y0 + y1) / 2, step = 1; y >= y0 && y <= y1;
         y += step, step = -step - (step > 0 ? 1 : -1)) {
        int run = 0;
        for (int x = x0; x <= x1; ++x) {
            // Uses the layout's own hit test over all areas, not the area's point list, so the
            // point found is one the dialog's map also gives to this state.
            if (HitState(layout->areas, {x, y}, kStateNone) == state) {
                // Eight hits in a row are needed; x - 4 lies inside that run. Example: hits from x
                // = 20 to 27 return 23.
                if (++run == 8) return {x - 4, y};
            } else {
                run = 0;
            }
        }
    }
    // No row of the box held eight hits in a row.
    return {-1, -1};
}

// The generator as a test runs it: it records what it was asked to start, runs until the test
// ends it, and can refuse to start.
class CFakeGenerator final : public CGeneratorRunner {
public:
    // One recorded call to Start, with the program, arguments and working folder the dialog
    // passed.
    struct CStart {
        QString program;
        QStringList arguments;
        QString folder;
    };
    // When startable is false, nothing is recorded and running stays false, so the dialog takes
    // its failure path.
    bool Start(const QString& program, const QStringList& arguments, const QString& folder) override {
        if (!startable) return false;
        starts.push_back({program, arguments, folder});
        running = true;
        return true;
    }
    bool Running() const override { return running; }
    // Counts the calls, so a test can check that a second New... raised the running generator
    // instead of starting another.
    void Raise() override { ++raised; }
    // running is cleared before Finished is emitted, so handlers see the generator as idle. End
    // may be called again while not running; it emits Finished each time.
    void End() {
        running = false;
        emit Finished();
    }
    std::vector<CStart> starts;
    bool startable = true;
    bool running = false;
    int raised = 0;
};

// Holds the context shared by every dialog a test opens, plus the doubles the context points at.
class PickerDialogs : public terrapick_test::PickerFolders {
protected:
    void SetUp() override {
        PickerFolders::SetUp();
        // The dialogs build the generator's program path and working folder from this, as the
        // generator test checks with home + "/nimbra".
        context.programFolder = home.string();
        context.messenger = &messages;
        context.generator = &generator;
        // The shipped folder lists.
        WriteText(
            home / "Weather" / "DIR.DIR",
            "00813North America,15Central America,13South America,06Europe,06Africa,04Asia,05Japan,"
            "09Australia,");
        // The entries of this list become the North America combo's items, "Canada" then "USA".
        WriteText(Region("North America") / "DIR.DIR", "00206Canada,03USA,");
        WriteText(Region("North America/Canada") / "DIR.DIR",
                  "00908Atlantic,06Quebec,07Ontario,08Manitoba,12Saskatchewan,07Alberta,16British "
                  "Columbia,"
                  "05Yukon,21Northwest Territories,");
        // Eight USA divisions; New England is left out, and one test depends on that.
        WriteText(Region("North America/USA") / "DIR.DIR",
                  "00807Pacific,08Mountain,18West North Central,18West South Central,18East North "
                  "Central,"
                  "18East South Central,14South Atlantic,15Middle Atlantic,");
    }
    // Resetting the unique_ptr destroys the previous dialog. FindState must know the state, since
    // its result is dereferenced. show() is needed for Ended and for mouse events to reach the
    // map.
    CPickerDialog* Open(int state) {
        dialog = MakePickerDialog(*FindState(state), context, nullptr);
        dialog->show();
        return dialog.get();
    }
    template <typename T>
    T* Find(const char* name) const {
        // A missing child fails the test with the object name, and the null is still returned to
        // the caller.
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    // A QDialog hides when it is accepted or rejected, so a dialog that stays visible has not
    // finished.
    bool Ended() const { return !dialog->isVisible(); }
    QStringList Items(const QComboBox* c) const {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        return items;
    }

    // Members are destroyed in reverse order, so dialog, declared last, goes before the generator
    // and messenger the context points to.
    CPickerContext context;
    CScriptedMessenger messages;
    CFakeGenerator generator;
    std::unique_ptr<CPickerDialog> dialog;
};

TEST_F(PickerDialogs, WorldListsRegionsAndLeadsByName) {
    // The left button reads "<- BACK" or "Cancel" depending on topIsBack, but either way it
    // rejects.
    for (bool topIsBack : {false, true}) {
        context.topIsBack = topIsBack;
        Open(kStateWorld);
        EXPECT_EQ(dialog->windowTitle(), "Select the region");
        auto* combo = Find<QComboBox>("id1047");
        EXPECT_EQ(Items(combo).first(), "Please Select a Region");
        EXPECT_EQ(Items(combo).size(), 9);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(Find<QPushButton>("id1098")->text(), topIsBack ? "<- BACK" : "Cancel");
        // While the placeholder is current, Next does nothing.
        Click("next");
        EXPECT_FALSE(Ended()) << "the placeholder leads nowhere";
        // (4, 4) lies in no region of the world map.
        QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, {4, 4});
        EXPECT_FALSE(Ended()) << "the sea leads nowhere";
        Click("id1098");
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    Open(kStateWorld);
    Find<QComboBox>("id1047")->setCurrentText("Europe");
    Click("next");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Choosing Europe by name leads to the same state as clicking it on the map.
    EXPECT_EQ(dialog->NextState(), 50000);
}

// A click or a double click in a region of the world map leads where the combo's entry of that
// region leads, and shows that entry; the region under the pointer is outlined.
TEST_F(PickerDialogs, WorldMapRegionsLeadWhereTheirNamesLead) {
    const struct {
        int state;
        const char* entry;
    } regions[] = {{kStateNorthAmerica, "North America"}, {30000, "Central America"},
                   {40000, "South America"},           {50000, "Europe"},
                   {70000, "Africa"},                  {60000, "Asia"},
                   {61000, "Japan"},                   {80000, "Australia"}};
    // Click and double click alternate, so each form is used on half the regions.
    bool doubleClick = false;
    for (const auto& r : regions) {
        SCOPED_TRACE(r.entry);
        Open(kStateWorld);
        const QPoint p = Inside("WORLD.BMP", r.state);
        ASSERT_GE(p.x(), 0);
        QTest::mouseMove(dialog->Map(), p);
        EXPECT_EQ(dialog->Map()->Hovered(), r.state);
        EXPECT_EQ(dialog->Map()->cursor().shape(), Qt::PointingHandCursor);
        if (doubleClick)
            QTest::mouseDClick(dialog->Map(), Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, p);
        doubleClick = !doubleClick;
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->NextState(), r.state);
        EXPECT_EQ(Find<QComboBox>("id1047")->currentText(), r.entry);
    }
    // A region the folder list leaves out still leads, as the other maps' areas do.
    WriteText(home / "Weather" / "DIR.DIR", "00113North America,");
    Open(kStateWorld);
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, Inside("WORLD.BMP", 50000));
    EXPECT_EQ(dialog->NextState(), 50000);
    EXPECT_EQ(Find<QComboBox>("id1047")->currentIndex(), 0);
}

// New... starts "nimbra" of the program folder with the region of its dialog; while that one
// runs, New... brings it to the front instead of starting another.
TEST_F(PickerDialogs, GeneratorStartsWithItsRegionOneAtATime) {
    Open(kStateWorld);
    // On the world dialog the New... button is named "id1033"; the other dialogs name it "new".
    Click("id1033");
    EXPECT_FALSE(Ended());
    ASSERT_EQ(generator.starts.size(), 1u);
    EXPECT_EQ(generator.starts[0].program, QString::fromStdString(home.string()) + "/nimbra");
    EXPECT_EQ(generator.starts[0].folder, QString::fromStdString(home.string()));
    EXPECT_TRUE(generator.starts[0].arguments.isEmpty()) << "the world names no region";
    // The first generator is still running, so New... on this dialog raises it instead of starting
    // a second one.
    Open(50000);
    Click("new");
    EXPECT_EQ(generator.starts.size(), 1u);
    EXPECT_EQ(generator.raised, 1);
    generator.End();

    const struct {
        int state;
        const char* region;
    } cases[] = {{50000, "6"}, {3000, "1"}, {21000, "2"}, {61000, "3"}, {80000, "9"}};
    for (const auto& c : cases) {
        Open(c.state);
        Click("new");
        EXPECT_EQ(generator.starts.back().arguments, (QStringList{"--region", c.region})) << c.state;
        generator.End();
    }

    // A refused start shows exactly one message, with the program's caption, and keeps the dialog
    // open.
    generator.startable = false;
    Open(50000);
    Click("new");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The weather generator could not be started.");
    EXPECT_EQ(messages.shown[0].caption, "Halvo");
    EXPECT_FALSE(Ended());
}

TEST_F(PickerDialogs, NorthAmericaAreasSelectAndLead) {
    Open(kStateNorthAmerica);
    auto* combo = Find<QComboBox>("id1044");
    EXPECT_EQ(Items(combo), (QStringList{"Canada", "USA"}));
    const QPoint usa = Inside("NORTH_AMERICA.BMP", kStateUsa);
    const QPoint canada = Inside("NORTH_AMERICA.BMP", kStateCanada);
    ASSERT_GE(usa.x(), 0);
    ASSERT_GE(canada.x(), 0);
    // A single click only selects the matching combo entry. A double click leads on.
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, usa);
    EXPECT_EQ(combo->currentText(), "USA");
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, canada);
    EXPECT_EQ(combo->currentText(), "Canada");
    // (2, 2) lies in neither area, so the selection stays.
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, {2, 2});
    EXPECT_EQ(combo->currentText(), "Canada") << "outside both areas";
    QTest::mouseDClick(dialog->Map(), Qt::LeftButton, {}, usa);
    EXPECT_EQ(dialog->NextState(), kStateUsa);

    // Back: the world for weather files, cancel otherwise; "Mexico" leads to the USA map.
    Open(kStateNorthAmerica);
    Click("back");
    EXPECT_EQ(dialog->NextState(), kStateWorld);
    // With the second file kind, Back cancels instead of returning to the world.
    context.fileKind = 2;
    Open(kStateNorthAmerica);
    Click("back");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Greenland has no area to lead to, so Next does nothing. Mexico leads to the USA map.
    WriteText(Region("North America") / "DIR.DIR", "00306Mexico,06Canada,09Greenland,");
    Open(kStateNorthAmerica);
    Find<QComboBox>("id1044")->setCurrentText("Greenland");
    Click("next");
    EXPECT_FALSE(Ended());
    Find<QComboBox>("id1044")->setCurrentText("Mexico");
    Click("next");
    EXPECT_EQ(dialog->NextState(), kStateUsa);
}

TEST_F(PickerDialogs, CanadaListAndAreas) {
    Open(kStateCanada);
    auto* list = Find<QListWidget>("id1057");
    // The nine provinces of the folder list, with the first one current.
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->currentRow(), 0);
    const QPoint ontario = Inside("CANADA.BMP", 3000);
    ASSERT_GE(ontario.x(), 0);
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, ontario);
    EXPECT_EQ(list->currentItem()->text(), "Ontario");
    Click("next");
    EXPECT_EQ(dialog->NextState(), 3000);

    // Every remaining province has a point on the map, and a double click there leads to it.
    for (int state : {6000, 5000, 2000, 1000, 4000, 8000, 7000, 9000}) {
        Open(kStateCanada);
        const QPoint p = Inside("CANADA.BMP", state);
        ASSERT_GE(p.x(), 0) << state;
        QTest::mouseDClick(dialog->Map(), Qt::LeftButton, {}, p);
        EXPECT_EQ(dialog->NextState(), state);
    }

    // An unknown name ends the loop without a choice; without a folder list clicks still lead.
    WriteText(Region("North America/Canada") / "DIR.DIR", "00107Nunavut,");
    Open(kStateCanada);
    Click("next");
    EXPECT_EQ(dialog->NextState(), kStateNone);
    // Without a list file the list is empty and Next does nothing. The map still leads: a click
    // then a double click on Ontario.
    std::filesystem::remove(Region("North America/Canada") / "DIR.DIR");
    Open(kStateCanada);
    EXPECT_EQ(Find<QListWidget>("id1057")->count(), 0);
    Click("next");
    EXPECT_FALSE(Ended());
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, ontario);
    QTest::mouseDClick(dialog->Map(), Qt::LeftButton, {}, ontario);
    EXPECT_EQ(dialog->NextState(), 3000);
    context.fileKind = 2;
    Open(kStateCanada);
    Click("back");
    EXPECT_EQ(dialog->NextState(), kStateNorthAmerica);
}

TEST_F(PickerDialogs, UsaSelectsListedDivisionsAndLeadsToAny) {
    Open(kStateUsa);
    auto* combo = Find<QComboBox>("id1047");
    // Nine entries: the placeholder and the eight divisions of the list file.
    ASSERT_EQ(combo->count(), 9) << "placeholder and the eight listed divisions";
    Click("next");
    EXPECT_FALSE(Ended());
    const QPoint texas = Inside("USA.BMP", 24000);
    const QPoint maine = Inside("USA.BMP", 28000);
    ASSERT_GE(texas.x(), 0);
    ASSERT_GE(maine.x(), 0);
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, texas);
    EXPECT_EQ(combo->currentText(), "West South Central");
    QTest::mouseClick(dialog->Map(), Qt::LeftButton, {}, maine);
    // A click on an unlisted division leaves the combo as it was, but a double click still leads
    // to it.
    EXPECT_EQ(combo->currentText(), "West South Central") << "New England is not listed";
    QTest::mouseDClick(dialog->Map(), Qt::LeftButton, {}, maine);
    EXPECT_EQ(dialog->NextState(), 28000);
    // Each remaining division state has a point on the USA map.
    for (int state : {21000, 22000, 23000, 25000, 26000, 27000, 29000})
        EXPECT_GE(Inside("USA.BMP", state).x(), 0) << state;
}

class CityDialog : public PickerDialogs {
protected:
    void SetUp() override {
        PickerDialogs::SetUp();
        // Two files share the station name Toronto. Only the Data column tells them apart, and
        // only the first appears in the map's marker.
        const auto ontario = Region("North America/Canada/Ontario");
        WriteStation(ontario / "Toronto.wsw", 11, "Toronto");
        WriteStation(ontario / "Ottawa.wsw", 11, "Ottawa");
        WriteStation(ontario / "Barrie.wsw", 1, "Barrie");
        WriteStation(ontario / "Toronto2.wsw", 0, "Toronto");
    }
    CCityMarker* Marker(int code) const {
        // Markers are found by the object name "marker" plus their code; findChild returns null
        // when none exists.
        return dialog->findChild<CCityMarker*>(QStringLiteral("marker%1").arg(code));
    }
    QTreeWidget* List() const { return Find<QTreeWidget>("list"); }
    // A row's three columns, "|"-joined: "Hourly|Yes|Toronto".
    QString Row(int row) const {
        const QTreeWidgetItem* item = List()->topLevelItem(row);
        // Rows past the end give an empty string rather than failing.
        return item ? item->text(0) + "|" + item->text(1) + "|" + item->text(2) : QString();
    }
    QString Current() const {
        QTreeWidgetItem* item = List()->currentItem();
        return item ? Row(List()->indexOfTopLevelItem(item)) : QString();
    }
    // A row past the end passes null and clears the current item.
    void SelectRow(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }
};

TEST_F(CityDialog, ColumnsMarkersAndTheListFollowEachOther) {
    Open(3000);
    EXPECT_EQ(dialog->windowTitle(), "Select a city (Ontario)");
    QTreeWidget* list = List();
    ASSERT_EQ(list->columnCount(), 3);
    const QTreeWidgetItem* heading = list->headerItem();
    EXPECT_EQ(QStringList({heading->text(0), heading->text(1), heading->text(2)}),
              QStringList({"Data", "On Map", "City"}));
    ASSERT_EQ(list->topLevelItemCount(), 4);
    // The order of the entries' whole texts; every city in the City column, whatever its marker.
    EXPECT_EQ(QStringList({Row(0), Row(1), Row(2), Row(3)}),
              QStringList({"Hourly||Barrie", "Hourly|Yes|Ottawa", "Hourly|Yes|Toronto", "Monthly||Toronto"}));
    EXPECT_EQ(Current(), "Hourly||Barrie") << "no current city: the first";
    // Ontario has 15 markers, but only those with a station file are shown.
    EXPECT_EQ(dialog->findChildren<CCityMarker*>().size(), 15);
    ASSERT_NE(Marker(3012), nullptr);
    EXPECT_TRUE(Marker(3012)->isVisible());
    EXPECT_TRUE(Marker(3007)->isVisible());
    EXPECT_FALSE(Marker(3001)->isVisible()) << "Atikokan has no file";
    // A marker is checked only while its city's row is current. Barrie, the first row, has no
    // marker, so none is checked.
    EXPECT_FALSE(Marker(3012)->isChecked()) << "Barrie is no city of the map";
    EXPECT_EQ(Marker(3012)->toolTip(), "Toronto");
    EXPECT_FALSE(Find<QLabel>("emptyNote")->isVisible());

    // A marker click selects the map's Toronto, not the generator's file of the same name.
    QTest::mouseClick(Marker(3012), Qt::LeftButton);
    EXPECT_EQ(Current(), "Hourly|Yes|Toronto");
    EXPECT_TRUE(Marker(3012)->isChecked());
    EXPECT_FALSE(Marker(3007)->isChecked());
    SelectRow(3);  // the generator's "Toronto"
    EXPECT_FALSE(Marker(3012)->isChecked());
    SelectRow(1);
    EXPECT_TRUE(Marker(3007)->isChecked());
    Click("select");
    EXPECT_EQ(dialog->NextState(), kStateChosen);
    // Result is the chosen file's path below the program folder, with backslash separators.
    EXPECT_EQ(dialog->Result(), "\\Weather\\North America\\Canada\\Ontario\\Ottawa.wsw");
}

// The project's city is selected and in view when its list opens; any other path, or another
// region's list, opens at the first city.
TEST_F(CityDialog, OpensAtTheProjectsCity) {
    // Forty extra files, A100 to A139, come ahead of Toronto, so the current row must be scrolled
    // to be seen.
    for (int i = 0; i < 40; ++i)  // enough cities before Toronto to need scrolling
        WriteStation(Region("North America/Canada/Ontario") / ("A" + std::to_string(100 + i) + ".wsw"), 1,
                     "A" + std::to_string(100 + i));
    struct Case {
        const char* current;
        int state;
        const char* selected;
    };
    // A matching path selects its own file even when two files share a name. A missing file or an
    // empty path falls back to the first row. Quebec (2000) has no files, so no row is current.
    const Case cases[] = {
        {"\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw", 3000, "Hourly|Yes|Toronto"},
        {"\\Weather\\North America\\Canada\\Ontario\\Toronto2.wsw", 3000, "Monthly||Toronto"},
        {"\\Weather\\North America\\Canada\\Ontario\\Atikokan.wsw", 3000, "Hourly||A100"},
        {"\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw", 2000, nullptr},
        {"", 3000, "Hourly||A100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        context.currentPath = c.current;
        Open(c.state);
        // Lets queued work, such as scrolling, run before the row's position is checked.
        QApplication::processEvents();
        if (!c.selected) {
            EXPECT_EQ(List()->currentItem(), nullptr) << "Quebec has no files";
            continue;
        }
        EXPECT_EQ(Current(), c.selected);
        const QRect shown = List()->visualItemRect(List()->currentItem());
        EXPECT_TRUE(List()->viewport()->rect().contains(shown)) << "scrolled into view";
    }
    context.currentPath = "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw";
    Open(3000);
    EXPECT_TRUE(Marker(3012)->isChecked());
    Click("select");
    // Opening on the project's city and selecting it gives back the same path unchanged.
    EXPECT_EQ(dialog->Result(), context.currentPath);
}

TEST_F(CityDialog, BackCancelEscapeAndTooLongPaths) {
    Open(3000);
    Click("back");
    EXPECT_EQ(dialog->NextState(), kStateCanada);
    Open(3000);
    Click("cancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    Open(3000);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->Result().empty());

    // The first row, Barrie, has the 48-character path "\Weather\North
    // America\Canada\Ontario\Barrie.wsw". That is over the 39 characters a capacity of 40 allows,
    // so Select refuses with a message.
    context.capacity = 40;
    Open(3000);
    Click("select");
    EXPECT_FALSE(Ended());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The path of this weather file is too long (more than 39 characters).");
    EXPECT_TRUE(dialog->Result().empty());
}

// A region without files says so in place of its list, and New... leads on; the file the
// generator writes is listed as soon as the generator ends.
TEST_F(CityDialog, EmptyRegionIsExplainedAndGainsTheGeneratorsFile) {
    // Europe has no station files yet.
    Open(50000);
    auto* note = Find<QLabel>("emptyNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(),
              "No weather files for this region are installed. Use New... to make one from monthly means.");
    EXPECT_FALSE(List()->isVisible());
    EXPECT_FALSE(Find<QPushButton>("select")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("new")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("new")->isEnabled());

    Click("new");
    ASSERT_EQ(generator.starts.size(), 1u);
    EXPECT_EQ(generator.starts[0].arguments, (QStringList{"--region", "6"}));
    // The generator started above is still running, so this click raises it.
    Click("new");
    EXPECT_EQ(generator.starts.size(), 1u) << "one generator at a time";
    EXPECT_EQ(generator.raised, 1);
    // The file is written before End, because Finished is what makes the dialog list the region
    // again.
    WriteStation(Region("Europe") / "Testville.wsw", 0, "Testville");
    generator.End();
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(Current(), "Monthly||Testville");
    EXPECT_TRUE(List()->isVisible());
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(Find<QPushButton>("select")->isEnabled());
    EXPECT_FALSE(Ended());

    // A second file keeps the entry the user had selected.
    WriteStation(Region("Europe") / "Athens.wsw", 0, "Athens");
    // A second Finished relists the region and adds Athens, while Testville stays current.
    generator.End();
    EXPECT_EQ(List()->topLevelItemCount(), 2);
    EXPECT_EQ(Current(), "Monthly||Testville");
    Click("select");
    EXPECT_EQ(dialog->Result(), "\\Weather\\Europe\\Testville.wsw");

    Open(50000);
    Click("back");
    EXPECT_EQ(dialog->NextState(), kStateWorld);
}

// Files of the second kind: the station name alone, no New..., no note.
TEST_F(CityDialog, KindTwoShowsNamesAlone) {
    // The second kind leaves out the note, even for Europe, which has no files.
    context.fileKind = 2;
    Open(50000);
    EXPECT_FALSE(Find<QLabel>("emptyNote")->isVisible());
    WriteStation(Region("North America/Canada/Ontario") / "Toronto.wvn", 11, "Toronto");
    Open(3000);
    EXPECT_FALSE(Find<QPushButton>("new")->isVisible());
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    // The Data and On Map columns are hidden, and their texts stay empty.
    EXPECT_TRUE(List()->isColumnHidden(0));
    EXPECT_TRUE(List()->isColumnHidden(1));
    EXPECT_EQ(Row(0), "||Toronto");
    ASSERT_NE(Marker(3012), nullptr);
    // The only row is current and it is the map's Toronto, so its marker is checked.
    EXPECT_TRUE(Marker(3012)->isChecked());
}

TEST_F(PickerDialogs, MapPictureFromTheMapsFolder) {
    Open(kStateCanada);
    EXPECT_FALSE(dialog->Map()->HasPicture())
        << "no Maps folder: the dialog works without a picture";
    // The file is copied as lower-case "maps/canada.bmp", and the dialog still finds the picture.
    std::filesystem::create_directories(home / "maps");
    std::filesystem::copy_file(std::filesystem::path(HALVO_TEST_STAGE_DIR) / "Maps" / "CANADA.BMP",
                               home / "maps" / "canada.bmp");
    Open(kStateCanada);
    ASSERT_TRUE(dialog->Map()->HasPicture());
    // The picture is shown at the map widget's own size.
    EXPECT_EQ(dialog->Map()->Picture().size(), dialog->Map()->size());
}

}  // namespace
