// Preferences, Simulator / Dealer, About and the help viewer, driven through the menu commands.

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>

#include <cstdlib>

#include "project/doc.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/messenger.h"
#include "ui/dialogs/dealer.h"
#include "ui_fixture.h"

namespace {

using halvo_test::CProgramTest;

// Adds two helpers to the program fixture; both read widgets under the fixture's frame or an open
// dialog, so they only make sense after Start().
class DialogsTest : public CProgramTest {
protected:
    // Clicks a standard button on the first QDialogButtonBox under the dialog. The ASSERT only
    // leaves Press itself, so the calling lambda carries on. The box must hold the requested
    // button, because the result of button() is clicked without a check.
    static void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        box->button(which)->click();
    }
    // Text of the status-bar label named id120, which the tests expect to be " SI " or " IP ",
    // spaces included.
    QString UnitsPane() const { return frame->statusBar()->findChild<QLabel*>("id120")->text(); }
};

// How Preferences is closed, and what the project holds afterwards.
struct CPreferencesCase {
    const char* name;
    // Written into the document before the dialog opens. A nonzero unitsFlag means SI and zero
    // means IP; currency is the row in the symbol list, with -1 for none.
    int unitsFlag, currency;     // before
    bool ok;
    // Row chosen in the units combo before OK. Row 0 is SI and row 1 is IP, which matches the
    // check that a nonzero flag shows row 0.
    int unitsRow;                // chosen on OK
    const char* currencyText;    // chosen on OK; null: left as shown
    int wantUnitsFlag, wantCurrency;
    const char* wantPane;
};
// Worked rows: Cancel with flag 5 still writes back and turns it into 1. Choosing "£" stores row 2
// of "$", "¥", "£", and choosing "¥" stores 1. OK on a project whose currency is -1, with no
// symbol chosen, keeps -1.
const CPreferencesCase kPreferences[] = {
    {"cancel keeps the values", 0, 2, false, -1, nullptr, 0, 2, " IP "},
    {"cancel turns an odd units flag into SI", 5, 1, false, -1, nullptr, 1, 1, " SI "},
    {"ok with IP and pounds", 1, 0, true, 1, "£", 0, 2, " IP "},
    {"ok with SI and yen", 0, 0, true, 0, "¥", 1, 1, " SI "},
    {"ok keeps a project without a currency without one", 1, -1, true, 0, nullptr, 1, -1, " SI "},
};

