#pragma once
// The pixels of the one BMP reader (pictures/) as a Qt image: the maps of the picker and the
// pictures of the design program's pages.

#include <QImage>

struct CBmpImage;

namespace qtcommon {

// A null image for an empty picture.
QImage ImageFromBmp(const CBmpImage& bmp);

}  // namespace qtcommon
