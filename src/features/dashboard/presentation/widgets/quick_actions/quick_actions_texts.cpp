/*
 * Holds the Arabic and English wording of the quick actions section in one table, whose keys must
 * stay equal to those of the ids in the matching header.
 */
#include "features/dashboard/presentation/widgets/quick_actions/quick_actions_texts.h"

namespace quorvi {

namespace {

const AppTextTable kQuickActionsTexts({
    {u"quickActionsTitle", u"إجراءات سريعة", u"Quick Actions"},
    {u"quickActionsQuickAttendance", u"تسجيل الحضور", u"Quick Attendance"},
    {u"quickActionsAddStudent", u"إضافة طالب", u"Add Student"},
    {u"quickActionsNewSession", u"حصة جديدة", u"New Session"},
    {u"quickActionsReports", u"التقارير", u"Reports"},
    {u"quickActionsParentReports", u"تقارير أولياء الأمور", u"Parent Reports"},
});

}  // namespace

}  // namespace quorvi
