/*
 * Covers the weekly lesson times of a private student: the section with its list of cards, and the
 * single card with its day, time and duration. The section never keeps a change by itself; it
 * emits add, update and remove requests, and ScheduleListHost applies them and returns the list
 * through setSchedules. The save's validator is run on the host's list, so the tests also show
 * that what the widgets report can be saved. The time picker is a lambda throughout.
 */
#include "features/students/presentation/widgets/form/private_student_schedule_section.h"

#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "features/schedule/domain/services/private_schedule_draft_validator.h"
#include "features/students/domain/student_schedule_setup_failure.h"

#include "student_form_sections_test_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace quorvi {
namespace {

using PrivateStudentScheduleSectionTest = testing::StudentFormSectionsTest;
using PrivateScheduleSlotCardTest = testing::StudentFormSectionsTest;

// Days count from 0 for Sunday, so 2 is Tuesday and 5 is Friday. The start is stored as text such
// as "17:00:00", and a lesson not yet saved has no id.
PrivateScheduleDraft lessonTime(std::optional<QString> id, int day, const char* start, int minutes) {
  return PrivateScheduleDraft{std::move(id), day, QString::fromLatin1(start), minutes};
}

// Plays the role of the setup state holder: applies every request to its
// list and hands the list back, as the screen does.
struct ScheduleListHost {
  std::vector<PrivateScheduleDraft> list;
  PrivateStudentScheduleSection* section = nullptr;

  // The lambdas capture this and are tied to no receiver object, so Qt does not cut the
  // connections when the host goes. The host must stay where it is after wiring, and outlive the
  // last request.
  void wire(PrivateStudentScheduleSection& s) {
    section = &s;
    QObject::connect(&s, &PrivateStudentScheduleSection::addRequested, [this] {
      list.push_back(lessonTime(std::nullopt, 0, "17:00:00", 60));
      // Runs inside the signal, while the sending widget is still in its handler. The section
      // therefore has to cope with a new list arriving before the click that caused it has
      // returned.
      section->setSchedules(list, false);
    });
    // The index is a position in the list last passed to setSchedules, which is why the list goes
    // back after every change: after a removal the later cards move down by one.
    QObject::connect(&s, &PrivateStudentScheduleSection::updateRequested,
                     [this](int i, const PrivateScheduleDraft& d) {
                       list[i] = d;
                       section->setSchedules(list, false);
                     });
    QObject::connect(&s, &PrivateStudentScheduleSection::removeRequested, [this](int i) {
      list.erase(list.begin() + i);
      section->setSchedules(list, false);
    });
  }
};

TEST_F(PrivateStudentScheduleSectionTest, AddChangeAndRemoveLessonTimes) {
  // This setting is shared by all pickers in the process, so the test ends by clearing it;
  // otherwise later tests would inherit the 24-hour format.
  TimeSlotPicker::setUse24HourFormat(true);
  // While this is empty the lambda never calls done, which is how a cancelled time picker behaves
  // here.
  std::optional<QTime> picked;
  PrivateStudentScheduleSection section({}, false, [&](QWidget*, const QTime&, auto done) {
    if (picked) done(*picked);
  });
  ScheduleListHost host;
  host.wire(section);
  ASSERT_NE(section.emptyNote(), nullptr);
  EXPECT_EQ(section.emptyNote()->text(), QStringLiteral("No recurring schedule. You can add lesson times now or later."));

  // Added twice unchanged: two Sunday 17:00 lessons of an hour, which the
  // save's validator calls a duplicate.
  section.addButton()->click();
  section.addButton()->click();
  testing::processEvents();
  ASSERT_EQ(section.cards().size(), 2);
  EXPECT_EQ(section.emptyNote(), nullptr);
  const Result<Unit> twice = PrivateScheduleDraftValidator::validate(host.list);
  ASSERT_FALSE(twice.has_value());
  const StudentScheduleSetupFailureDetail* detail = StudentScheduleSetupFailure::detailOf(twice.error());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->code(), StudentScheduleSetupFailureCode::duplicateSchedule);

  // The second moves to Tuesday at 07:05 for 90 minutes.
  PrivateScheduleSlotCard* second = section.cards()[1];
  EXPECT_EQ(second->objectName(), QStringLiteral("private_schedule_slot_1"));
  second->dayBox()->activated(2);
  picked = QTime(7, 5);
  section.cards()[1]->timeButton()->click();
  // Positions in the duration list are not minutes: index 0 is 30 minutes, index 3 is 90 and index
  // 6 is 180.
  section.cards()[1]->durationBox()->activated(3);
  testing::processEvents();
  EXPECT_EQ(host.list[1], lessonTime(std::nullopt, 2, "07:05:00", 90));
  EXPECT_TRUE(PrivateScheduleDraftValidator::validate(host.list).has_value());
  EXPECT_EQ(section.cards()[1]->timeButton()->text(), QStringLiteral("07:05"));

