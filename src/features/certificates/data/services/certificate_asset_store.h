#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace quorvi {

enum class CertificateAssetFormat { png, jpeg };
enum class CertificateAssetError { missing, empty, unsupportedFormat, tooLarge };

[[nodiscard]] QString certificateAssetErrorName(CertificateAssetError error);

/// An image the store refused, and the file it came from.
class CertificateAssetException : public std::exception {
public:
  CertificateAssetException(CertificateAssetError error, std::optional<QString> sourcePath);
  [[nodiscard]] CertificateAssetError error() const { return error_; }
  [[nodiscard]] const std::optional<QString>& sourcePath() const { return sourcePath_; }
  /// "CertificateAssetException(tooLarge, /path)".
  [[nodiscard]] QString toString() const;
  [[nodiscard]] const char* what() const noexcept override { return text_.constData(); }

private:
  CertificateAssetError error_;
  std::optional<QString> sourcePath_;
  QByteArray text_;
};

/// The logo and signature images as content-addressed files in
/// "certificate_assets" under the documents folder: one file per distinct
/// bytes, named by their SHA-256 and format.
class CertificateAssetStore {
public:
  static constexpr qint64 kMinBytes = 32;
  static constexpr qint64 kMaxBytes = 8'388'608;

  /// `documentsFolder` gives the documents folder; the platform's by default.
  explicit CertificateAssetStore(std::function<QString()> documentsFolder = {});

  /// The asset folder, created when missing.
  [[nodiscard]] QString resolveDirectory() const;
  /// The file of an id this store makes; none for anything else.
  [[nodiscard]] std::optional<QString> fileFor(const QString& assetId) const;
  /// The bytes, or none (no id, no such file, or a file that cannot be read).
  [[nodiscard]] std::optional<QByteArray> readBytes(const std::optional<QString>& assetId) const;
  /// Imports the file at `path`; the asset id. Throws CertificateAssetException.
  [[nodiscard]] QString importFile(const QString& path) const;
  [[nodiscard]] QString importBytes(const QByteArray& bytes, const std::optional<QString>& sourcePath = {}) const;
  [[nodiscard]] static QString assetIdFor(const QByteArray& bytes, CertificateAssetFormat format);
  [[nodiscard]] static std::optional<CertificateAssetFormat> detectFormat(const QByteArray& bytes);
  /// Deletes the plain files of the folder that `referenced` does not name;
  /// how many it deleted.
  [[nodiscard]] int pruneUnreferenced(const QSet<QString>& referenced) const;

private:
  std::function<QString()> documentsFolder_;
};

}  // namespace quorvi
