/*
 * Shows a map picture with clickable areas and small round city markers on top. SetAreas keeps
 * only a view of the caller's hit areas, so those areas must outlive the view or be replaced
 * first. Pointer moves go through Hover, which keeps the state of the area under the pointer, sets
 * the hand cursor and repaints only when that state changes. paintEvent then outlines every area
 * of that state. Left clicks and double clicks are passed on as signals in widget pixels, and the
 * dialog decides what they mean.
 */
#include "terrapick/ui/map_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "qtcommon/bmp_image.h"
#include "terrapick/core/navigation.h"

namespace terrapick {

// Starting at kStateNone makes the first Hover(kStateNone) from SetAreas return at once, with no
// cursor change and no repaint.
CMapView::CMapView(int width, int height, QWidget* parent) : QWidget(parent), m_hovered(kStateNone) {
    setObjectName("id1483");
    setFixedSize(width, height);
}

void CMapView::SetAreas(std::span<const CHitArea> areas) {
    m_areas = areas;
    // Tracking is needed so move events arrive with no button held; with no areas there is nothing
    // to hover, so tracking is off.
    setMouseTracking(!areas.empty());
    // Clears any outline left from the old areas, since the old hovered state may not exist in the
    // new ones.
    Hover(kStateNone);
}

void CMapView::Hover(int state) {
    // Moves within one area return here, so there is no repaint on every pixel of movement.
    if (state == m_hovered) return;
    m_hovered = state;
    if (state == kStateNone)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    update();
}

void CMapView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // kStateNone is passed as the result for a point outside every area, which clears the outline.
    Hover(HitState(m_areas, {p.x(), p.y()}, kStateNone));
}

void CMapView::leaveEvent(QEvent*) { Hover(kStateNone); }

void CMapView::SetPicture(const CBmpImage& picture) {
    m_image = qtcommon::ImageFromBmp(picture);
    update();
}

void CMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_image.isNull()) painter.drawImage(QPoint(0, 0), m_image);
    if (m_hovered == kStateNone) return;
    // Every area of the region under the pointer, lightened and outlined.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 1.6));
    painter.setBrush(QColor(255, 255, 255, 90));
    for (const CHitArea& area : m_areas) {
        if (area.state != m_hovered) continue;
        QPolygonF polygon;
        // Each point is shifted by half a pixel so the antialiased 1.6-wide outline sits on pixel
        // centres rather than straddling two pixels.
        for (CPoint p : area.points) polygon << QPointF(p.x + 0.5, p.y + 0.5);
        painter.drawPolygon(polygon, Qt::WindingFill);
    }
}

void CMapView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit Clicked(e->position().toPoint());
}

void CMapView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit DoubleClicked(e->position().toPoint());
}

CCityMarker::CCityMarker(int code, const QString& city, QPoint centre, QWidget* parent)
    : QAbstractButton(parent), m_code(code) {
    setObjectName(QStringLiteral("marker%1").arg(code));
    setCheckable(true);
    setToolTip(city);
    setAccessibleName(city);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Centres the button on `centre` using integer halves: with kSize 11 and a centre of (100,
    // 50), it covers x 95..105 and y 45..55.
    setGeometry(centre.x() - kSize / 2, centre.y() - kSize / 2, kSize, kSize);
}

void CCityMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the 1.2-wide pen inside the widget so the circle's edge is not
    // clipped.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(isChecked() ? QColor(220, 20, 20) : QColor(255, 255, 255));
    painter.drawEllipse(r);
    if (isChecked()) {
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(r.center(), 1.5, 1.5);
    }
}

}  // namespace terrapick
