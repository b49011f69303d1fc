/*
 * Shows the program picture in a frameless, always-on-top window centred on the primary screen,
 * and closes it after kShowMs milliseconds or at the first key press or left, right or middle
 * mouse press anywhere in the application. The constructor starts a single-shot timer and installs
 * the window as an application-wide event filter. Both the timeout and the filter end in Dismiss,
 * which stops the timer, removes the filter and closes the window; a flag makes any later call do
 * nothing.
 */
#include "ui/shell/splash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace halvo_ui {

CSplash::CSplash(const QPixmap& picture, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_picture(picture) {
    setObjectName("splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    // Sized in device-independent pixels, so a pixmap with a device pixel ratio above 1 is not
    // shown enlarged.
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CSplash::Dismiss);
    m_timer->start(kShowMs);
    qApp->installEventFilter(this);
    show();
}

CSplash::~CSplash() { qApp->removeEventFilter(this); }

void CSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void CSplash::Dismiss() {
    if (m_dismissed) return;
    m_dismissed = true;
    m_timer->stop();
    qApp->removeEventFilter(this);
    close();
    if (QWidget* owner = parentWidget()) owner->update();
}

bool CSplash::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Asked before a key press: claim it, so the key reaches no shortcut either.
        event->accept();
        return true;
    case QEvent::KeyPress:
        Dismiss();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
            Dismiss();
            return true;
        }
        return false;
    }
    default: return false;
    }
}

}  // namespace halvo_ui
