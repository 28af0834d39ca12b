#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quorvi {

enum class AppErrorKind { database, storageFull, databaseBusy, databaseCorrupt, network, unknown };

/// Decides whether a failure text is technical and, if so, of which kind.
class AppErrorClassifier {
public:
  /// The kind of the first rule that matches, or none for a text written for
  /// the user (shown unchanged).
  [[nodiscard]] static std::optional<AppErrorKind> classify(const QString& text);
};

/// The friendly title, explanation and steps shown for an error kind.
struct AppErrorCopy {
  QString title;
  QString message;
  QStringList steps;
  bool showSupport = false;

  friend bool operator==(const AppErrorCopy&, const AppErrorCopy&) = default;

  /// English texts when `languageCode` is "en", Arabic otherwise.
  [[nodiscard]] static AppErrorCopy of(QStringView languageCode, AppErrorKind kind);

  /// The steps of a page that shows no Retry button: those that tell the
  /// user to tap it are left out.
  [[nodiscard]] QStringList stepsWithoutRetry() const;
};

}  // namespace quorvi
