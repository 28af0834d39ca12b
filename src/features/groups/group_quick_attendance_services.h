#pragma once

#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_bottom_sheet.h"

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class GroupQuickAttendanceWriter;

/// The quick sheet's services over `writer`, with the dues confirmation;
/// the earlier-status lookup answers at once.
[[nodiscard]] GroupQuickAttendanceSheetServices groupQuickAttendanceServicesOver(
    std::shared_ptr<GroupQuickAttendanceWriter> writer);

/// The same over a writer on the account scope's database and services;
/// `scan` opens the students scanner.
[[nodiscard]] GroupQuickAttendanceSheetServices groupQuickAttendanceServicesFromContainer(
    std::function<void(std::function<void(std::optional<QString>)>)> scan);

}  // namespace quorvi
