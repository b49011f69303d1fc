#pragma once
// The desktop program as the suites start it: the real main frame with stand-ins for the message
// boxes, the file dialog, the clock, the lock lights and the printer set-up, and the settings in a
// file of the test's own folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTimer>

#include <deque>
#include <ostream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maker/messages.h"
#include "ui/documents/child_frame.h"
#include "ui/documents/document_manager.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/startup.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace halvo_test {

struct CFakeChooser final : halvo_ui::CFileChooser {
    std::deque<QString> answers;  // empty: the user cancels
    std::vector<halvo_ui::CFileRequest> asked;
    std::vector<std::size_t> messagesBefore;  // messages shown before each question
    const CScriptedMessenger* msg = nullptr;
    QString Choose(const halvo_ui::CFileRequest& r, QWidget*) override {
        asked.push_back(r);
        messagesBefore.push_back(msg ? msg->shown.size() : 0);
        if (answers.empty()) return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct CFakeClock final : halvo_ui::CClock {
    std::time_t now = 1700000000;
    std::time_t Now() override { return now; }
};

struct CFakeLockKeys final : halvo_ui::CLockKeys {
    halvo_ui::CLockState state;
    bool Read(halvo_ui::CLockState& s) override {
        s = state;
        return true;
    }
};

// Counts the print dialogs asked for. Print answers `printAnswer` with the pages it was offered
// in `pageCount`; with `pdfFolder` set, Print and Preview paint into "print.pdf" / "preview.pdf"
// there instead of the printer they were given.
struct CNoPrintDialogs final : halvo_ui::CPrintDialogs {
    int shown = 0;
    int printed = 0;
    int previewed = 0;
    int pageCount = 0;
    bool printAnswer = false;
    QString pdfFolder;
    void PageSetup(QPrinter&, QWidget*) override { ++shown; }
    bool Print(QPrinter& printer, int pages, QWidget*) override {
        ++printed;
        pageCount = pages;
        if (printAnswer && !pdfFolder.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFolder + "/print.pdf");
        }
        return printAnswer;
    }
    void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint, QWidget*) override {
        ++previewed;
        if (pdfFolder.isEmpty()) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFolder + "/preview.pdf");
        paint(printer);
    }
};

class CProgramTest : public ::testing::Test {
protected:
    CScriptedMessenger msg;
    CFakeChooser chooser;
    CFakeClock clock;
    CFakeLockKeys lockKeys;
    CNoPrintDialogs print;
    std::unique_ptr<halvo_ui::CMainFrame> frame;

    QString SettingsFile() const { return QDir::current().absoluteFilePath("settings.ini"); }
    void SetUp() override { QFile::remove(SettingsFile()); }

    halvo_ui::CServices Services(bool splash = false) {
        chooser.msg = &msg;
        halvo_ui::CServices s;
        s.messenger = &msg;
        s.chooser = &chooser;
        s.clock = &clock;
        s.lockKeys = &lockKeys;
        s.printDialogs = &print;
        s.splash = splash;
        s.settingsFile = SettingsFile();
        return s;
    }

    // halvo [--no-splash] FILES...
    void Start(const QStringList& args = {"--no-splash"}, bool splash = false) {
        const auto options = halvo_ui::ParseCommandLine(QStringList{"halvo"} + args);
        ASSERT_FALSE(options.done);
        frame = halvo_ui::StartProgram(options, Services(splash));
    }

    QAction* Cmd(int id) const { return frame->Command(id); }
    // The main window's title without the place of its modified mark ("[*]").
    QString Title() const { return frame->windowTitle().remove(QStringLiteral("[*]")); }
    halvo_ui::CChildFrame* Active() const { return frame->Documents().Active(); }
    int WindowCount() const { return int(frame->Documents().Frames().size()); }

    // Runs `drive` on the modal dialog that `open` brings up.
    static void WithModal(const std::function<void(QWidget*)>& drive, const std::function<void()>& open) {
        bool driven = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            driven = true;
            drive(modal);
        });
        open();
        EXPECT_TRUE(driven);
    }

    // A copy of a shipped example in the test's folder.
    static QString Example(const QString& name = "warehouse-makeup-air.hvf", const QString& as = {}) {
        const QString target = QDir::current().absoluteFilePath(as.isEmpty() ? name : as);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(HALVO_TEST_STAGE_DIR "/examples/") + name, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& m : msg.shown) t.push_back(m.text);
        return t;
    }
};

}  // namespace halvo_test
