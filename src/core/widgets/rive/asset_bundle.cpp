/*
 * Bundle paths are mapped into one root folder, and read() reports an unresolved path and a file
 * that will not open with the same message.
 */
#include "core/widgets/rive/asset_bundle.h"

#include "core/theme/app_fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvi {

QString AssetBundle::filePath(const QString& bundlePath) {
  QString root = qEnvironmentVariable("QUORVI_ASSET_DIR");
  if (root.isEmpty()) {
    const QString fonts = AppFonts::fontDirectory();
    if (fonts.isEmpty()) return {};
    // One level above the fonts folder: fonts in "/app/assets/fonts" give the root "/app/assets".
    // The root thus stands for "assets/" itself, so that prefix is cut from the bundle path below.
    root = QFileInfo(fonts).absolutePath();
  }
  QString relative = bundlePath;
  if (relative.startsWith(QLatin1String("assets/"))) relative = relative.mid(7);
  // Bundle paths are fixed names of the application; keep them inside the bundle.
  const QString path = QDir::cleanPath(QDir(root).filePath(relative));
  // The added slash keeps a sibling such as "/app/assets2" from matching.
  if (!path.startsWith(QDir::cleanPath(root) + u'/')) return {};
  return path;
}

std::expected<QByteArray, QString> AssetBundle::read(const QString& bundlePath) {
  const QString path = filePath(bundlePath);
  if (path.isEmpty()) return std::unexpected(QStringLiteral("Unable to load asset: \"%1\".").arg(bundlePath));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::unexpected(QStringLiteral("Unable to load asset: \"%1\".").arg(bundlePath));
  }
  return file.readAll();
}

}  // namespace quorvi
