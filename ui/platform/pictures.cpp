#include "ui/platform/pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/platform/program.h"

// The resources live in the static halvo_ui library; register them once before the first use.
static void InitResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(halvo);
        return true;
    }();
    (void)done;
}

namespace halvo_ui {

QIcon ProgramIcon() {
    InitResources();
    return QIcon(QStringLiteral(":/halvo.svg"));
}

QIcon DocumentIcon() {
    InitResources();
    return QIcon(QStringLiteral(":/halvo-document.svg"));
}

QIcon CommandIcon(int id) {
    InitResources();
    const QString path = QStringLiteral(":/toolbar/tb%1.svg").arg(id);
    if (!QFile::exists(path)) return {};
    return QIcon(path);
}

QPixmap SplashPicture() {
    InitResources();
    QSvgRenderer svg(QStringLiteral(":/splash.svg"));
    if (!svg.isValid()) return {};
    QPixmap picture(480, 300);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(30, 118, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version %1").arg(ProgramVersion()));
    return picture;
}

}  // namespace halvo_ui
