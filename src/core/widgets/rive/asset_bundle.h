#pragma once

#include <QByteArray>
#include <QString>

#include <expected>

namespace quorvi {

/// Reads files of the application's asset bundle by their bundle path
/// ("assets/rive/button.riv"). The bundle is the folder named by
/// $QUORVI_ASSET_DIR, else the folder that holds the bundled fonts' folder.
class AssetBundle final {
public:
  AssetBundle() = delete;

  /// The file of a bundle path; empty when the bundle folder is unknown.
  [[nodiscard]] static QString filePath(const QString& bundlePath);
  /// The bytes, or the reason they could not be read.
  [[nodiscard]] static std::expected<QByteArray, QString> read(const QString& bundlePath);
};

}  // namespace quorvi
