/*
 * An exact, case-sensitive match against a fixed list; any other text, "late" included, is
 * refused.
 */
#include "core/policies/attendance_write_policy.h"

namespace quorvi {

bool AttendanceWritePolicy::canWriteForSessionStatus(QStringView status) {
  return status == u"scheduled" || status == u"attended" || status == u"absent" ||
         status == u"excused";
}

}  // namespace quorvi
