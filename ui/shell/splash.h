#pragma once
// The splash window: the program picture for 750 ms, or until the first key or mouse button
// anywhere in the program, which only closes it.

#include <QPixmap>
#include <QWidget>

class QTimer;

namespace halvo_ui {

class CSplash final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 750;
    // Owned by `owner`; centred on the screen. Shows itself.
    CSplash(const QPixmap& picture, QWidget* owner);
    ~CSplash() override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Dismiss();

    QPixmap m_picture;
    QTimer* m_timer;
    bool m_dismissed = false;
};

}  // namespace halvo_ui
