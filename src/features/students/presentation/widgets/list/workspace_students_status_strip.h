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
/// view-only assistant and the syncing pill while students rows wait in the
/// outbox. Takes no room when neither applies.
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

public Q_SLOTS:
  /// The outbox rows of the students table after the last sync run; a slot,
  /// as the list screen connects the sync engine's signal to it by name.
  void setPendingCount(int count);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  const WorkspaceSessionService* session_;
  int pending_ = 0;
  QWidget* readOnly_ = nullptr;
  QWidget* syncing_ = nullptr;
  QLabel* readOnlyText_ = nullptr;
  QLabel* syncingText_ = nullptr;
};

}  // namespace quorvi
