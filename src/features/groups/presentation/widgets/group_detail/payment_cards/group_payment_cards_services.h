#pragma once

#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace quorvi {

class GroupAdditionalDuesCubit;
class StudentsCubit;
struct StudentGroup;

/// The payments section's additional dues slot over a holder made for the
/// group (the container's factory when `make` is empty).
[[nodiscard]] std::unique_ptr<GroupAdditionalDuesSlot> makeGroupAdditionalDuesSlot(
    const QString& groupId, std::function<std::unique_ptr<GroupAdditionalDuesCubit>(const QString&)> make = {});

/// A billing progress card for a cycle group, its names from `students`.
[[nodiscard]] QWidget* makeGroupBillingProgressCard(const StudentGroup& group, StudentsCubit* students,
                                                    QWidget* parent);

}  // namespace quorvi
