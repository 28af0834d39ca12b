#pragma once

#include "core/utils/session_time_window.h"

#include <QDate>
#include <QRgb>
#include <QString>

namespace quorvi {

struct Session;

/// The label and colour of a private lesson's status chip.
struct PrivateSessionStatusResolution {
  QString english;
  QString arabic;
  QRgb colour = 0;

  [[nodiscard]] QString text(bool english) const { return english ? this->english : arabic; }
  friend bool operator==(const PrivateSessionStatusResolution&, const PrivateSessionStatusResolution&) = default;
};

/// The chip's rule: cancelled and postponed first, then a lesson in
/// progress (even when attendance is already taken), then the attendance,
/// then the live status. A "late" lesson has no label of its own.
[[nodiscard]] PrivateSessionStatusResolution resolvePrivateSessionStatus(const Session& lesson,
                                                                         SessionLiveStatus liveStatus);

/// Month steps of the private month navigator; both give the first day of
/// the month and roll over years.
struct PeriodMonthSteps {
  PeriodMonthSteps() = delete;
  [[nodiscard]] static QDate previous(QDate month);
  [[nodiscard]] static QDate next(QDate month);
};

}  // namespace quorvi
