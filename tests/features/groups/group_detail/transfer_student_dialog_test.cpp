/*
 * Opens the real transfer dialog in a test window and works it as a user would: choose a group,
 * tap a mode, pick a date, press Confirm or Cancel. The cubit, date picker, clock and operation
 * ids are all passed in through the dialog's options, so a test controls each answer and can count
 * each request. Scripted previews answer by themselves, while held ones wait for the test and are
 * used where the look during loading matters. The future kept in answer tells when the dialog has
 * closed and whether the transfer was made.
 */
#include "features/groups/presentation/widgets/group_detail/transfer_student_dialog.h"

#include "core/widgets/buttons/app_button.h"
#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_details_section.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_financial_modes.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_financial_preview.h"

#include "group_detail_dialogs_test_support.h"
#include "transfer_test_fakes.h"

#include "scoped_local_zone.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// One request to pick a date. No picker appears; the test reads the bounds it was given and calls
// done to play the user's choice.
struct DatePickerCall {
  QDate initial;
  QDate first;
  QDate last;
  std::function<void(std::optional<QDate>)> done;
};

// The options handed to the dialog capture this fixture, so its members must stay alive for as
// long as the dialog uses them.
class TransferStudentDialogTest : public testing::GroupDetailDialogTest {
protected:
  void SetUp() override {
    GroupDetailDialogTest::SetUp();
    // Gives the group picker its entries. The first test replaces this cubit with one that never
    // loaded.
    groups->loadGroups();
  }

  // Shows the dialog for the first stored group as the source and returns it once events have
  // settled. With heldPreviews set, previews stay open until held.answer; otherwise the scripted
  // repository answers them.
  TransferStudentDialog* open(bool heldPreviews = false) {
    TransferStudentDialog::Options options;
    options.makeCubit = [this, heldPreviews] {
      return heldPreviews ? std::make_unique<StudentGroupTransferCubit>(held.dependencies())
                          : std::make_unique<StudentGroupTransferCubit>(repository);
    };
    options.pickDate = [this](QWidget*, const QDate& initial, const QDate& first, const QDate& last,
                              std::function<void(std::optional<QDate>)> done) {
      pickerCalls.push_back({initial, first, last, std::move(done)});
    };
    // Reads now when called, so a test that needs another day sets the member before opening.
    options.clock = [this] { return now; };
    // Ids run op-1, op-2 and so on, and the counter shows afterwards how many the dialog asked
    // for.
    options.newOperationId = [this] { return u"op-%1"_s.arg(++operationIds); };
    answer = showTransferStudentDialog(window, student, groupsEnv.repository->groups[0], groups, students, options);
    settle();
    return shownDialog<TransferStudentDialog>();
  }

  // Chooses a group as a user would, found by its id and not by its position in the list.
  void choose(TransferStudentDialog* dialog, const QString& groupId) {
    QComboBox* picker = dialog->detailsSection()->groupPicker();
    const int index = picker->findData(groupId);
    // findData gives -1 for a group that is not offered, such as the source group. The assertion
    // then leaves this helper only, not the calling test.
    ASSERT_GE(index, 0);
    picker->setCurrentIndex(index);
    // Setting the index in code does not emit activated, which QComboBox sends only for a user's
    // choice, so it is emitted by hand.
    Q_EMIT picker->activated(index);
    settle();
  }

  // Must stay above held, which is built from it: members are initialised in the order they are
  // declared.
  std::shared_ptr<testing::ScriptedTransferRepository> repository =
      std::make_shared<testing::ScriptedTransferRepository>();
  testing::HeldTransferPreviews held{repository};
  std::vector<DatePickerCall> pickerCalls;
  // The dialog's today, 14 March 2026, which is also the last day the picker may offer.
  QDateTime now{QDate(2026, 3, 14), QTime(10, 30)};
  int operationIds = 0;
  QFuture<bool> answer;
};

TEST_F(TransferStudentDialogTest, WithoutLoadedGroupsNothingCanBeChosenOrPreviewed) {
  groups = std::make_shared<GroupsCubit>(groupsEnv.dependencies());  // never loaded
  TransferStudentDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->detailsSection()->groupPicker()->count(), 0);
  EXPECT_TRUE(dialog->modesSection()->isHidden());
  EXPECT_FALSE(dialog->confirmButton()->isInteractive());
  // Gives a preview that should not have been asked for the time to show up before the check for
  // none.
  settle();
  EXPECT_TRUE(repository->previews.empty());
}

