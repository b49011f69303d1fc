// Review pictures of the picker's dialogs as the staged program folder shows them (not a test: run
// it by hand, under a display or xvfb-run, and look at the pictures).
//   terrapick_shots <out folder> [program folder [all]]
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "maker/file.h"
#include "terrapick/core/navigation.h"
#include "terrapick/ui/dialogs.h"
#include "terrapick/ui/map_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: terrapick_shots <out folder> [program folder]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    std::string folder;
    if (argc > 2) {
        folder = argv[2];
        // The city lists read the program folder's tree, so the folder given is the program's.
        setenv("HALVO_HOME", argv[2], 1);
    } else
        FILE_GetModulePathName(folder);
    CScriptedMessenger messages;
    terrapick::CPickerContext context;
    context.programFolder = folder;
    context.messenger = &messages;
    // The project's city, as the Location command hands it over.
    context.currentPath = "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw";

    struct CShot {
        int state;
        const char* name;
        const char* select;  // city list entry to select, if any
        QPoint pointer{-1, -1};  // the pointer over the map, if anywhere
    };
    const CShot shots[] = {
        {100000, "world", nullptr, {-1, -1}},
        {100000, "world-pointer-europe", nullptr, {360, 75}},
        {0, "canada-pointer-ontario", nullptr, {350, 400}},
        {150000, "north_america", nullptr, {-1, -1}},
        {0, "canada", nullptr, {-1, -1}},
        {20000, "usa", nullptr, {-1, -1}},
        {3000, "ontario", nullptr, {-1, -1}},  // Toronto, the project's city, selected as it opens
        {21000, "pacific", "Honolulu", {-1, -1}},
        {27000, "south_atlantic", "Miami", {-1, -1}},
        {1000, "atlantic", "Halifax", {-1, -1}},
        {50000, "europe", nullptr, {-1, -1}},
        {30000, "central_america", nullptr, {-1, -1}},
    };
    std::vector<CShot> all(std::begin(shots), std::end(shots));
    std::vector<std::string> names;
    for (const terrapick::CNavState& n : terrapick::NavStates())
        names.push_back("state" + std::to_string(n.state));
    std::size_t k = 0;
    if (argc > 3)  // "all": every dialog of the table too
        for (const terrapick::CNavState& n : terrapick::NavStates())
            all.push_back({n.state, names[k++].c_str(), nullptr, {-1, -1}});
    for (const CShot& s : all) {
        auto dialog = terrapick::MakePickerDialog(*terrapick::FindState(s.state), context, nullptr);
        dialog->show();
        if (s.select) {
            auto* list = dialog->findChild<QTreeWidget*>("list");
            for (int i = 0; list && i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(2) == QString::fromUtf8(s.select))
                    list->setCurrentItem(list->topLevelItem(i));
        }
        if (s.pointer.x() >= 0) {
            QMouseEvent move(QEvent::MouseMove, s.pointer, dialog->Map()->mapToGlobal(s.pointer), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(dialog->Map(), &move);
        }
        for (int i = 0; i < 20; ++i) app.processEvents();
        const QString file = out + "/" + s.name + ".png";
        dialog->grab().save(file);
        std::printf("%s %dx%d\n", qPrintable(file), dialog->width(), dialog->height());
    }
    return 0;
}
