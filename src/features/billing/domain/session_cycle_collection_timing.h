#pragma once

#include <QString>

namespace quorvi {

/// When a session cycle's amount falls due: before the cycle starts (a
/// prepaid package) or after its lessons are done (a postpaid cycle).
/// Stored by value name.
enum class SessionCycleCollectionTiming { before, after };

namespace session_cycle_collection_timing {

/// "before" for `before`, "after" for `after`.
[[nodiscard]] inline QString name(SessionCycleCollectionTiming timing) {
  return timing == SessionCycleCollectionTiming::before ? QStringLiteral("before") : QStringLiteral("after");
}

/// `before` for "before"; anything else, an empty text included, is `after`.
[[nodiscard]] inline SessionCycleCollectionTiming fromStorage(const QString& text) {
  return text == u"before" ? SessionCycleCollectionTiming::before : SessionCycleCollectionTiming::after;
}

}  // namespace session_cycle_collection_timing
}  // namespace quorvi
