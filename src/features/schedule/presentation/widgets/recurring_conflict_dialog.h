#pragma once

// Offered for reuse by other features.

#include "core/widgets/dialogs/app_dialog.h"
#include "features/schedule/domain/entities/recurring_conflict_check_result.h"

#include <QFuture>
#include <QString>

namespace quorvi {

class AppButton;
class AppLocalizations;
class StyledText;

/// One conflict of the dialog's list: what is hit, then its weekday, date
/// and time span in the language's digits.
class ConflictOccurrence final : public QWidget {
  Q_OBJECT
public:
  ConflictOccurrence(const SessionConflict& conflict, const AppLocalizations& texts, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] StyledText* timeText() const { return time_; }

  /// "Existing session" unless a named group or private lesson is hit.
  [[nodiscard]] static QString titleOf(const SessionConflict& conflict, const AppLocalizations& texts);
  /// "<weekday, month day>، <start> – <end>".
  [[nodiscard]] static QString timeLineOf(const SessionConflict& conflict, const AppLocalizations& texts);

private:
  StyledText* title_ = nullptr;
  StyledText* time_ = nullptr;
};

/// The one confirmation before recurring lessons are created over existing
/// lessons or schedules: the counts, every conflict in the check's order,
/// and Cancel or "Create All Anyway". Reads and writes nothing. Every place
/// that creates recurring lessons shows this dialog, never a copy of it.
class RecurringConflictDialog final : public AppDialog {
  Q_OBJECT
public:
  RecurringConflictDialog(const RecurringConflictCheckResult& result, const AppLocalizations& texts,
                          QWidget* parent = nullptr);

  /// Opens the dialog over `context`'s window; a tap outside does not close
  /// it. True only for "Create All Anyway"; Cancel, Escape or any other
  /// close gives false. Completes exactly once.
  static QFuture<bool> show(QWidget* context, const RecurringConflictCheckResult& result);

  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] AppButton* createAnywayButton() const { return create_; }
  [[nodiscard]] StyledText* summaryText() const { return summary_; }
  [[nodiscard]] QList<ConflictOccurrence*> occurrences() const;

  /// The counts keep Western digits in both languages.
  [[nodiscard]] static QString summaryOf(const RecurringConflictCheckResult& result, const AppLocalizations& texts);

private:
  AppButton* cancel_ = nullptr;
  AppButton* create_ = nullptr;
  StyledText* summary_ = nullptr;
};

}  // namespace quorvi
