#include "qtcommon/messenger.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QPointer>

namespace qtcommon {

namespace {

QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QMessageBox::Icon BoxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer CQtMessenger::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                             MsgButtons buttons) {
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) parent = m_mainWindow;
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    if (buttons == MsgButtons::OkCancel) {
        set = QMessageBox::Ok | QMessageBox::Cancel;
    } else if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo) {
        set = QMessageBox::Yes | QMessageBox::No;
        defaultButton = buttons == MsgButtons::YesNo ? QMessageBox::Yes : QMessageBox::No;
    } else if (buttons == MsgButtons::YesNoCancel) {
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        defaultButton = QMessageBox::Yes;
    }
    // The box may outlive its parent only if the parent is closed under it; a QPointer keeps the
    // answer readable either way.
    QPointer<QMessageBox> box = new QMessageBox(BoxIcon(icon), FromUtf8(caption), FromUtf8(text), set, parent);
    box->setObjectName("messageBox");
    box->setDefaultButton(defaultButton);
    // A box sized by a short text cuts its title ("Weather … Created"): it is kept wide enough for
    // the whole title beside the window's own buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box->windowTitle());
        grid->addItem(new QSpacerItem(title + 120, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    const int result = box->exec();
    delete box.data();
    switch (result) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: break;
    }
    // Escape on a question box is its negative answer.
    if (buttons == MsgButtons::OkCancel && result != QMessageBox::Ok) return MsgAnswer::Cancel;
    if (buttons == MsgButtons::YesNoCancel) return MsgAnswer::Cancel;
    if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo) return MsgAnswer::No;
    return MsgAnswer::Ok;
}

}  // namespace qtcommon