// Follows four held requests: 0 for g3, 1 for g2, 2 for the tap on the other mode, and 3 for g3
// again. The mode section shows while an answer is awaited, hides when the preview needs no
// choice, and the card's height follows.
TEST_F(TransferStudentDialogTest, TheModeSectionShowsUntilAPreviewSaysNoChoiceIsNeeded) {
  window->resize(560, 1400);  // room for the card at every height it takes
  TransferStudentDialog* dialog = open(true);
  ASSERT_NE(dialog, nullptr);
  // The source group is not a destination.
  QStringList names;
  for (int i = 0; i < dialog->detailsSection()->groupPicker()->count(); ++i) {
    names << dialog->detailsSection()->groupPicker()->itemText(i);
  }
  EXPECT_EQ(names, (QStringList{u"Physics B"_s, u"Revision"_s}));
  EXPECT_TRUE(dialog->modesSection()->isHidden());

  choose(dialog, u"g3"_s);
  EXPECT_FALSE(dialog->modesSection()->isHidden());  // before the preview answers
  EXPECT_TRUE(dialog->previewSection()->isLoadingShown());
  EXPECT_FALSE(dialog->confirmButton()->isInteractive());

  // A preview that needs no choice hides the modes and the financial card, yet Confirm becomes
  // usable because there is nothing left to decide.
  held.answer(0, testing::transferPreviewWith(0, false));
  settle();
  EXPECT_TRUE(dialog->modesSection()->isHidden());
  EXPECT_FALSE(dialog->previewSection()->isCardShown());
  EXPECT_TRUE(dialog->confirmButton()->isInteractive());
  // The height with both sections hidden, the base for the two comparisons below.
  const int shortCard = dialog->cardRect().height();

  choose(dialog, u"g2"_s);
  held.answer(1, testing::transferPreviewWith(300, true));
  settle();
  EXPECT_FALSE(dialog->modesSection()->isHidden());
  EXPECT_TRUE(dialog->previewSection()->isCardShown());
  ASSERT_EQ(held.requests.size(), 2u);
  EXPECT_EQ(held.requests[1].toGroupId, u"g2"_s);
  // Nobody has touched the modes yet, so this is the mode the dialog starts with.
  EXPECT_EQ(held.requests[1].financialMode, StudentGroupTransferFinancialMode::startNextPeriod);

  // A tap on the other card selects it and asks again with that mode.
  dialog->modesSection()->card(StudentGroupTransferFinancialMode::moveCurrentPeriod)->click();
  settle();
  ASSERT_EQ(held.requests.size(), 3u);
  EXPECT_EQ(held.requests[2].financialMode, StudentGroupTransferFinancialMode::moveCurrentPeriod);
  EXPECT_TRUE(dialog->modesSection()->card(StudentGroupTransferFinancialMode::moveCurrentPeriod)->isSelected());
  EXPECT_GT(dialog->cardRect().height(), shortCard);

  // The card follows its content back when the sections hide again.
  choose(dialog, u"g3"_s);
  // Request 2, from the mode tap, is never answered. Choosing g3 made request 3 the newest, and
  // only that one counts.
  held.answer(3, testing::transferPreviewWith(0, false));
  settle();
  EXPECT_EQ(dialog->cardRect().height(), shortCard);
}

TEST_F(TransferStudentDialogTest, TheCreditLineShowsOnlyACredit) {
  struct Case {
    qint64 credit;
    bool shown;
  };
  // Zero and one sit on either side of the limit: no credit hides the line, and the smallest
  // credit shows it.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{50, true}}) {
    SCOPED_TRACE(c.credit);
    TransferFinancialPreview preview = testing::transferPreviewWith(300);
    preview.allocatedPayment = 200;
    preview.creditAfterTransfer = c.credit;
    repository->onPreview = [preview](const StudentGroupTransferRequest&) { return preview; };
    TransferStudentDialog* dialog = open();
    choose(dialog, u"g2"_s);
    settle();
    TransferStudentFinancialPreview* section = dialog->previewSection();
    ASSERT_TRUE(section->isCardShown());
    EXPECT_FALSE(section->amountText(u"allocatedPayment"_s).isEmpty());
    // An empty amountText stands for a line that is not shown, so it must be non-empty exactly
    // when the case expects the line.
    EXPECT_EQ(!section->amountText(u"creditAfterTransfer"_s).isEmpty(), c.shown);
    EXPECT_FALSE(section->billingStartText().isEmpty());
    // Closes this round's dialog before the next one opens. Cancelling also has to answer false.
    dialog->cancelButton()->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_FALSE(answer.result());
  }
}

