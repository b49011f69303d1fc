// svg_to_bmp IN.svg OUT.bmp [WIDTH HEIGHT]: renders an SVG picture on white and writes it as an
// uncompressed 24-bit Windows bitmap, the form the programs' BMP reader accepts. Used at build time
// for the damper pictures.
// svg_to_bmp IN.svg OUT.png [WIDTH HEIGHT]: renders it on a transparent ground and writes a PNG (the
// desktop's raster icons; these are outputs for the desktop, never read by the programs).

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void Put16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

std::vector<unsigned char> Encode24(const QImage& image) {
    const int w = image.width(), h = image.height();
    const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
    const std::size_t pixels = 54, size = pixels + stride * h;
    std::vector<unsigned char> b(size, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, std::uint32_t(size));
    Put32(b, 10, std::uint32_t(pixels));
    Put32(b, 14, 40);
    Put32(b, 18, std::uint32_t(w));
    Put32(b, 22, std::uint32_t(h));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, std::uint32_t(stride * h));
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    for (int y = 0; y < h; ++y) {
        // Rows are stored from the bottom up, each pixel blue, green, red.
        unsigned char* row = &b[pixels + stride * std::size_t(h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            row[3 * x] = qBlue(c);
            row[3 * x + 1] = qGreen(c);
            row[3 * x + 2] = qRed(c);
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: svg_to_bmp IN.svg OUT.bmp|OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "svg_to_bmp: cannot read %s\n", argv[1]);
        return 1;
    }
    const QSize size =
        argc == 5 ? QSize(std::atoi(argv[3]), std::atoi(argv[4])) : svg.defaultSize();
    if (size.isEmpty()) return 1;
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (out.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        QImage icon(size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&p);
        p.end();
        if (!icon.save(out, "PNG")) {
            std::fprintf(stderr, "svg_to_bmp: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    const std::vector<unsigned char> bytes = Encode24(image);
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f) return 1;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
