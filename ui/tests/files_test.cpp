// Project windows and their files: the open route (command line, drops, recent list), Open, Save,
// Save As, and the save question before a window or the program closes.

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QUrl>
#include <QWindow>

#include "project/doc.h"
#include "project/project_file.h"
#include "ui/platform/recent_files.h"
#include "ui/shell/commands.h"
#include "ui_fixture.h"

namespace {

using halvo_test::CProgramTest;

// Helpers that feed files to the frame and read back what the program wrote.
class FilesTest : public CProgramTest {
protected:
    // Sends a drag-enter and then a drop, both carrying the file's URL, to the main frame. If the
    // frame refuses the enter, the ASSERT leaves Drop before the drop is sent.
    void Drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &drop);
    }
    // Reads keys File1 to File8 of the "Recent File List" group in key order and skips absent
    // keys, so File1's entry comes first.
    QStringList SettingsList() const {
        QSettings s(SettingsFile(), QSettings::IniFormat);
        s.beginGroup("Recent File List");
        QStringList files;
        for (int i = 1; i <= 8; ++i)
            if (s.contains(QStringLiteral("File%1").arg(i))) files << s.value(QStringLiteral("File%1").arg(i)).toString();
        return files;
    }
    // A missing or unreadable file gives an empty array, which the close test uses as the before
    // value of a file not yet written.
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FilesTest, CommandLineFileOpensAsTheOpenCommandDoes) {
    const QString file = Example();
    Start({"--no-splash", file});
    ASSERT_EQ(WindowCount(), 1);
    halvo_ui::CChildFrame* w = Active();
    EXPECT_EQ(w->Title(), file);
    EXPECT_EQ(Title(), "Halvo 99 - " + file);
    EXPECT_EQ(QString::fromStdString(w->Doc().pathName), file);
    EXPECT_FALSE(w->Doc().IsModified());
    // A freshly read example holds no valid results and records file version 1030.
    EXPECT_EQ(w->Doc().resultsValid, 0);
    EXPECT_EQ(w->Doc().fileVersion, 1030);
    // Opening from the command line adds the file to the recent list, unlike the Open command
    // later.
    EXPECT_EQ(SettingsList(), QStringList{file});
    EXPECT_TRUE(msg.shown.empty());

    // The view: four tabs over their pages, the first shown.
    QTabBar* tabs = w->findChild<QTabBar*>("id100");
    ASSERT_NE(tabs, nullptr);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    EXPECT_EQ(texts, QStringList({"Collector Specs", "Air Handler Specs", "Annual Results", "Monthly Results"}));
    // The first tab shows page id321; tab 3 shows id183 and hides the first page.
    EXPECT_EQ(w->View()->CurrentPageName(), "id321");
    tabs->setCurrentIndex(3);
    EXPECT_EQ(w->View()->CurrentPageName(), "id183");
    EXPECT_TRUE(w->findChild<QWidget*>("id183")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("id321")->isVisible());
    EXPECT_TRUE(w->isMaximized());
}

TEST_F(FilesTest, UnreadableCommandLineFileLeavesANewProjectWindow) {
    const QString missing = QDir::current().absoluteFilePath("missing.hvf");
    Start({"--no-splash", missing});
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].caption, "Halvo");
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
    // rfind at position 0 can only match at the start, so this checks that the message begins with
    // the fixed text and the path; the reason that follows is left open.
    EXPECT_EQ(msg.shown[0].text.rfind("The file " + missing.toStdString() + " cannot be opened: ", 0), 0u)
        << msg.shown[0].text;
    ASSERT_EQ(WindowCount(), 1);
    // The failed open still leaves one untitled window, and nothing reaches the recent list.
    EXPECT_EQ(Active()->Title(), "Halvo1");
    EXPECT_TRUE(SettingsList().isEmpty());
}

TEST_F(FilesTest, DroppedFileOpensOnceAndASecondDropActivatesIt) {
    Start();
    const QString file = Example();
    Drop(file);
    ASSERT_EQ(WindowCount(), 2);
    halvo_ui::CChildFrame* opened = Active();
    EXPECT_EQ(opened->Title(), file);
    // Bringing Halvo1 forward first shows that the second drop activates the existing window
    // instead of opening the file again.
    frame->MdiArea()->activatePreviousSubWindow();
    EXPECT_EQ(Active()->Title(), "Halvo1");
    Drop(file);
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(Active(), opened);
}