  // A cancelled picker changes nothing; removing the first leaves the second.
  picked.reset();
  section.cards()[1]->timeButton()->click();
  section.cards()[0]->removeButton()->click();
  testing::processEvents();
  ASSERT_EQ(section.cards().size(), 1);
  EXPECT_EQ(section.cards()[0]->draft(), lessonTime(std::nullopt, 2, "07:05:00", 90));
  TimeSlotPicker::setUse24HourFormat(std::nullopt);
}

TEST_F(PrivateStudentScheduleSectionTest, LoadingShowsProgressAndDisablesAdding) {
  PrivateStudentScheduleSection section({lessonTime(QStringLiteral("s1"), 1, "16:00:00", 60)}, true);
  EXPECT_NE(section.progress(), nullptr);
  EXPECT_TRUE(section.cards().isEmpty());
  EXPECT_FALSE(section.addButton()->isEnabled());
  // The same list was already given while loading, but no card showed; the cards appear once
  // loading is off.
  section.setSchedules({lessonTime(QStringLiteral("s1"), 1, "16:00:00", 60)}, false);
  EXPECT_EQ(section.progress(), nullptr);
  EXPECT_EQ(section.cards().size(), 1);
  EXPECT_TRUE(section.addButton()->isEnabled());
}

TEST_F(PrivateScheduleSlotCardTest, ReportsKeepTheIdAndValuesOffTheListsShowAsNoSelection) {
  TimeSlotPicker::setUse24HourFormat(true);
  // The lambda only notes the time the picker opens on and never answers, so pickTime() reports
  // nothing in this test.
  std::optional<QTime> initial;
  // A duration and a day outside the lists, and an unreadable time.
  PrivateScheduleSlotCard card(4, lessonTime(QStringLiteral("slot-9"), 9, "xx:yy", 75),
                               [&](QWidget*, const QTime& at, auto) { initial = at; });
  EXPECT_EQ(card.dayBox()->currentIndex(), -1);
  EXPECT_EQ(card.durationBox()->currentIndex(), -1);
  EXPECT_EQ(card.timeButton()->text(), QStringLiteral("00:00"));
  // An unreadable time has two fallbacks: the button shows 00:00, while the picker opens on 17:00.
  card.pickTime();
  EXPECT_EQ(initial, QTime(17, 0));
  EXPECT_EQ(card.removeButton()->toolTip(), QStringLiteral("Remove time"));
  EXPECT_EQ(card.durationBox()->itemText(0), QStringLiteral("30 Min"));

  std::vector<PrivateScheduleDraft> reported;
  QObject::connect(&card, &PrivateScheduleSlotCard::draftChanged,
                   [&](const PrivateScheduleDraft& d) { reported.push_back(d); });
  // Only the duration changes in the report. The id, the unlisted day 9 and even the unreadable
  // time text go back as they came, so editing one value does not silently rewrite the others.
  card.durationBox()->activated(6);
  EXPECT_EQ(reported, std::vector{lessonTime(QStringLiteral("slot-9"), 9, "xx:yy", 180)});

  card.setDraft(lessonTime(QStringLiteral("slot-9"), 5, "18:30:00", 45));
  EXPECT_EQ(card.dayBox()->currentText(), QStringLiteral("Friday"));
  EXPECT_EQ(card.durationBox()->currentText(), QStringLiteral("45 Min"));
  card.pickTime();
  EXPECT_EQ(initial, QTime(18, 30));
  // The card is already built, so this checks that it translates its lists in place and keeps its
  // selections.
  testing::useStudentFormLanguage("ar");
  EXPECT_EQ(card.dayBox()->currentText(), QString::fromUtf8("الجمعة"));
  EXPECT_EQ(card.durationBox()->currentText(), QString::fromUtf8("45 دقيقة"));
  TimeSlotPicker::setUse24HourFormat(std::nullopt);
}

// The padded form with seconds is the same one the drafts above are written in.
TEST_F(PrivateScheduleSlotCardTest, StoredTimeIsTwoDigitsEach) {
  EXPECT_EQ(PrivateScheduleSlotCard::storedTime(QTime(7, 5)), QStringLiteral("07:05:00"));
  EXPECT_EQ(PrivateScheduleSlotCard::storedTime(QTime(23, 59)), QStringLiteral("23:59:00"));
}

}  // namespace
}  // namespace quorvi
