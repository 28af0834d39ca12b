#pragma once

#include "features/billing/data/lesson_due_reconciler.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace quorvi {

class AppLocalizations;

/// Asks the teacher before a lesson change that would touch money: it
/// previews the change's effect on the dues and, only when an amount of 1 or
/// more (or a continuing monthly fee) is involved, shows what will happen to
/// it. A preview that fails never blocks the change.
class LessonBillingImpactConfirmation final {
public:
  LessonBillingImpactConfirmation() = delete;

  using Preview = LessonDueReconciler::PreviewLessonChange;

  /// The lesson dues' preview from the dependency container; throws when
  /// it is not registered (which counts as no impact).
  [[nodiscard]] static LessonBillingImpact previewFromContainer(const QString& sessionId,
                                                                const std::optional<QString>& attendeeId,
                                                                bool deleteLesson,
                                                                const std::optional<QString>& newStatus);

  /// True at once when changing the lesson (or one attendee of it) to
  /// `newStatus` touches no due, when the preview fails, or when `context`
  /// is gone; else the teacher's answer. `preview` empty: the container's.
  static QFuture<bool> confirm(QWidget* context, const QString& newStatus, const QString& sessionId,
                               const std::optional<QString>& attendeeId = std::nullopt, Preview preview = {});

  /// Several attendance changes of one group lesson (student id, new status)
  /// asked about at once with their summed impact. False when `context` is
  /// gone.
  static QFuture<bool> confirmAttendanceChanges(QWidget* context,
                                                const std::vector<std::pair<QString, QString>>& changes,
                                                const QString& sessionId, Preview preview = {});

  /// Whether an impact needs the teacher's answer.
  [[nodiscard]] static bool asksConfirmation(const LessonBillingImpact& impact);

  struct Message {
    QString title;
    QString message;
  };
  [[nodiscard]] static Message messageFor(const LessonBillingImpact& impact, const AppLocalizations& l10n,
                                          const std::function<QString(qint64)>& money);

private:
  static QFuture<bool> ask(QWidget* context, const LessonBillingImpact& impact);
};

}  // namespace quorvi