TEST_F(FilesTest, RecentListKeepsSevenNewestFirstAndOnlyTheOpenRouteFillsIt) {
    Start();
    QStringList files;
    for (int i = 1; i <= 8; ++i) files << Example("warehouse-makeup-air.hvf", QStringLiteral("p%1.hvf").arg(i));
    for (const QString& f : files) Drop(f);
    QStringList newest;
    // Worked list: after eight drops the list holds files[7] down to files[1], newest first. The
    // oldest, files[0], has been pushed out by the seven-entry limit.
    for (int i = 7; i >= 1; --i) newest << files[i];
    EXPECT_EQ(SettingsList(), newest);
    EXPECT_TRUE(frame->findChild<QAction*>("recentFile1")->text().endsWith(files[7]));
    EXPECT_FALSE(Cmd(57616)->isVisible());

    // Open and Save leave the list alone.
    chooser.answers = {Example("crop-dryer.hvf")};
    ASSERT_TRUE(frame->Documents().Open(*Active()));
    Cmd(32810)->trigger();
    EXPECT_EQ(SettingsList(), newest);

    // An entry that cannot be read any more leaves the list; the others stay.
    ASSERT_TRUE(QFile::remove(files[7]));
    // Triggering the first recent entry for the deleted file reports that it cannot be opened.
    // Only that entry is removed, from both the settings and the in-memory list, so files[6] moves
    // to the front.
    frame->findChild<QAction*>("recentFile1")->trigger();
    EXPECT_EQ(Texts().back().rfind("The file " + files[7].toStdString() + " cannot be opened: ", 0), 0u);
    newest.removeFirst();
    EXPECT_EQ(SettingsList(), newest);
    EXPECT_EQ(frame->RecentFiles().Files(), newest);
}

TEST_F(FilesTest, OpenAsksTheSaveQuestionBeforeReplacingAModifiedProject) {
    Start();  // "Halvo1" is new, so modified
    const QString file = Example();
    // The save question is answered No, so Open goes ahead without writing Halvo1.
    msg.SetNextAnswer(MsgAnswer::No);
    chooser.answers = {file};
    Cmd(32811)->trigger();
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].caption, "Halvo 99 - Save Changes?");
    // One chooser call made after one message shows that the save question comes before the
    // chooser.
    ASSERT_EQ(chooser.messagesBefore, std::vector<std::size_t>{1});
    EXPECT_EQ(chooser.asked[0].title, "Indicate what file you wish to open");
    EXPECT_EQ(chooser.asked[0].filters, QStringList({"Halvo File (*.hvf)", "All Files (*.*)"}));
    EXPECT_EQ(Active()->Title(), file);
    EXPECT_FALSE(Active()->Doc().IsModified());
    // The Open command does not add the opened file to the recent list.
    EXPECT_TRUE(SettingsList().isEmpty());

    // "No", then no file chosen: the project is still the changed one it was.
    Active()->Doc().SetModifiedFlag(true);
    msg.SetNextAnswer(MsgAnswer::No);
    Cmd(32811)->trigger();
    EXPECT_TRUE(Active()->Doc().IsModified());

    // Cancel abandons the command before the chooser.
    msg.shown.clear();
    Active()->Doc().dealer.name = "Changed";
    msg.SetNextAnswer(MsgAnswer::Cancel);
    chooser.answers = {Example("crop-dryer.hvf")};
    Cmd(32811)->trigger();
    EXPECT_EQ(msg.shown.size(), 1u);
    // asked.size() stays at 2: the first Open and the Open with no file each asked once, and
    // Cancel adds no call.
    EXPECT_EQ(chooser.asked.size(), 2u);
    EXPECT_EQ(Active()->Title(), file);
    EXPECT_EQ(Active()->Doc().dealer.name, "Changed");
    EXPECT_TRUE(Active()->Doc().IsModified());
    EXPECT_TRUE(frame->isWindowModified());
}

TEST_F(FilesTest, OpenOfAFileOpenInAnotherWindowActivatesThatWindow) {
    const QString file = Example();
    Start({"--no-splash", file});
    halvo_ui::CChildFrame* first = Active();
    first->Doc().dealer.name = "Edited in its own window";
    first->Doc().SetModifiedFlag(true);
    Cmd(57600)->trigger();
    halvo_ui::CChildFrame* second = Active();
    ASSERT_NE(second, first);
    const std::string secondDealer = second->Doc().dealer.name;

    // "No" at the question, then the file of the first window: that window comes forward, and
    // neither project is touched (the second still counts as changed).
    msg.SetNextAnswer(MsgAnswer::No);
    chooser.answers = {file};
    // Returns false because the file belongs to the first window, which is activated. The second
    // window keeps no path, its own dealer text and its modified flag.
    EXPECT_FALSE(frame->Documents().Open(*second));
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(Active(), first);
    EXPECT_EQ(first->Doc().dealer.name, "Edited in its own window");
    EXPECT_TRUE(first->Doc().IsModified());
    EXPECT_EQ(second->Title(), "Halvo1");
    EXPECT_TRUE(second->Doc().pathName.empty());
    EXPECT_EQ(second->Doc().dealer.name, secondDealer);
    EXPECT_TRUE(second->Doc().IsModified());

    // A window's own file is read again, as Open always does.
    msg.SetNextAnswer(MsgAnswer::No);
    chooser.answers = {file};
    // Opening the first window's own file returns true and reads it again, dropping the unsaved
    // dealer edit and clearing the flag.
    EXPECT_TRUE(frame->Documents().Open(*first));
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(Active(), first);
    EXPECT_NE(first->Doc().dealer.name, "Edited in its own window");
    EXPECT_FALSE(first->Doc().IsModified());
}

