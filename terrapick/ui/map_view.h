#pragma once
// The map of a picker dialog: the picture, clicks in image pixels, and the city markers on it. Its
// size comes from the map's layout, not from the picture, so the areas work without a picture.

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <span>

#include "pictures/bmp_reader.h"
#include "terrapick/core/map_layout.h"

namespace terrapick {

class CMapView : public QWidget {
    Q_OBJECT
public:
    CMapView(int width, int height, QWidget* parent = nullptr);
    // An empty picture shows the background only.
    void SetPicture(const CBmpImage& picture);
    bool HasPicture() const { return !m_image.isNull(); }
    const QImage& Picture() const { return m_image; }
    // The clickable areas: the one under the pointer is outlined and the pointer is a hand there,
    // so the user sees that the map leads on and where.
    void SetAreas(std::span<const CHitArea> areas);
    // The state of the area under the pointer (kStateNone: none).
    int Hovered() const { return m_hovered; }

signals:
    void Clicked(QPoint p);
    void DoubleClicked(QPoint p);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Hover(int state);
    QImage m_image;
    std::span<const CHitArea> m_areas;
    int m_hovered;
};

// A city on the map: a small round button, checked when its city is the selected list entry.
class CCityMarker : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 11;
    CCityMarker(int code, const QString& city, QPoint centre, QWidget* parent);
    int Code() const { return m_code; }
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_code;
};

}  // namespace terrapick
