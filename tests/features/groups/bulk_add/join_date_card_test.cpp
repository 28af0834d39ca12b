// The join date card: which chip shows for a date, when the earlier-dues
// question is asked, and what each tap reports.
#include "features/groups/presentation/widgets/bulk_add/join_date_card.h"

#include "bulk_add_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
using bulk_add::JoinDateCard;
using bulk_add::JoinPreset;
namespace {

// Plays the page around the card: it supplies the clock, the date picker and the listener for
// changes, and records what the card passes to each of them.
class JoinDateCardTest : public uikit::UiKitTest {
protected:
  // The group is kept in the fixture and the first enrolment joins today at the start of the day.
  // The callbacks capture the fixture and read its members when they run, so a test can change
  // picked_ after the card is built.
  JoinDateCard* makeCard(StudentGroup group) {
    group_ = std::move(group);
    card_ = place(new JoinDateCard(
        group_, GroupEnrollment{group_.id, now_.date().startOfDay(), HistoricalBillingChoice::reportsOnly},
        [this] { return now_; },
        [this](QWidget*, const QDate& initial, const QDate& first, const QDate& last,
               std::function<void(std::optional<QDate>)> done) {
          bounds_ = {initial, first, last};
          // Answers at once instead of opening a dialog, so a click on the custom chip or the date
          // box has its full effect before click() returns.
          done(picked_);
        },
        [this](const GroupEnrollment& next) {
          reported_.push_back(next);
          // Hands the reported enrolment back to the card, as an owner would, so the next check
          // sees the new state. card_ is set only after the constructor returns, so this callback
          // relies on no report being made during construction.
          card_->setEnrollment(next);
        }));
    testing::processEvents();
    return card_;
  }

  QDateTime now_{QDate(2026, 5, 14), QTime(10, 0)};
  StudentGroup group_;
  JoinDateCard* card_ = nullptr;
  // The answer of the next picker; no value stands for a cancelled one.
  std::optional<QDate> picked_;
  // Holds the last picker request only, as initial, first and last date; each opening replaces it.
  std::vector<QDate> bounds_;
  std::vector<GroupEnrollment> reported_;
};

// Checks the two rules as plain functions, without a card. The question depends on the month and
// not on the number of days: with today at 14 May, 30 April asks and 1 May does not. For the
// preset, today is tried before the group's start, and a start after today is never offered.
TEST_F(JoinDateCardTest, PresetAndQuestionFollowTheDate) {
  const QDate today(2026, 5, 14);
  struct Case {
    const char* what;
    QDate join;
    QDate groupStart;
    JoinPreset preset;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"today", today, QDate(2026, 1, 10), JoinPreset::today, false},
      {"the group's start in an earlier month", QDate(2026, 1, 10), QDate(2026, 1, 10), JoinPreset::groupStart, true},
      {"a date equal to the group's start this month", QDate(2026, 5, 3), QDate(2026, 5, 3), JoinPreset::groupStart,
       false},
      {"another date this month", QDate(2026, 5, 2), QDate(2026, 1, 10), JoinPreset::custom, false},
      {"the first of this month", QDate(2026, 5, 1), QDate(2026, 1, 10), JoinPreset::custom, false},
      {"the last day of last month", QDate(2026, 4, 30), QDate(2026, 1, 10), JoinPreset::custom, true},
      {"a group starting today: today wins", today, today, JoinPreset::today, false},
      {"a group that starts later offers no start", QDate(2026, 6, 1), QDate(2026, 6, 1), JoinPreset::custom, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bulk_add::joinPresetFor(c.join, today, c.groupStart), c.preset) << c.what;
    EXPECT_EQ(bulk_add::asksPreviousDues(c.join, today), c.asks) << c.what;
  }
}

TEST_F(JoinDateCardTest, ANewCardShowsTodayWithoutTheQuestion) {
  StudentGroup later = testing::bulkGroup();
  // Moves the start to the fixture's today, the boundary at which the start chip disappears
  // because it would name the same date as the today chip.
  later.groupStartDate = QDate(2026, 5, 14).startOfDay();
  uikit::useTheme(true, false);
  JoinDateCard* card = makeCard(later);
  EXPECT_EQ(card->selectedPreset(), JoinPreset::today);
  EXPECT_TRUE(card->chip(JoinPreset::today)->isSelected());
  EXPECT_EQ(card->chip(JoinPreset::groupStart), nullptr) << "the group has not started before today";
  EXPECT_EQ(card->question(), nullptr);
  EXPECT_EQ(card->dateText(), u"Thursday, May 14, 2026"_s);
}

TEST_F(JoinDateCardTest, EachTapReportsANewEnrolmentAndKeepsTheChoice) {
  JoinDateCard* card = makeCard(testing::bulkGroup());
  // The chip must exist before it is clicked below; this group starts on 10 January, well before
  // the fixture's today.
  ASSERT_NE(card->chip(JoinPreset::groupStart), nullptr);

  card->chip(JoinPreset::groupStart)->click();
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(reported_.back(), (GroupEnrollment{u"g1"_s, QDate(2026, 1, 10).startOfDay(),
                                               HistoricalBillingChoice::reportsOnly}));
  EXPECT_EQ(card->selectedPreset(), JoinPreset::groupStart);
  // January lies before the current month, so the question appears, with the choice the enrolment
  // already had.
  ASSERT_NE(card->question(), nullptr);
  EXPECT_TRUE(card->choiceTile(HistoricalBillingChoice::reportsOnly)->isSelected());

  card->choiceTile(HistoricalBillingChoice::fromEnrollmentDate)->click();
  EXPECT_EQ(reported_.back().historicalBillingChoice, HistoricalBillingChoice::fromEnrollmentDate);
  EXPECT_EQ(reported_.back().enrollmentDate.date(), QDate(2026, 1, 10));

  // The steps build on each other: this tap puts the join date back to 14 May, which is the
  // initial date the picker gets below.
  card->chip(JoinPreset::today)->click();
  EXPECT_EQ(reported_.back().enrollmentDate.date(), QDate(2026, 5, 14));
  EXPECT_EQ(reported_.back().historicalBillingChoice, HistoricalBillingChoice::fromEnrollmentDate)
      << "the choice stays stored while the question is hidden";
  EXPECT_EQ(card->question(), nullptr);

  // The picker runs from 1 January 1900 to today, starting at the join date.
  picked_ = QDate(2026, 5, 2);
  card->chip(JoinPreset::custom)->click();
  EXPECT_EQ(bounds_, (std::vector<QDate>{QDate(2026, 5, 14), QDate(1900, 1, 1), QDate(2026, 5, 14)}));
  EXPECT_EQ(reported_.back().enrollmentDate.date(), QDate(2026, 5, 2));
  EXPECT_EQ(card->selectedPreset(), JoinPreset::custom);
  EXPECT_EQ(card->question(), nullptr);

  // A cancelled picker, opened from the date box, changes nothing.
  const size_t before = reported_.size();
  picked_.reset();
  // By now the join date is 2 May, so that is where this picker starts, although picked_ is empty
  // again.
  card->dateBox()->click();
  EXPECT_EQ(bounds_.front(), QDate(2026, 5, 2));
  EXPECT_EQ(reported_.size(), before);
}

}  // namespace
}  // namespace quorvi
