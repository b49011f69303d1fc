/*
 * Builds the About dialog on the stack and runs it modally. The picture comes first, then, when
 * there is text, a 12-pixel gap and the text label, which takes the row's spare width; an OK
 * button closes the box. The labels, the buttons and the layouts are all parented to the box,
 * directly or through its layout, so they are freed when the box goes out of scope after exec.
 */
#include "qtcommon/about.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qtcommon {

void ShowAbout(const CAboutBox& about, QWidget* parent) {
    QDialog box(parent);
    box.setObjectName(QStringLiteral("id100"));
    box.setWindowTitle(about.title);
    auto* picture = new QLabel(&box);
    picture->setObjectName(about.pictureName.isEmpty() ? QStringLiteral("aboutPicture") : about.pictureName);
    picture->setPixmap(about.picture);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    if (!about.text.isEmpty()) {
        auto* text = new QLabel(about.text, &box);
        text->setObjectName(QStringLiteral("aboutText"));
        row->addSpacing(12);
        row->addWidget(text, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    box.exec();
}

}  // namespace qtcommon