// Each case runs twice, first with the document clean and then modified, so both closing paths are
// shown to leave the flag as it was.
TEST_F(DialogsTest, PreferencesWritesBackHoweverClosedAndNeverMarksModified) {
    Start();
    EXPECT_EQ(UnitsPane(), " SI ");
    for (const CPreferencesCase& c : kPreferences) {
        SCOPED_TRACE(c.name);
        CHalvo98Doc& doc = Active()->Doc();
        for (bool modified : {false, true}) {
            doc.unitsFlag = c.unitsFlag;
            doc.currency = c.currency;
            // Language is forced to 3 so the outcome is visible: OK writes 0 back and Cancel
            // leaves 3, although the combo shows English in both cases.
            doc.language = 3;
            doc.SetModifiedFlag(modified);
            // The first lambda is handed the modal dialog that the command in the second lambda
            // opens.
            WithModal(
                [&](QWidget* d) {
                    EXPECT_EQ(d->objectName(), "id187");
                    EXPECT_EQ(d->windowTitle(), "Preferences");
                    auto* language = d->findChild<QComboBox*>("id1386");
                    auto* units = d->findChild<QComboBox*>("id1562");
                    auto* currency = d->findChild<QComboBox*>("id1391");
                    ASSERT_TRUE(language && units && currency);
                    EXPECT_EQ(language->currentText(), "English");
                    EXPECT_EQ(units->currentIndex(), c.unitsFlag != 0 ? 0 : 1);
                    // The three symbols and nothing else: no symbol can be typed in.
                    QStringList symbols;
                    for (int i = 0; i < currency->count(); ++i) symbols << currency->itemText(i);
                    EXPECT_EQ(symbols, QStringList({"$", "¥", "£"}));
                    EXPECT_FALSE(currency->isEditable());
                    EXPECT_EQ(currency->lineEdit(), nullptr);
                    // The stored currency is used directly as the row, so -1 leaves the combo with
                    // no current row.
                    EXPECT_EQ(currency->currentIndex(), c.currency);
                    // Returning the void Press ends the lambda here, so the edits below only run
                    // for OK cases.
                    if (!c.ok) return Press(d, QDialogButtonBox::Cancel);
                    units->setCurrentIndex(c.unitsRow);
                    if (c.currencyText) {
                        // findText gives -1 for a symbol that is not listed, and the ASSERT then
                        // leaves the lambda before any button is pressed.
                        const int row = currency->findText(QString::fromUtf8(c.currencyText));
                        ASSERT_GE(row, 0);
                        currency->setCurrentIndex(row);
                    }
                    Press(d, QDialogButtonBox::Ok);
                },
                [&] { Cmd(32772)->trigger(); });
            EXPECT_EQ(doc.unitsFlag, c.wantUnitsFlag);
            EXPECT_EQ(doc.currency, c.wantCurrency);
            EXPECT_EQ(doc.language, c.ok ? 0 : 3);
            EXPECT_EQ(doc.IsModified(), modified);
            EXPECT_EQ(UnitsPane(), c.wantPane);
        }
    }
    // No symbol where the project has no currency.
    EXPECT_EQ(CurrencySymbol(Active()->Doc().currency), "");
}

