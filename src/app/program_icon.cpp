// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace marvek {

ProgramIcon::ProgramIcon(const QString& desktopEntry)
    : reading_(std::async(std::launch::async, [desktopEntry] {
          std::vector<QImage> sizes;
          for (const char* size : {"32x32", "64x64"}) {
              QImageReader reader(
                  QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), desktopEntry),
                  "png");
              reader.setAutoDetectImageFormat(false);
              sizes.push_back(reader.read());
          }
          return sizes;
      })) {}

void ProgramIcon::setForWindows() {
    if (!reading_.valid())
        return;
    QIcon icon;
    for (const QImage& image : reading_.get())
        icon.addPixmap(QPixmap::fromImage(image));
    QApplication::setWindowIcon(icon);
}

}  // namespace marvek
