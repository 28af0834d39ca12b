/*
 * Maps each billing progress filter to its fixed Arabic or English label, with both languages side
 * by side in one switch so that a new filter gets its two texts together.
 */
#include "features/finance/domain/entities/session_cycle_group_filter.h"

namespace quorvi {

QString sessionCycleGroupFilterLabel(SessionCycleGroupFilter filter, bool arabic) {
  switch (filter) {
    case SessionCycleGroupFilter::all:
      return arabic ? QStringLiteral("الكل") : QStringLiteral("All");
    case SessionCycleGroupFilter::dueNow:
      return arabic ? QStringLiteral("مستحق الآن") : QStringLiteral("Due now");
    case SessionCycleGroupFilter::overdue:
      return arabic ? QStringLiteral("متأخر") : QStringLiteral("Overdue");
    case SessionCycleGroupFilter::partial:
      return arabic ? QStringLiteral("مدفوع جزئيًا") : QStringLiteral("Partially paid");
    case SessionCycleGroupFilter::closeToDue:
      return arabic ? QStringLiteral("قريب من الدفع") : QStringLiteral("Close to due");
  }
  // A value outside the enumerators gets a null string, which shows as empty text.
  return QString();
}

}  // namespace quorvi
