#pragma once

#include "features/finance/domain/entities/student_payment_history.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;

namespace payment_history {

inline constexpr QRgb kNormalColour = 0xFF1C9A66;
inline constexpr QRgb kDeletedColour = 0xFF7D889D;
inline constexpr QRgb kCancelledColour = 0xFFD33A3A;
inline constexpr QRgb kPartialColour = 0xFFE08E0B;
inline constexpr QRgb kCreditColour = 0xFF3B82F0;

/// The label of a stored method as the payment history reads it: "cash"
/// exactly, then words the method contains, then the text as stored
/// (trimmed); blank or none reads "Recorded payment".
[[nodiscard]] QString paymentMethodLabel(const AppLocalizations& l10n, const std::optional<QString>& method);

/// The date, "،" in Arabic or "," otherwise, a space and the time of day.
[[nodiscard]] QString paymentHistoryWhen(QStringView languageCode, const QDateTime& time);

/// The text of one allocation: its due in words, with the group's name when
/// the map knows it.
[[nodiscard]] QString allocationLabel(const StudentPaymentAllocationEntry& allocation,
                                      const QHash<QString, QString>& groupNames, const AppLocalizations& l10n);

/// Its due exists and holds some money but not all of it.
[[nodiscard]] bool isPartialAllocation(const StudentPaymentAllocationEntry& allocation);
/// The allocations that still hold money, in the entry's order.
[[nodiscard]] std::vector<const StudentPaymentAllocationEntry*> effectiveAllocations(
    const StudentPaymentHistoryEntry& entry);

/// The green of a normal payment or the grey of a deleted one.
[[nodiscard]] QColor statusColour(const StudentPaymentHistoryEntry& entry);

/// One indented line under a card.
struct CardLine {
  QString label;
  qint64 amount = 0;
  friend bool operator==(const CardLine&, const CardLine&) = default;
};

/// What a payment's card says.
struct CardTexts {
  QString title;
  /// Empty without a badge.
  QString badge;
  QColor badgeColour;
  /// One line per effective allocation, shown with two or more or with credit.
  std::vector<CardLine> lines;
  /// The credit line's label when the payment holds credit, else empty.
  QString creditLabel;
};
[[nodiscard]] CardTexts cardTexts(const StudentPaymentHistoryEntry& entry, const QHash<QString, QString>& groupNames,
                                  const AppLocalizations& l10n);

[[nodiscard]] QString unallocatedCreditText(const AppLocalizations& l10n);
[[nodiscard]] QString legacyText(const AppLocalizations& l10n);

}  // namespace payment_history
}  // namespace quorvi
