#pragma once

// Offered for reuse by other features.

#include <QString>
#include <QStringView>
#include <QTime>

namespace quorvi {

/// A weekly slot's wall-clock time in the language's clock (12- or 24-hour
/// as the language has it), with its digits: the hour and minute themselves,
/// never a moment of some day, so a day whose clock skips that time still
/// reads it.
[[nodiscard]] QString slotTimeText(QStringView languageCode, QTime time);

/// A stored start time ("HH:mm", or "H:mm:ss" from older writers) as
/// `slotTimeText` writes it; a text that is not hours and minutes comes back
/// as stored.
[[nodiscard]] QString slotStartTimeText(QStringView languageCode, const QString& startTime);

/// Whether the language writes times on a 24-hour clock.
[[nodiscard]] bool slotClockIs24Hour(QStringView languageCode);

}  // namespace quorvi
