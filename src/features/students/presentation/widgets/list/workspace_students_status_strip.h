#pragma once

#include "core/access/workspace_context.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace quorvi {

class WorkspaceSessionService;

/// True only for an active-context assistant who may view students and may
/// neither create, edit nor delete them.
[[nodiscard]] bool isReadOnlyStudentsAssistant(const std::optional<WorkspaceContext>& context);

/// The notices above the students toolbar: the read-only pill for a
/// view-only assistant, the syncing pill while students rows wait in the
/// outbox and the failure pill while pulled students could not be applied
/// here. Takes no room when none applies.
class WorkspaceStudentsStatusStrip final : public QWidget {
  Q_OBJECT
public:
  /// `session` may be null (no workspace known).
  explicit WorkspaceStudentsStatusStrip(const WorkspaceSessionService* session, QWidget* parent = nullptr);

  [[nodiscard]] int pendingCount() const { return pending_; }
  /// Null while not shown.
  [[nodiscard]] QWidget* readOnlyPill() const;
  [[nodiscard]] QWidget* syncingPill() const;
  [[nodiscard]] QString syncingText() const;
  [[nodiscard]] QWidget* pullFailedPill() const;
  [[nodiscard]] QString pullFailedText() const;

public Q_SLOTS:
  /// The outbox rows of the students table after the last sync run; a slot,
  /// as the list screen connects the sync engine's signal to it by name.
  void setPendingCount(int count);
  /// The pulled students rows this device could not apply; the pill's
  /// tooltip carries `error`.
  void setPullFailedCount(int count);
  void setPullError(const QString& error);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  const WorkspaceSessionService* session_;
  int pending_ = 0;
  int pullFailed_ = 0;
  QString pullError_;
  QWidget* readOnly_ = nullptr;
  QWidget* syncing_ = nullptr;
  QLabel* readOnlyText_ = nullptr;
  QLabel* syncingText_ = nullptr;
  QWidget* failed_ = nullptr;
  QLabel* failedText_ = nullptr;
};

}  // namespace quorvi
