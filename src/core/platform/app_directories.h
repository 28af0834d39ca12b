#pragma once

#include <QString>

namespace quorvi {

/// The folders of the application. The application documents folder holds
/// what the app keeps for itself (the account databases, image stores): on
/// the desktop it is the app's own data folder, out of the user's way. What
/// the user takes away (exports, backups) goes to the exports folder,
/// Documents/Quorvi. Tests (and tools) point each folder elsewhere with an
/// override.
class AppDirectories {
public:
  AppDirectories() = delete;

  /// The application documents folder, created when missing. Throws
  /// std::runtime_error when the platform gives none or it cannot be made.
  [[nodiscard]] static QString documentsPath();
  /// The folder of exports and backups (Documents/Quorvi), created when
  /// missing. Under a documents override without an exports override it is
  /// the overridden documents folder. Throws like documentsPath().
  [[nodiscard]] static QString exportsPath();
  /// The folder where earlier versions kept the account databases (the
  /// user's Documents); empty when there is none to look in (a documents
  /// override without a legacy override). Creates nothing.
  [[nodiscard]] static QString legacyDocumentsPath();
  /// The folder for temporary files.
  [[nodiscard]] static QString temporaryPath();

  /// Replaces the documents folder for the process; empty restores the platform's.
  static void setDocumentsPathOverride(const QString& path);
  /// Replaces the exports folder for the process; empty restores the default.
  static void setExportsPathOverride(const QString& path);
  /// Replaces the legacy folder for the process; empty restores the default.
  static void setLegacyDocumentsPathOverride(const QString& path);
};

/// Points the documents folder at `path` for as long as it lives.
class ScopedDocumentsPath {
public:
  explicit ScopedDocumentsPath(const QString& path) { AppDirectories::setDocumentsPathOverride(path); }
  ~ScopedDocumentsPath() { AppDirectories::setDocumentsPathOverride({}); }
  ScopedDocumentsPath(const ScopedDocumentsPath&) = delete;
  ScopedDocumentsPath& operator=(const ScopedDocumentsPath&) = delete;
};

}  // namespace quorvi