TEST_F(FilesTest, AModifiedProjectShowsAStarInItsTitles) {
    Start();  // a new project counts as changed
    halvo_ui::CChildFrame* w = Active();
    EXPECT_TRUE(w->isWindowModified());
    // While the child is maximised, the frame's native title carries the star after the project
    // name.
    EXPECT_EQ(frame->windowHandle()->title(), "Halvo 99 - Halvo1*");
    const QString copy = QDir::current().absoluteFilePath("star.hvf");
    // Removed first so that Save As writes the copy fresh.
    QFile::remove(copy);
    chooser.answers = {copy};
    // Command 32812 is Save As. Given the chooser's name, it saves, clears the star and retitles
    // the frame with the full path.
    Cmd(32812)->trigger();
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(frame->windowHandle()->title(), "Halvo 99 - " + copy);

    // An edit through a project command brings it back; the units choice does not.
    auto ok = [](QWidget* d) { d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); };
    // Confirming Preferences with OK does not bring the star back, while OK in the dealer dialog
    // does.
    WithModal(ok, [&] { Cmd(32772)->trigger(); });
    EXPECT_EQ(frame->windowHandle()->title(), "Halvo 99 - " + copy);
    WithModal(ok, [&] { Cmd(32829)->trigger(); });
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(frame->windowHandle()->title(), "Halvo 99 - " + copy + "*");

    // A window that is not maximised carries the mark in its own title.
    w->showNormal();
    // windowTitle() returns the raw title with Qt's "[*]" placeholder, which Qt draws as a star
    // only while isWindowModified() is true.
    EXPECT_EQ(w->windowTitle(), copy + "[*]");
    EXPECT_TRUE(w->isWindowModified());
    // Command 32810 saves to the same file and clears the mark on both the child and the frame.
    Cmd(32810)->trigger();
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_FALSE(frame->isWindowModified());
}

TEST_F(FilesTest, FailedOpenKeepsTheProjectItsNameAndItsFile) {
    const QString file = Example();
    Start({"--no-splash", file});
    const QString bad = QDir::current().absoluteFilePath("bad.hvf");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A short file that the reader refuses, with "Invalid Halvo File" as the only message.
        f.write("Halvo File Ver 2.0 and more");
    }
    const std::string dealerName = Active()->Doc().dealer.name;
    // Answers for two Open commands: bad.hvf for this one and backup.bak for the next.
    chooser.answers = {bad, QDir::current().absoluteFilePath("backup.bak")};
    Cmd(32811)->trigger();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Invalid Halvo File"});
    // The failed read leaves the previous path, title and dealer text in place.
    EXPECT_EQ(QString::fromStdString(Active()->Doc().pathName), file);
    EXPECT_EQ(Active()->Title(), file);
    EXPECT_EQ(Active()->Doc().dealer.name, dealerName);
    // The chooser's rule: only ".hvf" names.
    Cmd(32811)->trigger();
    ASSERT_EQ(msg.shown.size(), 2u);
    // The second name lacks ".hvf", so the chooser's rule reports it and the project keeps its
    // path.
    EXPECT_NE(msg.shown[1].text.find("Data-files must end in"), std::string::npos);
    EXPECT_EQ(QString::fromStdString(Active()->Doc().pathName), file);
}

// Closing a window or the program with unsaved changes: the answer, and for an untitled project
// what Save As is given.
struct CCloseCase {
    const char* name;
    bool exit;          // Exit in place of Close
    bool untitled;
    MsgAnswer answer;
    const char* saveAs;  // name given to Save As; null: cancelled
    // written records whether the target file's bytes change; closed records whether no project
    // window remains.
    bool written;
    bool closed;
};
// Files are written only on Yes, and for an untitled project only when Save As gets a name. The
// window closes on No or after a completed save, and it stays when Save As gets no name or the
// answer is Cancel.
const CCloseCase kCloseCases[] = {
    {"close titled yes", false, false, MsgAnswer::Yes, nullptr, true, true},
    {"close titled no", false, false, MsgAnswer::No, nullptr, false, true},
    {"close untitled yes", false, true, MsgAnswer::Yes, "new.hvf", true, true},
    {"close untitled yes, save as refused", false, true, MsgAnswer::Yes, nullptr, false, false},
    {"exit titled yes", true, false, MsgAnswer::Yes, nullptr, true, true},
    {"exit titled no", true, false, MsgAnswer::No, nullptr, false, true},
    {"exit untitled yes", true, true, MsgAnswer::Yes, "new.hvf", true, true},
    {"exit untitled yes, save as refused", true, true, MsgAnswer::Yes, nullptr, false, false},
    // Cancel (also Escape and the box's close button) abandons the close or the exit.
    {"close titled cancel", false, false, MsgAnswer::Cancel, nullptr, false, false},
    {"close untitled cancel", false, true, MsgAnswer::Cancel, nullptr, false, false},
    {"exit titled cancel", true, false, MsgAnswer::Cancel, nullptr, false, false},
    {"exit untitled cancel", true, true, MsgAnswer::Cancel, nullptr, false, false},
};

