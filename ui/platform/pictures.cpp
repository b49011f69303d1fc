/*
 * Renders the program's pictures. Icons, the splash and the fixed pictures come from the
 * compiled-in resources, so those functions register resources first. Configuration SVGs and BMP
 * pictures are read from the program's Pictures folder. SVGs go through RenderSvg and BMPs through
 * the BMP reader and Fitted; both keep the aspect ratio. Failures give a null pixmap or icon,
 * except BuildingPicture, which falls back to a built-in picture.
 */
#include "ui/platform/pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "maker/file.h"
#include "pictures/bmp_reader.h"
#include "qtcommon/bmp_image.h"
#include "qtcommon/program.h"
#include "results/wall_sheets.h"

// The resources live in the static halvo_ui library; register them once before the first use.
static void InitResources() {
    // The function-local static runs the lambda on the first call only; later calls just read the
    // flag.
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
    // The SVG is rendered over the whole white 480 × 300 pixmap, then the version is written in
    // white at a fixed spot.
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
               QStringLiteral("Version %1").arg(qtcommon::ProgramVersion()));
    return picture;
}

namespace {

// A program file below the program folder, each component found ignoring letter case.
std::string ProgramPicturePath(const std::string& relative) {
    // Returns empty when the program folder is unknown or no matching file exists; the loaders
    // below then fail on the empty path.
    std::string folder, path;
    if (!FILE_GetModulePathName(folder) || !FILE_PathFile(path, folder, relative)) return {};
    return FILE_HostPath(path);
}

// Example: a 320 × 110 image fitted into 160 × 110 becomes 160 × 55.
QPixmap Fitted(const QImage& image, QSize size) {
    if (image.isNull()) return {};
    return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPixmap RenderSvg(QSvgRenderer& svg, QSize size) {
    if (!svg.isValid()) return {};
    // Example: a 400 × 200 default size scaled into 160 × 110 gives 160 × 80. An SVG without a
    // default size fills the whole frame. The transparent fill lets the label background show
    // around the picture.
    QSize shown = svg.defaultSize();
    if (shown.isEmpty()) shown = size;
    shown.scale(size, Qt::KeepAspectRatio);
    QPixmap picture(shown);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    return picture;
}

}  // namespace

QPixmap ConfigurationPicture(const QString& base, int collectorType, int canopyType, QSize size) {
    // The configuration pictures are SVG files under the names of the metafiles they stand for.
    const std::string path = ProgramPicturePath("Pictures\\" + base.toStdString() + ".svg");
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The file is recoloured as text before parsing, so the renderer only ever sees the recoloured
    // document.
    const std::string text =
        RecolourConfigurationSvg(file.readAll().toStdString(), collectorType, canopyType);
    QSvgRenderer svg(QByteArray::fromStdString(text));
    return RenderSvg(svg, size);
}

QPixmap DamperPicture(const QString& fileName, QSize size) {
    CBmpImage bmp;
    const std::string path = ProgramPicturePath("Pictures\\Damper\\" + fileName.toStdString());
    if (!BMP_LoadFile(path, bmp)) return {};
    return Fitted(qtcommon::ImageFromBmp(bmp), size);
}

QPixmap BuildingPicture(const QString& fileName, int applicationType, QSize size) {
    CBmpImage bmp;
    const std::string path = ProgramPicturePath("Pictures\\Buildings\\" + fileName.toStdString());
    if (!path.empty() && BMP_LoadFile(path, bmp, EBmpRule::Building)) return Fitted(qtcommon::ImageFromBmp(bmp), size);
    // Application type 2 maps to 255 and 3 to 254; any other value, including 1, maps to 253.
    const int builtIn = applicationType == 2 ? 255 : applicationType == 3 ? 254 : 253;
    return FixedPicture(builtIn, size);
}

QPixmap FixedPicture(int id, QSize size) {
    InitResources();
    QSvgRenderer svg(QStringLiteral(":/pictures/bitmap%1.svg").arg(id));
    return RenderSvg(svg, size);
}

}  // namespace halvo_ui