// Opens an example project so the document starts out saved. The dialog then runs twice: once
// cancelled after every field is filled, then confirmed with OK.
TEST_F(DialogsTest, DealerOkCopiesEveryTextAndMarksModifiedCancelChangesNothing) {
    Start({"--no-splash", Example()});
    CHalvo98Doc& doc = Active()->Doc();
    // Copied before any edit so the cancelled pass can be compared with the whole record.
    const C_Doc4Dealer before = doc.dealer;
    // Finds each field's control through CDealerInfo::ControlId and writes the field's label plus
    // the suffix. A control that is not a QLineEdit is treated as a QPlainTextEdit and also gets a
    // second line.
    auto fill = [](QWidget* d, const char* suffix) {
        for (int i = 0; i < C_Doc4Dealer::kFieldCount; ++i) {
            QWidget* edit = d->findChild<QWidget*>(QStringLiteral("id%1").arg(halvo_ui::CDealerInfo::ControlId(i)));
            ASSERT_NE(edit, nullptr) << i;
            const QString text = QString::fromUtf8(C_Doc4Dealer::FieldLabel(i)) + suffix;
            if (auto* line = qobject_cast<QLineEdit*>(edit)) line->setText(text);
            else static_cast<QPlainTextEdit*>(edit)->setPlainText(text + "\nsecond line");
        }
    };
    WithModal(
        [&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Simulator / Dealer");
            fill(d, " (not kept)");
            Press(d, QDialogButtonBox::Cancel);
        },
        [&] { Cmd(32829)->trigger(); });
    // Cancel stores none of the typed texts and does not mark the project modified.
    EXPECT_EQ(doc.dealer, before);
    EXPECT_FALSE(doc.IsModified());

    WithModal(
        [&](QWidget* d) {
            // The labels name the fields.
            QStringList labels;
            // Gathers every label's text, so each field label is found whatever the layout order.
            for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
            for (int i = 0; i < C_Doc4Dealer::kFieldCount; ++i) EXPECT_TRUE(labels.contains(C_Doc4Dealer::FieldLabel(i)));
            fill(d, " kept");
            Press(d, QDialogButtonBox::Ok);
        },
        [&] { Cmd(32829)->trigger(); });
    for (int i = 0; i < C_Doc4Dealer::kFieldCount; ++i) {
        // Only field 0 keeps "\nsecond line", so it is the one multi-line control. For example,
        // field 0 must read its label, then " kept", a newline and "second line".
        const std::string want = std::string(C_Doc4Dealer::FieldLabel(i)) + " kept" + (i == 0 ? "\nsecond line" : "");
        EXPECT_EQ(doc.dealer.Field(i), want) << C_Doc4Dealer::FieldLabel(i);
    }
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DialogsTest, DealerShowsAndStoresWindows1252AndRefusesWhatItCannotHoldNamingTheField) {
    Start();
    CHalvo98Doc& doc = Active()->Doc();
    const std::string societe = "\x53\x6F\x63\x69\xE9\x74\xE9\x20\x80";  // "Société €" as stored
    doc.dealer.name = societe;
    // Cleared so the final IsModified check shows that the accepted OK set the flag.
    doc.SetModifiedFlag(false);
    const C_Doc4Dealer before = doc.dealer;
    WithModal(
        [&](QWidget* d) {
            auto* name = d->findChild<QLineEdit*>("id1409");
            auto* company = d->findChild<QLineEdit*>("id1410");
            auto* fax = d->findChild<QLineEdit*>("id1417");
            ASSERT_TRUE(name && company && fax);
            EXPECT_EQ(name->text(), QString::fromUtf8("Société €"));
            // The tab order follows the screen from Name down, then the buttons.
            EXPECT_EQ(d->focusWidget(), name);
            QStringList order;
            // Walks the focus chain from Name, keeping only widgets whose object name starts with
            // "id14", until kFieldCount names are gathered. The result must equal the eleven ids
            // id1409 to id1419 in screen order.
            for (QWidget* w = name; order.size() < C_Doc4Dealer::kFieldCount; w = w->nextInFocusChain())
                if (w->objectName().startsWith("id14")) order << w->objectName();
            QStringList screen;
            for (int id = 1409; id <= 1419; ++id) screen << QStringLiteral("id%1").arg(id);
            EXPECT_EQ(order, screen);
            // Each field holds what its stored item can: one byte per character.
            for (QLineEdit* line : d->findChildren<QLineEdit*>()) EXPECT_EQ(line->maxLength(), 65535);

            // Company gets text that fits the code page, while Fax gets "ń", which does not.
            company->setText(QString::fromUtf8("Société €"));
            fax->setText(QString::fromUtf8("Gdańsk 12"));
            // The refused OK shows one warning that names the Fax field and the character. The
            // dialog stays open with Fax focused and its text selected, and nothing is stored, not
            // even the acceptable Company text.
            Press(d, QDialogButtonBox::Ok);
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].text, "The Fax cannot hold \"ń\": project files store only the characters of "
                                         "the Windows-1252 code page.");
            EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), fax);
            EXPECT_EQ(fax->selectedText(), fax->text());
            EXPECT_EQ(doc.dealer, before);  // nothing stored yet
            fax->setText("1234");
            Press(d, QDialogButtonBox::Ok);
        },
        [&] { Cmd(32829)->trigger(); });
    EXPECT_EQ(doc.dealer.name, societe);
    // The Company text is encoded to the same bytes as the stored name.
    EXPECT_EQ(doc.dealer.company, societe);
    EXPECT_EQ(doc.dealer.fax, "1234");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DialogsTest, AboutShowsThePictureAndCloses) {
    Start();
    WithModal(
        [&](QWidget* d) {
            EXPECT_EQ(d->objectName(), "id100");
            EXPECT_EQ(d->windowTitle(), "About Halvo 99");
            auto* picture = d->findChild<QLabel*>("id115");
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->pixmap().size(), QSize(480, 300));
            Press(d, QDialogButtonBox::Ok);
        },
        [&] { Cmd(57664)->trigger(); });
}

