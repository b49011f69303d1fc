#pragma once
// The program's own pictures, drawn as SVG in ui/resources and rendered at the size they are shown.

#include <QIcon>
#include <QPixmap>

namespace halvo_ui {

inline constexpr int kToolButtonWidth = 27;
inline constexpr int kToolButtonHeight = 28;

// Icon 128, the program.
QIcon ProgramIcon();
// Icon 129, a project window.
QIcon DocumentIcon();
// The tool bar image of a command id; a null icon for an id without one.
QIcon CommandIcon(int id);
// Bitmap 115: the splash and About picture (480 x 300) with the version drawn on it. Null when the
// picture cannot be rendered.
QPixmap SplashPicture();

}  // namespace halvo_ui
