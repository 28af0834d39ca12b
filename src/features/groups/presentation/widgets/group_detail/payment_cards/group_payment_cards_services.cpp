/*
 * Connects the payments section to its concrete additional dues and billing widgets. The section
 * sees just the slot interface; the slot built here owns one additional dues holder, forwards load
 * and close to it, and lends it to the tabs it makes.
 */
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_payment_cards_services.h"

#include "core/di/service_locator.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_additional_dues_tab.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_billing_progress_card.h"

namespace quorvi {

namespace {

class GroupAdditionalDuesCubitSlot final : public GroupAdditionalDuesSlot {
public:
  explicit GroupAdditionalDuesCubitSlot(std::unique_ptr<GroupAdditionalDuesCubit> cubit) : cubit_(std::move(cubit)) {}
  // Closing here covers an owner that drops the slot without closing it. One that closes first, as
  // GroupDetailMonthPayments does, makes the holder's close run twice.
  ~GroupAdditionalDuesCubitSlot() override { close(); }
  void load() override { cubit_->load(); }
  void close() override { cubit_->close(); }
  QWidget* makeTab(const GroupAdditionalDuesTabInputs& inputs, QWidget* parent) override {
    // The tab borrows the holder through a raw pointer, so the slot must outlive the tabs it made.
    return new GroupAdditionalDuesTab({.groupId = inputs.groupId,
                                       .groupName = inputs.groupName,
                                       .students = inputs.students,
                                       .searchText = inputs.searchQuery,
                                       .showAll = inputs.showAllAdditionalDues},
                                      cubit_.get(), GroupAdditionalDuesTab::defaultActions(), parent);
  }

private:
  std::unique_ptr<GroupAdditionalDuesCubit> cubit_;
};

}  // namespace

std::unique_ptr<GroupAdditionalDuesSlot> makeGroupAdditionalDuesSlot(
    const QString& groupId, std::function<std::unique_ptr<GroupAdditionalDuesCubit>(const QString&)> make) {
  // A given factory replaces the container entirely, and the slot takes over whatever holder comes
  // back.
  auto cubit = make ? make(groupId) : sl().create<GroupAdditionalDuesCubit, QString, std::nullptr_t>(groupId, nullptr);
  return std::make_unique<GroupAdditionalDuesCubitSlot>(std::move(cubit));
}

QWidget* makeGroupBillingProgressCard(const StudentGroup& group, StudentsCubit* students, QWidget* parent) {
  return new GroupBillingProgressCard(group, students, GroupBillingProgressCard::containerDependencies(), parent);
}

}  // namespace quorvi
