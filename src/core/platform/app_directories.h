#pragma once

#include <QString>

namespace quorvi {

/// The documents and temporary folders of the application. Tests (and
/// tools) point the documents folder elsewhere with an override.
class AppDirectories {
public:
  AppDirectories() = delete;

  /// The application documents folder, created when missing. Throws
  /// std::runtime_error when the platform gives none or it cannot be made.
  [[nodiscard]] static QString documentsPath();
  /// The folder for temporary files.
  [[nodiscard]] static QString temporaryPath();

  /// Replaces the documents folder for the process; empty restores the platform's.
  static void setDocumentsPathOverride(const QString& path);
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
