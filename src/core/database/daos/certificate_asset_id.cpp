#include "core/database/daos/certificate_asset_id.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace quorvi {

bool isCertificateAssetId(const QString& id) {
  // ASCII classes on purpose: the digest is written in lower-case hex only.
  static const QRegularExpression pattern(u"\\A[0-9a-f]{64}\\.(?:png|jpg|jpeg)\\z"_s);
  return pattern.match(id).hasMatch();
}

std::optional<QString> certificateAssetPath(const QString& assetFolder, const QString& id) {
  if (assetFolder.isEmpty() || !isCertificateAssetId(id)) return std::nullopt;
  const QDir folder(assetFolder);
  const QString folderPath = QDir::cleanPath(folder.absolutePath());
  const QString path = QDir::cleanPath(folder.absoluteFilePath(id));
  if (QFileInfo(path).absolutePath() != folderPath) return std::nullopt;

  // An existing file may be a link: its real place must be in the real folder.
  const QFileInfo file(path);
  if (file.exists() || file.isSymLink()) {
    const QString realFolder = QFileInfo(folderPath).canonicalFilePath();
    const QString realFile = file.canonicalFilePath();
    if (realFolder.isEmpty() || realFile.isEmpty() || QFileInfo(realFile).absolutePath() != realFolder) {
      return std::nullopt;
    }
  }
  return path;
}

}  // namespace quorvi