// Each case starts a new program and changes the dealer name. It then runs Close or Exit and
// resets the frame before the next case.
TEST_F(FilesTest, CloseAndExitSaveOnYesOnlyAndARefusedSaveAsKeepsTheWindow) {
    for (const CCloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        msg.shown.clear();
        const QString file = Example();
        // For a titled project the compared bytes are the example file's. For an untitled one they
        // are the Save As name's, or none.hvf's when no name is given.
        const QString target = c.untitled ? QDir::current().absoluteFilePath(c.saveAs ? c.saveAs : "none.hvf") : file;
        // Deleting new.hvf first makes its before bytes empty, so a save in this case shows as a
        // change whatever an earlier case wrote.
        QFile::remove(QDir::current().absoluteFilePath("new.hvf"));
        if (c.untitled) Start();
        else Start({"--no-splash", file});
        // Shown so that a completed Exit can be seen hiding the frame.
        frame->show();
        Active()->Doc().dealer.name = "Changed";
        Active()->Doc().SetModifiedFlag(true);
        const QByteArray before = Bytes(target);
        msg.SetNextAnswer(c.answer);
        // Without a name the chooser is given nothing, and Save As then ends without writing.
        if (c.saveAs) chooser.answers = {QDir::current().absoluteFilePath(c.saveAs)};
        // Command 57665 is Exit and 57602 is Close, chosen by the case's exit flag.
        if (c.exit) Cmd(57665)->trigger();
        else Cmd(57602)->trigger();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, "The current file has been changed, do you wish to save your changes? ");
        EXPECT_EQ(Bytes(target) != before, c.written);
        if (c.written) {
            CHalvo98Doc reread;
            // A written file is read back to show that it holds the changed dealer name.
            ASSERT_EQ(ReadProject(reread, target.toStdString(), msg), kReadOk);
            EXPECT_EQ(reread.dealer.name, "Changed");
        }
        EXPECT_EQ(WindowCount() == 0, c.closed);
        if (c.exit) {
            EXPECT_EQ(frame->isVisible(), !c.closed);
        }
        if (!c.closed) {
            // Still open with its changes, and still counting as changed.
            ASSERT_EQ(WindowCount(), 1);
            EXPECT_EQ(Active()->Doc().dealer.name, "Changed");
            EXPECT_TRUE(Active()->Doc().IsModified());
        }
        // For an untitled project answered Yes, the last chooser call carries the Save As title.
        if (c.untitled && c.answer == MsgAnswer::Yes) {
            ASSERT_FALSE(chooser.asked.empty());
            EXPECT_EQ(chooser.asked.back().title, "Indicate where to save the current data");
        }
        // Cleared so a case without a name cannot pick up an answer left by an earlier case.
        chooser.answers.clear();
        // Destroys the frame so the next case begins from its own Start().
        frame.reset();
    }
}

TEST_F(FilesTest, SaveAsRenamesTheWindowAndAFailedSaveKeepsTheOldName) {
    const QString file = Example();
    Start({"--no-splash", file});
    // A name typed without an extension gets the default one.
    const QString copy = QDir::current().absoluteFilePath("copy.HVF");
    chooser.answers = {QDir::current().absoluteFilePath("copy")};
    Cmd(32812)->trigger();
    EXPECT_EQ(Active()->Title(), copy);
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(Title(), "Halvo 99 - " + copy);
    // A folder that does not exist: the write fails, the project keeps its file and stays changed.
    Active()->Doc().SetModifiedFlag(true);
    // Saving into a folder that does not exist fails. The path stays copy.HVF, the project stays
    // modified and a message is shown.
    chooser.answers = {QDir::current().absoluteFilePath("no-such-folder/x.hvf")};
    Cmd(32812)->trigger();
    EXPECT_EQ(QString::fromStdString(Active()->Doc().pathName), copy);
    EXPECT_EQ(Active()->Title(), copy);
    EXPECT_TRUE(Active()->Doc().IsModified());
    EXPECT_FALSE(msg.shown.empty());
}

}  // namespace
