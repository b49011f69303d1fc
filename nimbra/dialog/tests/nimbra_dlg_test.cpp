/*
 * Tests the generator's window and its argument parser. Each test gets a fresh program folder
 * named after the process id, with the region folders created empty, and a dialog that reports
 * through a scripted messenger. Tests find controls by their "id<number>" object names, fill them
 * in directly, call Create and then check the messages shown, the focus and the files written
 * under that folder. Modal boxes are inspected from a zero-delay timer, because the call that
 * opens them blocks until they close.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "maker/messages.h"
#include "nimbra/dialog/nimbra_dlg.h"
#include "nimbra/dialog/start.h"
#include "nimbra/regions.h"
#include "qtcommon/messenger.h"

namespace fs = std::filesystem;
using nimbra::CNimbraDlg;
using nimbra::NimbraHumidityId;
using nimbra::NimbraRadiationId;
using nimbra::NimbraTemperatureId;
using nimbra::NimbraWindId;

namespace {

// A program folder of the test's own with the region folders of the shipped tree.
class NimbraDialog : public ::testing::Test {
public:
    void SetUp() override {
        // The process id keeps concurrent test processes from writing into each other's tree.
        home = fs::current_path() / ("home-" + std::to_string(getpid()));
        for (std::string f : nimbra::AllRegionFolders()) {
            // Region folders are listed with backslashes. On POSIX, create_directories would take
            // each one as a single folder name containing backslashes, so they become slashes
            // first.
            for (char& c : f)
                if (c == '\\') c = '/';
            fs::create_directories(home / "Weather" / f);
        }
        // `messages` is declared before `dlg`, so it is built first and destroyed last, and it
        // outlives the dialog that holds a reference to it.
        dlg = std::make_unique<CNimbraDlg>(messages, home.string());
        dlg->show();
        dlg->activateWindow();
        // Several tests check isVisible and hasFocus, which only mean something once the window is
        // really shown and active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    template <typename T>
    T* Find(int id) const {
        // A missing control fails the test with its id, but nullptr is still returned to the
        // caller.
        T* w = dlg->findChild<T*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(w, nullptr) << "id" << id;
        return w;
    }
    // setText fills the field without any key events. The dialog reads the text only when Create
    // runs.
    void Type(int id, const QString& text) { Find<QLineEdit>(id)->setText(text); }
    void Choose(int id, int index) { Find<QComboBox>(id)->setCurrentIndex(index); }

    // Kingston, Ontario, with twelve valid months of mean daily radiation.
    void Kingston() {
        // Canada, and then entry 3 of its province list, which StartsAtTheRegionItIsGiven shows is
        // Ontario.
        Choose(1003, 1);
        Choose(1007, 3);
        Type(1009, "Kingston");
        // The latitude is typed with surrounding spaces, so every successful Create also shows
        // that spaces are accepted.
        Type(1014, " 43.67 ");
        Type(1086, "79.4");
        Type(1088, "93");
        // Entry 2 of the source list is average daily horizontal radiation, so the months carry
        // MJ/m²-day values.
        Choose(1080, 2);
        for (int m = 1; m <= 12; ++m) {
            // The values are 5 + (m % 6) * 3. July gives 5 + 1*3 = 8 and June gives 5.
            // Temperatures m*3 - 15 run from -12 in January to 21 in December, inside the -80..80
            // range.
            Type(NimbraRadiationId(m), QString::number(5 + m % 6 * 3));
            Type(NimbraTemperatureId(m), QString::number(m * 3 - 15));
            Type(NimbraHumidityId(m), "70");
            Type(NimbraWindId(m), "4.5");
        }
    }
    std::string Bytes(const fs::path& p) const {
        // A missing file reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path home;
    CScriptedMessenger messages;
    std::unique_ptr<CNimbraDlg> dlg;
};

QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
}

}  // namespace

TEST_F(NimbraDialog, OpensWithTheRegionListAndNothingElse) {
    EXPECT_EQ(dlg->windowTitle(), "Nimbra");
    EXPECT_EQ(Items(Find<QComboBox>(1003)),
              QStringList({"Please Select a region", "Canada", "USA", "Japan", "Central America", "South America",
                           "Europe", "Africa", "Asia", "Australia"}));
    EXPECT_EQ(Find<QComboBox>(1003)->currentIndex(), 0);
    EXPECT_FALSE(Find<QComboBox>(1007)->isVisible());
    EXPECT_FALSE(Find<QLabel>(1006)->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(1089)->isVisible());
    EXPECT_EQ(Find<QLabel>(1006)->text(), "Country");
    EXPECT_EQ(Find<QLineEdit>(1014)->text(), "0");
    EXPECT_EQ(Items(Find<QComboBox>(1080)),
              QStringList({"Select Solar Radiation Source", "Clearness Value ( 0-1 )",
                           "Average Daily Horz. Radiation ( MJ/m²-day )"}));
    // None of these buttons is the default, so Return in a line edit presses nothing (see
    // OnlyReturnEndsTheProgram).
    for (int id : {57670, 1001, 1}) EXPECT_FALSE(Find<QPushButton>(id)->isDefault());
    for (int m = 1; m <= 12; ++m)
        for (int id : {NimbraRadiationId(m), NimbraTemperatureId(m), NimbraHumidityId(m), NimbraWindId(m)})
            Find<QLineEdit>(id);
}

TEST_F(NimbraDialog, RegionChangeShowsTheRightSecondField) {
    struct Case {
        int region;
        bool list, label, abbreviation;
        const char* labelText;
        int entries;
    };
    // An `entries` of -1 leaves the list size unchecked; a null `labelText` leaves the label text
    // unchecked.
    const Case cases[] = {
        {1, true, true, false, "Province", 8},
        {2, true, true, false, "State", 52},
        {6, false, true, true, "Enter country abreviation (2 letters)", -1},
        {3, false, false, false, nullptr, -1},
        {9, false, false, false, nullptr, -1},
        {0, false, false, false, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        Choose(1003, c.region);
        EXPECT_EQ(Find<QComboBox>(1007)->isVisible(), c.list);
        EXPECT_EQ(Find<QLabel>(1006)->isVisible(), c.label);
        EXPECT_EQ(Find<QLineEdit>(1089)->isVisible(), c.abbreviation);
        if (c.labelText) {
            EXPECT_EQ(Find<QLabel>(1006)->text(), c.labelText);
        }
        if (c.entries > 0) {
            EXPECT_EQ(Find<QComboBox>(1007)->count(), c.entries);
            EXPECT_EQ(Find<QComboBox>(1007)->currentIndex(), 0);
        }
        if (c.region == 2) {
            const QStringList states = Items(Find<QComboBox>(1007));
            // The names are checked exactly as the list spells them.
            for (const char* s : {"Select a State", "Conneticuit", "Massachuetts", "Misouri", "Wyoming"})
                EXPECT_TRUE(states.contains(s)) << s;
        }
    }
}

// Each refusal shows its message, writes nothing and puts the cursor on the field it is about.
TEST_F(NimbraDialog, RefusalsSayWhyAndPointAtTheField) {
    struct Case {
        const char* what;
        void (*edit)(NimbraDialog&);
        const char* message;
        int focus;  // 0: not checked
    };
    // Every case starts from Kingston, so only the edited field is at fault. `focus` names the
    // control that must get the cursor.
    const Case cases[] = {
        {"no radiation source", [](NimbraDialog& t) { t.Choose(1080, 0); }, "Type of radiation data not chosen!", 1080},
        {"no region", [](NimbraDialog& t) { t.Choose(1003, 0); }, "No Region Selected", 1003},
        {"Canada without a province", [](NimbraDialog& t) { t.Choose(1007, 0); }, "No Province Selected", 1007},
        {"Saskatchewan without a city",
         [](NimbraDialog& t) {
             // Entry 5 of Canada's list is Saskatchewan, where an empty city is refused.
             t.Choose(1007, 5);
             t.Type(1009, "");
         },
         "No Saskatchewan City Name Entered", 1009},
        {"a city a weather file cannot hold", [](NimbraDialog& t) { t.Type(1009, "Łódź"); },
         "City: the character \"Ł\" cannot be stored (Windows-1252 characters only).", 1009},
        {"latitude text", [](NimbraDialog& t) { t.Type(1014, "abc"); }, "Latitude: please enter a number.", 1014},
        {"latitude out of range", [](NimbraDialog& t) { t.Type(1014, "95"); },
         "Latitude: please enter a number between -90 and 90.", 1014},
        {"empty wind in May", [](NimbraDialog& t) { t.Type(NimbraWindId(5), ""); },
         "Wind speed, May: please enter a number.", NimbraWindId(5)},
        {"December temperature", [](NimbraDialog& t) { t.Type(1081, "81"); },
         "Temperature, December: please enter a number between -80 and 80.", 1081},
        {"March humidity", [](NimbraDialog& t) { t.Type(NimbraHumidityId(3), "101"); },
         "Relative humidity, March: please enter a number between 0 and 100.", NimbraHumidityId(3)},
        {"no sun in January, not meant", [](NimbraDialog& t) { t.Type(NimbraRadiationId(1), "0"); },
         "Month January has no solar radiation. Write the weather file anyway?", NimbraRadiationId(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same dialog is reused, and Kingston() sets the region, province and every month
        // again before each edit.
        Kingston();
        c.edit(*this);
        messages.shown.clear();
        // Only the last case asks a question. For the others the prepared answer goes unused and
        // is cleared afterwards, so it cannot answer a later case.
        messages.SetNextAnswer(MsgAnswer::No);  // for a question: the user's "not meant"
        EXPECT_EQ(dlg->Create(), nimbra::ECreate::Refused);
        messages.answers.clear();
        // One message only: the refusal or the question, with no "created" confirmation after it.
        ASSERT_EQ(messages.shown.size(), 1u);  // no confirmation
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(dlg->FieldWidget({}), nullptr);
        QWidget* expected = dlg->findChild<QWidget*>(QStringLiteral("id%1").arg(c.focus));
        EXPECT_TRUE(expected && expected->hasFocus()) << "focus on " << c.focus;
        // A refused line edit with text gets all of it selected, so typing replaces it. Empty
        // fields have nothing to select.
        if (auto* edit = qobject_cast<QLineEdit*>(expected); edit && !edit->text().isEmpty()) {
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
    }
    // None of the refusals wrote the file.
    EXPECT_FALSE(fs::exists(home / "Weather/North America/Canada/Ontario/Kingston.wsw"));
}

TEST_F(NimbraDialog, CreateWritesTheFileAndAsksBeforeReplacingIt) {
    Kingston();
    EXPECT_EQ(dlg->Create(), nimbra::ECreate::Created);
    const fs::path file = home / "Weather/North America/Canada/Ontario/Kingston.wsw";
    const std::string bytes = Bytes(file);
    // This size is expected for every file written in these tests, whatever the city or region.
    ASSERT_EQ(bytes.size(), 70936u);
    EXPECT_EQ(bytes.substr(0, 2), std::string(2, '\0'));
    EXPECT_EQ(bytes.substr(102, 10), std::string("ONN 43 40\0", 10));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Weather File Created");
    EXPECT_EQ(messages.shown[0].text, "City: Kingston\nWas created successfully!\nIt is in the program's weather folder " +
                                          (home / "Weather/North America/Canada/Ontario").string() + ".");

    // The changed July temperature makes the file different, so the second Create meets the
    // existing file and asks first, with No as the default. No leaves the bytes as they were; Yes
    // rewrites them.
    Type(NimbraTemperatureId(7), "25");
    messages.shown.clear();
    messages.SetNextAnswer(MsgAnswer::No);
    EXPECT_EQ(dlg->Create(), nimbra::ECreate::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(Bytes(file), bytes);
    messages.SetNextAnswer(MsgAnswer::Yes);
    EXPECT_EQ(dlg->Create(), nimbra::ECreate::Created);
    EXPECT_NE(Bytes(file), bytes);

    // Iowa: the division folder and the program's own code.
    Choose(1003, 2);
    // The entry is looked up by name, because its index in the 52-entry list is not fixed here.
    Choose(1007, Find<QComboBox>(1007)->findText("Iowa"));
    Type(1009, "Des Moines");
    EXPECT_EQ(dlg->Create(), nimbra::ECreate::Created);
    // A USA file goes into its division folder, not a state folder.
    EXPECT_EQ(Bytes(home / "Weather/North America/USA/West North Central/Des Moines.wsw").substr(102, 3), "IWN");
}

// Enter in a field presses nothing; only "Return" ends the window, with 0.
TEST_F(NimbraDialog, OnlyReturnEndsTheProgram) {
    // Neither Return nor Escape in the city field closes the window or shows anything.
    QTest::keyClick(Find<QLineEdit>(1009), Qt::Key_Return);
    QTest::keyClick(Find<QLineEdit>(1009), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    // The zero-delay click runs only once exec has started its event loop. Button 1 then ends exec
    // with 0.
    QTimer::singleShot(0, [this] { QTest::mouseClick(Find<QPushButton>(1), Qt::LeftButton); });
    EXPECT_EQ(dlg->exec(), 0);
}

TEST_F(NimbraDialog, AboutBox) {
    QString title, text;
    // The about box is modal, so it is read and closed from inside ShowAbout's own loop. The text
    // is taken from the label named "aboutText".
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        if (auto* label = box->findChild<QLabel*>("aboutText")) text = label->text();
        box->close();
    });
    dlg->ShowAbout();
    EXPECT_EQ(title, "About Nimbra");
    // The window's own line, then the one version every program of the package reports.
    EXPECT_EQ(text, "Nimbra Version 1.0\nPackage version " HALVO_VERSION);
}

// The fixture's program folder has no help file, so ShowHelp must say it is missing.
TEST_F(NimbraDialog, MissingHelpFileIsSaid) {
    dlg->ShowHelp();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("nimbra.html cannot be found."), std::string::npos)
        << messages.shown[0].text;
}

// A month the user meant: Yes writes the file; a No keeps every entry as typed.
TEST_F(NimbraDialog, OddMonthWrittenOnYesAndEntriesKeptOnNo) {
    Kingston();
    // 100 is inside the 0..100 range, but it still brings up the question about that month.
    Type(NimbraHumidityId(8), "100");
    messages.SetNextAnswer(MsgAnswer::No);
    // On No every entry stays as typed and the cursor goes to August's humidity. July's radiation
    // is still the "8" that Kingston() typed.
    EXPECT_EQ(dlg->Create(), nimbra::ECreate::Refused);
    const fs::path file = home / "Weather/North America/Canada/Ontario/Kingston.wsw";
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Find<QLineEdit>(NimbraHumidityId(8))->text(), "100");
    EXPECT_EQ(Find<QLineEdit>(1009)->text(), "Kingston");
    EXPECT_EQ(Find<QComboBox>(1007)->currentIndex(), 3);
    EXPECT_EQ(Find<QLineEdit>(NimbraRadiationId(7))->text(), "8");
    EXPECT_TRUE(Find<QLineEdit>(NimbraHumidityId(8))->hasFocus());
    messages.SetNextAnswer(MsgAnswer::Yes);
    EXPECT_EQ(dlg->Create(), nimbra::ECreate::Created);
    EXPECT_EQ(fs::file_size(file), 70936u);
}

// "--region N" opens the window at region N with its second field, as a choice of the user would.
TEST_F(NimbraDialog, StartsAtTheRegionItIsGiven) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int region;
        const char* error;  // part of it
    };
    // "-1" and "10" both fail the one-digit rule, and "--regoin" is unknown. Each `error` is only
    // matched as a substring of the message.
    const Case cases[] = {
        {{}, true, 0, nullptr},
        {{"--region", "6"}, true, 6, nullptr},
        {{"--region=1"}, true, 1, nullptr},
        {{"--region", "10"}, false, 0, "from 0 to 9"},
        {{"--region", "-1"}, false, 0, "from 0 to 9"},
        {{"--region"}, false, 0, "needs a region number"},
        {{"--regoin", "6"}, false, 0, "unknown argument \"--regoin\""},
    };
    for (const Case& c : cases) {
        nimbra::CNimbraStart start;
        std::string error;
        // The streamed argument count identifies the failing case.
        EXPECT_EQ(nimbra::ParseNimbraArguments(c.args, start, error), c.ok) << c.args.size();
        if (c.ok) {
            EXPECT_EQ(start.region, c.region);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    nimbra::CNimbraStart help;
    std::string error;
    ASSERT_TRUE(nimbra::ParseNimbraArguments({"--help"}, help, error));
    EXPECT_TRUE(help.help);
    EXPECT_NE(std::string(nimbra::kNimbraHelp).find("--region N"), std::string::npos);

    // ChooseRegion has the same effect on the second field as a choice made by the user in the
    // list.
    dlg->ChooseRegion(6);
    EXPECT_EQ(Find<QComboBox>(1003)->currentText(), "Europe");
    EXPECT_TRUE(Find<QLineEdit>(1089)->isVisible());
    EXPECT_EQ(Find<QLabel>(1006)->text(), "Enter country abreviation (2 letters)");
    dlg->ChooseRegion(1);
    EXPECT_TRUE(Find<QComboBox>(1007)->isVisible());
    EXPECT_EQ(Find<QComboBox>(1007)->itemText(3), "Ontario");
    // With Europe chosen at the start, a city and the months are all that is missing.
    dlg->ChooseRegion(6);
    Type(1089, "FR");
    Type(1009, "Testville");
    Choose(1080, 1);
    for (int m = 1; m <= 12; ++m) {
        Type(NimbraRadiationId(m), "0.5");
        Type(NimbraTemperatureId(m), "10");
        Type(NimbraHumidityId(m), "70");
        Type(NimbraWindId(m), "3");
    }
    messages.shown.clear();
    EXPECT_EQ(dlg->Create(), nimbra::ECreate::Created);
    // A Europe file goes straight into Weather/Europe, and the confirmation names that folder.
    EXPECT_EQ(fs::file_size(home / "Weather/Europe/Testville.wsw"), 70936u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find((home / "Weather/Europe").string()), std::string::npos);
}

// The confirmation's box is wide enough for its whole title, however short its text.
TEST_F(NimbraDialog, MessageBoxShowsItsWholeTitle) {
    // This test uses the real Qt messenger rather than the scripted one, because it measures the
    // box that is actually laid out.
    qtcommon::CQtMessenger messenger(dlg.get());
    int width = 0, title = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        title = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->accept();
    });
    messenger.Show("City: X", "Weather File Created", MsgIcon::Information, MsgButtons::Ok);
    // The box must be at least 100 pixels wider than its title's text.
    EXPECT_GE(width, title + 100);
}
