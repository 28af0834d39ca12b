#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// What a lesson change would do to a student's dues: the unpaid part that
/// would stop being counted, the paid part that would become credit, and
/// whether the month's fee continues under the private monthly plan.
struct LessonBillingImpact {
  qint64 droppedAmount = 0;
  qint64 creditedAmount = 0;
  bool monthlyFeeContinues = false;
  QString currency = QStringLiteral("EGP");

  /// Amounts summed, flag or-ed; the currency of the side that carries an
  /// amount or the flag, the other side's first.
  [[nodiscard]] LessonBillingImpact operator+(const LessonBillingImpact& other) const;
  friend bool operator==(const LessonBillingImpact&, const LessonBillingImpact&) = default;
};

/// Previews a lesson change (one attendee's when given; deleting the lesson,
/// or a new status) without writing anything.
using LessonChangePreview = std::function<LessonBillingImpact(
    const QString& sessionId, const std::optional<QString>& attendeeId, bool deleteLesson,
    const std::optional<QString>& newStatus)>;

/// The lesson dues' preview as the container hands it to the screens.
struct LessonChangePreviewService {
  LessonChangePreview preview;
};

}  // namespace quorvi
