#pragma once
// The About box every program of the system shows (dialog 100): its picture, a line of text beside
// it when the program has one, and "OK".

#include <QPixmap>
#include <QString>

class QWidget;

namespace qtcommon {

struct CAboutBox {
    QString title;        // "About Nimbra"
    QPixmap picture;      // shown at its own size
    QString pictureName;  // object name of the picture ("id115"); empty: "aboutPicture"
    QString text;         // beside the picture ("Nimbra Version 1.0"); empty: none
};

// Shows `about` modally over `parent` until the user closes it.
void ShowAbout(const CAboutBox& about, QWidget* parent);

}  // namespace qtcommon