TEST_F(DialogsTest, HelpOpensAtThePageShownAndAMissingFileIsReported) {
    Start();
    // Selects page index 1 before opening help, so the viewer's anchor is that page's id323.
    Active()->View()->setCurrentIndex(1);
    Cmd(57670)->trigger();
    auto* viewer = frame->findChild<qtcommon::CHelpViewer*>("helpViewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Browser()->source().fragment(), "id323");
    EXPECT_TRUE(viewer->Browser()->source().path().endsWith("help/index.html"));
    // Command 32770 loads the design guide in the same viewer and shows no message while the file
    // is found.
    Cmd(32770)->trigger();
    EXPECT_TRUE(viewer->Browser()->source().path().endsWith("Halvo Design Guide.html"));
    EXPECT_TRUE(msg.shown.empty());

    // HALVO_HOME is saved, pointed at the working directory, where the guide is not found, and
    // then restored. The expected message is built from that folder's path.
    const QByteArray home = qgetenv("HALVO_HOME");
    setenv("HALVO_HOME", QDir::currentPath().toLocal8Bit().constData(), 1);
    Cmd(32770)->trigger();
    qputenv("HALVO_HOME", home);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text,
              "The help file " + QDir::currentPath().toStdString() + "/Halvo Design Guide.html cannot be found.");
}

}  // namespace

namespace {

struct CBoxCase {
    MsgButtons buttons;
    MsgIcon icon;
    QMessageBox::StandardButton press;
    MsgAnswer want;
    QMessageBox::Icon wantIcon;
};
// Error maps to QMessageBox::Critical and None maps to NoIcon; YesNoDefaultNo still shows only Yes
// and No.
const CBoxCase kBoxes[] = {
    {MsgButtons::Ok, MsgIcon::Warning, QMessageBox::Ok, MsgAnswer::Ok, QMessageBox::Warning},
    {MsgButtons::OkCancel, MsgIcon::None, QMessageBox::Ok, MsgAnswer::Ok, QMessageBox::NoIcon},
    {MsgButtons::OkCancel, MsgIcon::Information, QMessageBox::Cancel, MsgAnswer::Cancel, QMessageBox::Information},
    {MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Yes, MsgAnswer::Yes, QMessageBox::Question},
    {MsgButtons::YesNo, MsgIcon::Error, QMessageBox::No, MsgAnswer::No, QMessageBox::Critical},
    {MsgButtons::YesNoDefaultNo, MsgIcon::Question, QMessageBox::Yes, MsgAnswer::Yes, QMessageBox::Question},
};

// Each case queues a zero-delay timer before Show, so the lambda runs inside the box's modal loop.
// It inspects the active modal widget and clicks the case's button, and Show then returns the
// matching answer.
TEST(QtMessengerTest, ShowsAModalBoxWithTheCaptionIconAndButtonsAndReturnsTheAnswer) {
    QWidget main;
    main.show();
    qtcommon::CQtMessenger messenger(&main);
    for (const CBoxCase& c : kBoxes) {
        QMessageBox::StandardButtons seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Halvo 99 - Save Changes?");
            EXPECT_EQ(box->text(), "Line one\nline two ¥");
            EXPECT_EQ(box->icon(), c.wantIcon);
            EXPECT_EQ(box->parentWidget(), &main);
            seen = box->standardButtons();
            // A question whose safe answer is No keeps Enter on No.
            const auto safe = c.buttons == MsgButtons::YesNoDefaultNo ? QMessageBox::No
                              : c.buttons == MsgButtons::YesNo         ? QMessageBox::Yes
                                                                       : QMessageBox::Ok;
            // Enter presses the default button: it is No only for YesNoDefaultNo, Yes for plain
            // YesNo, and Ok for the other kinds.
            EXPECT_EQ(box->defaultButton(), box->button(safe));
            box->button(c.press)->click();
        });
        EXPECT_EQ(messenger.Show("Line one\nline two ¥", "Halvo 99 - Save Changes?", c.icon, c.buttons), c.want);
        const QMessageBox::StandardButtons want = c.buttons == MsgButtons::Ok         ? QMessageBox::Ok
                                                  : c.buttons == MsgButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                                      : QMessageBox::Yes | QMessageBox::No;
        EXPECT_EQ(seen, want);
    }
}

}  // namespace
