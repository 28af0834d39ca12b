#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// What a lesson change would do to a student's dues: the unpaid part that
/// would stop being counted, the paid part that would become credit, and
/// whether the month's fee continues under the private monthly plan.
struct LessonBillingImpact {
  qint64 droppedAmount = 0;
  qint64 creditedAmount = 0;
  bool monthlyFeeContinues = false;
  QString currency = QStringLiteral("EGP");
  /// The same change in further currencies, one flat entry each: amounts of
  /// different currencies are never added together.
  std::vector<LessonBillingImpact> otherCurrencies;

  /// Whether this currency's entry moves money or carries the flag.
  [[nodiscard]] bool carriesSomething() const {
    return droppedAmount > 0 || creditedAmount > 0 || monthlyFeeContinues;
  }
  /// One entry per currency that carries something, this one's first; a
  /// flat entry (no further currencies) each.
  [[nodiscard]] std::vector<LessonBillingImpact> byCurrency() const;

  /// Per currency: amounts summed, flag or-ed. The head is the first
  /// currency that carries something (this side's first); an empty sum
  /// keeps this side's currency.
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
