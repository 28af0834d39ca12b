#pragma once

#include "features/sessions/domain/session.h"

#include <QDateTime>

namespace quorvi {

/// When a past lesson whose outcome nobody set counts as unrecorded: from
/// 15 minutes after its end, for 72 hours, both bounds included. The
/// dashboard, the unrecorded-lesson reminder and its routing share it.
class UnrecordedSessionPolicy final {
public:
  static constexpr qint64 kGraceSeconds = 900;
  static constexpr qint64 kNotificationWindowSeconds = 259200;
  static constexpr qint64 kExtraLookBackSeconds = 86400;

  /// The lesson's end (60 minutes without a positive duration) plus the grace.
  [[nodiscard]] static QDateTime eligibleAt(const Session& session);
  [[nodiscard]] static bool shouldNotify(const Session& session, const QDateTime& now);
  /// The earliest start a candidate lesson may have at `now`: lessons that
  /// last longer than a day aside, none that started earlier qualifies.
  [[nodiscard]] static QDateTime candidateWindowStart(const QDateTime& now);
};

}  // namespace quorvi
