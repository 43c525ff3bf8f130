#include "windows/app_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QSize>
#include <algorithm>
#include <vector>

// Makes the icon files compiled into the static windows library known to Qt's resource system.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitIconResource() {
  Q_INIT_RESOURCE(app_icon);
}

QIcon TessalineIcon() {
  InitIconResource();
  // Each file is named after its size: 16.png is 16 x 16. They are added from the smallest up.
  std::vector<int> sizes;
  for (const QFileInfo& file : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files)) {
    sizes.push_back(file.completeBaseName().toInt());
  }
  std::sort(sizes.begin(), sizes.end());
  QIcon icon;
  for (const int size : sizes) {
    icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}
