#pragma once

#include <QString>

#include <array>

namespace quorvi {

/// The filters of a group's billing progress list.
enum class SessionCycleGroupFilter { all, dueNow, overdue, partial, closeToDue };

/// Every filter in the order the list offers them.
inline constexpr std::array<SessionCycleGroupFilter, 5> kSessionCycleGroupFilters{
    SessionCycleGroupFilter::all, SessionCycleGroupFilter::dueNow, SessionCycleGroupFilter::overdue,
    SessionCycleGroupFilter::partial, SessionCycleGroupFilter::closeToDue};

/// The filter's label in Arabic or English.
[[nodiscard]] QString sessionCycleGroupFilterLabel(SessionCycleGroupFilter filter, bool arabic);

}  // namespace quorvi
