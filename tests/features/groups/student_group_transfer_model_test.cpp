/*
 * Checks the stored text of the financial mode in both directions, and that the history cubit
 * shows what the repository returns after a real transfer in the fixture's account.
 */
#include "features/groups/domain/entities/student_group_transfer.h"
#include "features/groups/presentation/bloc/student_group_transfer_history_cubit.h"

#include "student_group_transfer_fixture.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;
using Mode = StudentGroupTransferFinancialMode;

TEST(StudentGroupTransferFinancialModeTest, StoresItsTextAndReadsAnythingElseAsTheNextPeriod) {
  EXPECT_EQ(studentGroupTransferModeToStorage(Mode::moveCurrentPeriod), u"move_current_period"_s);
  EXPECT_EQ(studentGroupTransferModeToStorage(Mode::startNextPeriod), u"start_next_period"_s);
  // Matching is exact: upper case and a null string fall back to startNextPeriod instead of
  // failing.
  for (const auto& [stored, mode] : {std::pair{u"move_current_period"_s, Mode::moveCurrentPeriod},
                                     std::pair{u"start_next_period"_s, Mode::startNextPeriod},
                                     std::pair{u"MOVE_CURRENT_PERIOD"_s, Mode::startNextPeriod},
                                     std::pair{QString(), Mode::startNextPeriod}}) {
    EXPECT_EQ(studentGroupTransferModeFromStorage(stored), mode) << stored.toStdString();
  }
}

class StudentGroupTransferHistoryCubitTest : public StudentGroupTransferFixture {};

TEST_F(StudentGroupTransferHistoryCubitTest, ReadsTheHistoryThroughTheRepository) {
  // The transfer is made before the cubit loads, so there is one entry to find.
  const QString id = repository->transfer(request(Mode::startNextPeriod)).transferId;
  StudentGroupTransferHistoryCubit cubit(std::static_pointer_cast<StudentGroupTransferRepository>(repository));
  cubit.load(u"s1"_s);
  // get_if gives null when the cubit is in another state, so the assertion must precede the reads
  // through the pointer.
  const auto* loaded = std::get_if<StudentGroupTransferHistoryLoaded>(&cubit.state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->entries, repository->getTransfersForStudent(u"s1"_s));
  // Guards front(), which is undefined on an empty list.
  ASSERT_EQ(loaded->entries.size(), 1u);
  EXPECT_EQ(loaded->entries.front().id, id);
}

}  // namespace
}  // namespace quorvi::testing
