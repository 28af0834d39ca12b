#pragma once

#include "core/widgets/dialogs/app_dialog.h"
#include "features/schedule/domain/entities/session_conflict.h"
#include "features/sessions/domain/session.h"

#include <QFuture>
#include <QString>

#include <vector>

namespace quorvi {

class AppButton;
class AppLocalizations;
class ConflictOccurrence;
class StyledText;

/// The question before one lesson is written over lessons already planned:
/// every colliding lesson with its time, the new lesson's time, then Cancel
/// or "Add Anyway". It decides nothing; it only answers.
class SessionConflictDialog final : public AppDialog {
  Q_OBJECT
public:
  SessionConflictDialog(const std::vector<SessionConflict>& conflicts, const Session& session,
                        const AppLocalizations& texts, QWidget* parent = nullptr);

  /// Opens the dialog over `context`'s window; a tap outside does not close
  /// it. True only for "Add Anyway"; Cancel, Escape or any other close
  /// gives false. Completes exactly once.
  static QFuture<bool> show(QWidget* context, const std::vector<SessionConflict>& conflicts, const Session& session);

  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] AppButton* addAnywayButton() const { return addAnyway_; }
  [[nodiscard]] StyledText* summaryText() const { return summary_; }
  [[nodiscard]] StyledText* newSessionRangeText() const { return range_; }
  [[nodiscard]] QList<ConflictOccurrence*> rows() const;

  [[nodiscard]] static QString titleOf(size_t conflictCount, const AppLocalizations& texts);
  /// The count keeps Western digits in both languages.
  [[nodiscard]] static QString summaryOf(size_t conflictCount, const AppLocalizations& texts);
  /// The new lesson's day and times; no duration counts as 60 minutes.
  [[nodiscard]] static QString newSessionRangeOf(const Session& session, const AppLocalizations& texts);

private:
  AppButton* cancel_ = nullptr;
  AppButton* addAnyway_ = nullptr;
  StyledText* summary_ = nullptr;
  StyledText* range_ = nullptr;
};

}  // namespace quorvi