TEST_F(TransferStudentDialogTest, DatesRunFromTheEnrolmentOrTheYear2000UpToToday) {
  struct Case {
    bool enrolled;
    QDate first;
  };
  // The enrolled case must come first: the other one clears the fixture's enrolments, and nothing
  // puts them back.
  for (const Case c : {Case{true, QDate(2026, 2, 10)}, Case{false, QDate(2000, 1, 1)}}) {
    SCOPED_TRACE(c.enrolled);
    if (!c.enrolled) student.groupEnrollments.clear();
    // Drops the last round's call, so index 0 is the one made by this dialog.
    pickerCalls.clear();
    TransferStudentDialog* dialog = open();
    choose(dialog, u"g2"_s);
    dialog->detailsSection()->dateRow()->click();
    ASSERT_EQ(pickerCalls.size(), 1u);
    EXPECT_EQ(pickerCalls[0].first, c.first);
    EXPECT_EQ(pickerCalls[0].last, QDate(2026, 3, 14));
    EXPECT_EQ(pickerCalls[0].initial, QDate(2026, 3, 14));

    // The repository keeps its requests across both rounds, so the check is for one more than
    // before, not for a total.
    const size_t before = repository->previews.size();
    pickerCalls[0].done(QDate(2026, 3, 1));
    settle();
    EXPECT_EQ(dialog->transferDate().date(), QDate(2026, 3, 1));
    ASSERT_EQ(repository->previews.size(), before + 1);
    EXPECT_EQ(repository->previews.back().transferDate.date(), QDate(2026, 3, 1));
    dialog->cancelButton()->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  }
}

// In Cairo the clocks go from 23:59:59 on 23 April 2026 straight to 01:00:
// that day has no midnight, and its transfer starts at 01:00.
TEST_F(TransferStudentDialogTest, ADayWithoutAMidnightStartsAtItsFirstMoment) {
  // Set before any date is built, because a local QDateTime is turned into a moment by the zone in
  // force.
  testing::ScopedLocalZone cairo("Africa/Cairo");
  // A day after the one to be picked, so 24 April lies within the range that ends today.
  now = QDateTime(QDate(2026, 4, 25), QTime(10, 30));
  TransferStudentDialog* dialog = open();
  choose(dialog, u"g2"_s);
  dialog->detailsSection()->dateRow()->click();
  ASSERT_EQ(pickerCalls.size(), 1u);
  pickerCalls[0].done(QDate(2026, 4, 24));
  settle();
  const QDateTime picked = dialog->transferDate();
  ASSERT_TRUE(picked.isValid());
  EXPECT_EQ(picked.date(), QDate(2026, 4, 24));
  EXPECT_EQ(picked.time(), QTime(1, 0));
  // The same moment in UTC: Cairo is three hours ahead once the clocks have changed, so 01:00 on
  // 24 April is 22:00 on 23 April.
  EXPECT_EQ(picked, QDateTime(QDate(2026, 4, 23), QTime(22, 0), Qt::UTC));
  ASSERT_FALSE(repository->previews.empty());
  EXPECT_EQ(repository->previews.back().transferDate, picked);
  dialog->cancelButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
}

// The repository must be able to recognise a retry as the same operation, so the id belongs to the
// dialog and not to the press. The first attempt throws and the second succeeds, with a change of
// mode between them.
TEST_F(TransferStudentDialogTest, ARetryAfterAFailedTransferKeepsTheOperationId) {
  repository->onPreview = [](const StudentGroupTransferRequest&) { return testing::transferPreviewWith(300); };
  int attempts = 0;
  repository->onTransfer = [&attempts](const StudentGroupTransferRequest&) -> StudentGroupTransferResult {
    if (++attempts == 1) throw std::runtime_error("database is locked");
    return {.transferId = u"t-1"_s, .preview = testing::transferPreviewWith(300)};
  };
  TransferStudentDialog* dialog = open();
  choose(dialog, u"g2"_s);
  dialog->confirmButton()->click();
  settle();

  // The failure keeps the dialog, its inputs and a disabled Confirm.
  ASSERT_EQ(shownDialog<TransferStudentDialog>(), dialog);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(notice()->message(), TransferStudentDialog::failureText(false));
  EXPECT_FALSE(dialog->confirmButton()->isInteractive());
  EXPECT_EQ(dialog->selectedGroup()->id, u"g2"_s);

  // Confirm stays off after a failure, as the cubit submits only from Ready. Changing an input
  // asks for a new preview, and its answer makes the cubit Ready again.
  dialog->modesSection()->card(StudentGroupTransferFinancialMode::moveCurrentPeriod)->click();
  settle();
  ASSERT_TRUE(dialog->confirmButton()->isInteractive());
  // Taken just before the retry, so that the growth checked below comes from the successful
  // transfer.
  const int loadsBefore = studentLoads;
  dialog->confirmButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  EXPECT_TRUE(answer.result());

  ASSERT_EQ(repository->transfers.size(), 2u);
  for (const auto& r : repository->transfers) EXPECT_EQ(r.operationId, u"op-1"_s);
  for (const auto& r : repository->previews) EXPECT_EQ(r.operationId, u"op-1"_s);
  EXPECT_EQ(repository->transfers[1].financialMode, StudentGroupTransferFinancialMode::moveCurrentPeriod);
  // One id for the whole dialog, although it sent several previews and two transfers.
  EXPECT_EQ(operationIds, 1);
  EXPECT_GT(studentLoads, loadsBefore);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::success);
  EXPECT_EQ(notice()->message(), TransferStudentDialog::successText(false));
}

