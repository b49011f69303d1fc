#pragma once
// The program's own pictures, drawn as SVG in ui/resources and rendered at the size they are shown.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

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

// Frame of the pictures on the collector and air handler pages.
inline constexpr QSize kSpecPictureSize{160, 110};

// Configuration picture `base` ("VTRCD"...) of the program's "Pictures" folder, an SVG file, with
// its placeholders recoloured by the types and fitted into `size` keeping its aspect ratio. Null
// when the file is missing or unreadable.
QPixmap ConfigurationPicture(const QString& base, int collectorType, int canopyType, QSize size);
// Damper bitmap `fileName` of the program's "Pictures/Damper" folder, read by the BMP reader and
// fitted into `size`; null when it cannot be read.
QPixmap DamperPicture(const QString& fileName, QSize size);
// Building picture `fileName` of the program's "Pictures/Buildings" folder, read by the BMP reader
// under the building rule and fitted into `size`; the built-in picture of `applicationType` (1..3)
// when the file is missing or refused (a user may replace these files; a bad one is no error).
QPixmap BuildingPicture(const QString& fileName, int applicationType, QSize size);
// The fixed pictures of the air handler page: 338 the fan, 337 the ducting.
QPixmap FixedPicture(int id, QSize size);

}  // namespace halvo_ui
