#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn rather than shipped as files.
namespace AppIcon {
QIcon Icon();
QPixmap SplashPicture(const QSize &size);
} // namespace AppIcon