TEST_F(TransferStudentDialogTest, SubmittingLocksTheInputs) {
  repository->onPreview = [](const StudentGroupTransferRequest&) { return testing::transferPreviewWith(300); };
  TransferStudentDialog* dialog = open();
  choose(dialog, u"g2"_s);
  // The transfer answers through the event loop: the dialog is Submitting
  // right after the press.
  dialog->confirmButton()->click();
  // Read before any events run; settling first would let the transfer finish and close the dialog.
  EXPECT_TRUE(std::holds_alternative<StudentGroupTransferSubmitting>(dialog->cubit().state()));
  EXPECT_TRUE(dialog->isConfirmBusy());
  EXPECT_FALSE(dialog->confirmButton()->isInteractive());
  EXPECT_FALSE(dialog->cancelButton()->isInteractive());
  EXPECT_FALSE(dialog->detailsSection()->groupPicker()->isEnabled());
  // A tap on a mode normally asks for a preview, so an unchanged count shows that the cards are
  // locked too.
  const size_t previews = repository->previews.size();
  dialog->modesSection()->card(StudentGroupTransferFinancialMode::moveCurrentPeriod)->click();
  EXPECT_EQ(repository->previews.size(), previews);
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  EXPECT_TRUE(answer.result());
}

// Draws the empty, preview and failure looks in two languages and two themes, twelve pictures in
// all. Tags run from ar_light to en_dark and keep the file names apart.
TEST_F(TransferStudentDialogTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      const QString tag = u"%1_%2"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      // Set again in each round, because the failure picture at the end of a round leaves a
      // throwing script behind.
      repository->onPreview = [](const StudentGroupTransferRequest&) {
        TransferFinancialPreview p = testing::transferPreviewWith(300);
        p.allocatedPayment = 200;
        p.newGroupDue = 250;
        p.reallocatedAmount = 150;
        p.remainingDue = 100;
        p.creditAfterTransfer = 50;
        return p;
      };
      // The window is as tall as the longest dialog, so that nothing scrolls.
      window->resize(560, 1320);
      // The last round's notice leaves first.
      AppSnackBarHost::of(window).hideCurrent();
      // The condition is never true, so this simply waits out the whole time: the fade plus 100
      // ms.
      uikit::waitUntil([] { return false; }, AppSnackBarHost::kFadeDurationMs + 100);
      TransferStudentDialog* dialog = open();
      ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"transfer_dialog_empty_%1.png"_s.arg(tag)),
                                       {560, 700}));
      choose(dialog, u"g2"_s);
      ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"transfer_dialog_preview_%1.png"_s.arg(tag)),
                                       {560, 1320}));
      // From here a preview fails, so choosing g3 brings up the error notice for the third
      // picture.
      repository->onPreview = [](const StudentGroupTransferRequest&) -> TransferFinancialPreview {
        throw StudentGroupTransferStateError("Student is already an active member of destination group.");
      };
      window->resize(560, 1000);
      choose(dialog, u"g3"_s);
      ASSERT_NE(notice(), nullptr);
      // Lets the notice finish fading in before it is drawn.
      uikit::waitUntil([] { return false; }, AppSnackBarHost::kFadeDurationMs + 100);
      ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"transfer_dialog_failure_%1.png"_s.arg(tag)),
                                       {560, 1000}));
      dialog->cancelButton()->click();
      ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
    }
  }
}

}  // namespace
}  // namespace quorvi
