#pragma once

// Offered for reuse by other features.

#include "features/billing/domain/lesson_billing_impact.h"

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

  using Preview = LessonChangePreview;

  /// The lesson dues' preview from the dependency container
  /// (LessonChangePreviewService); throws when it is not registered, which
  /// counts as no impact.
  [[nodiscard]] static LessonBillingImpact previewFromContainer(const QString& sessionId,
                                                                const std::optional<QString>& attendeeId,
                                                                bool deleteLesson,
                                                                const std::optional<QString>& newStatus);

  /// True at once when changing the lesson (or one attendee of it) to
  /// `newStatus` touches no due or when the preview fails (logged); false
  /// when `context` is gone and the change would touch money (nobody could
  /// have agreed to it); else the teacher's answer. `preview` empty: the
  /// container's.
  static QFuture<bool> confirm(QWidget* context, const QString& newStatus, const QString& sessionId,
                               const std::optional<QString>& attendeeId = std::nullopt, Preview preview = {});

  /// Several attendance changes of one group lesson (student id, new status)
  /// asked about at once with their impacts summed per currency. False when
  /// `context` is gone.
  static QFuture<bool> confirmAttendanceChanges(QWidget* context,
                                                const std::vector<std::pair<QString, QString>>& changes,
                                                const QString& sessionId, Preview preview = {});

  /// Whether an impact needs the teacher's answer.
  [[nodiscard]] static bool asksConfirmation(const LessonBillingImpact& impact);

  /// Impacts summed per currency, so amounts of two currencies are never
  /// added together; currencies in the order they first carry an amount or
  /// the monthly flag. Impacts that ask nothing are left out.
  struct Totals {
    std::vector<LessonBillingImpact> byCurrency;
    void add(const LessonBillingImpact& impact);
    [[nodiscard]] bool asksConfirmation() const { return !byCurrency.empty(); }
  };

  struct Message {
    QString title;
    QString message;
  };
  [[nodiscard]] static Message messageFor(const LessonBillingImpact& impact, const AppLocalizations& l10n,
                                          const std::function<QString(qint64)>& money);
  /// The same rows over every currency at once: the row is picked from what
  /// any currency carries, and each amount names every currency that has
  /// one ("150 EGP + 20 $"). `money` writes an amount of a currency.
  [[nodiscard]] static Message messageFor(const Totals& totals, const AppLocalizations& l10n,
                                          const std::function<QString(qint64, const QString&)>& money);

private:
  static QFuture<bool> ask(QWidget* context, const Totals& totals);
};

}  // namespace quorvi
