#pragma once

#include "core/database/user_database_health.h"
#include "core/error/app_error_kind.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class AppErrorState;

/// Shown when the account's database cannot be opened: the error explained,
/// no way back, and a retry that reopens the database and goes home once it
/// answers.
class DatabaseRecoveryScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// Closes and reopens the account scope and probes its database.
    std::function<UserDatabaseReopenOutcome()> reopen;
    /// Replaces the page stack with a location.
    std::function<void(const QString& location)> go;

    [[nodiscard]] static Dependencies defaults(std::function<void(const QString& location)> go);
  };

  DatabaseRecoveryScreen(const QString& failure, Dependencies deps, QWidget* parent = nullptr);

  /// Reopens the database; home when it answers, else the new failure.
  void retry();
  /// A request to leave the page: refused.
  [[nodiscard]] bool requestBack() const { return false; }

  [[nodiscard]] const QString& shownError() const { return error_; }
  [[nodiscard]] bool isRetrying() const { return retrying_; }
  [[nodiscard]] AppErrorState* errorState() const { return state_; }

  /// The kind the page shows for a failure text: the classified one, with
  /// none and unknown read as a database failure.
  [[nodiscard]] static AppErrorKind kindFor(const QString& failure);
  /// What a failed retry shows: the new text, and when its first line
  /// differs from the opening text's, the marker and the opening text.
  [[nodiscard]] static QString afterFailedRetry(const QString& opening, const QString& latest);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  QString opening_;
  QString error_;
  bool retrying_ = false;
  Dependencies deps_;
  QVBoxLayout* root_ = nullptr;
  AppErrorState* state_ = nullptr;
};

}  // namespace quorvi
