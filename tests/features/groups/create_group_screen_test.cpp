/*
 * Drives the create-group page from opening to closing and checks what a save asks, writes and
 * shows. Tests open the page through the fixture, fill the form, call saveGroup, then read what
 * was recorded: conflict checks, questions, repository calls, notices and close results. A save
 * with lesson days goes through the conflict check, and a conflict holds it until the question is
 * answered; without days it skips the check. Weekday names, the conflict window and the price
 * summary are also tested directly as static functions. Tests that switch the app to Arabic end by
 * switching back to English.
 */
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/form_kit.h"
#include "l10n/app_localizations.h"
#include "features/groups/presentation/widgets/create_group/create_group_actions.h"
#include "features/groups/presentation/widgets/create_group/create_group_schedule.h"
#include "l10n/display_language.h"

#include "create_group_test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::at;

class CreateGroupScreenTest : public testing::CreateGroupFixture {
protected:
  void SetUp() override {
    CreateGroupFixture::SetUp();
    // Uses the same id and start date as groupG(), so schedules added for "g" belong to the group
    // that the edit tests open.
    addGroup(QStringLiteral("g"), at(2026, 1, 1));
  }

  // Filters the recorded calls by name prefix, in call order. The follow-up steps createInitial
  // and reconcile count as writes too, so an empty result means that a save left nothing behind,
  // not merely that no group row was written.
  QStringList writes() const {
    QStringList out;
    for (const QString& call : h.calls) {
      if (call.startsWith(u"createGroup") || call.startsWith(u"updateGroup") || call.startsWith(u"createInitial") ||
          call.startsWith(u"reconcile"))
        out << call;
    }
    return out;
  }

  // Walks down from the page on each call instead of keeping a pointer, because tests that call
  // open() more than once need the button of the current page.
  AppButton* saveButton() { return page->view()->form()->actions()->saveButton(); }

  // The group as the form receives it for editing. The price of 200 is what the edit test expects
  // to find as text in the price field.
  static StudentGroup groupG() {
    StudentGroup g = testing::sampleGroup(QStringLiteral("g"), QStringLiteral("Group g"));
    g.groupStartDate = QDate(2026, 1, 1).startOfDay();
    g.sessionPrice = 200;
    return g;
  }
};

TEST_F(CreateGroupScreenTest, AnEmptyNameShowsItsNoticeAndSavesNothing) {
  CreateGroupForm& form = open();
  EXPECT_EQ(page->view()->title(), QStringLiteral("Create Study Group"));
  form.saveGroup();
  EXPECT_EQ(noticeText(), QStringLiteral("Please enter the group name"));
  EXPECT_TRUE(writes().isEmpty());
  EXPECT_TRUE(closes.empty());
  // The rejected save must also release the saving state; otherwise the button would stay disabled
  // and the user could not retry after typing a name.
  EXPECT_FALSE(form.isSaving());
  EXPECT_TRUE(saveButton()->isInteractive());
}

TEST_F(CreateGroupScreenTest, NoLessonDaySavesWithoutAConflictCheckAndClosesWithTrue) {
  CreateGroupForm& form = open();
  fill(QStringLiteral("Physics"), QStringLiteral("150"), {});
  form.saveGroup();
  // With no lesson day there is nothing that could overlap, so the save goes straight to the
  // repository. The tests that need a check therefore always pick a day and a time.
  EXPECT_EQ(checks, 0);
  ASSERT_EQ(h.repository->created.size(), 1u);
  EXPECT_EQ(h.repository->created[0].name, QStringLiteral("Physics"));
  EXPECT_EQ(h.repository->created[0].sessionPrice, 150);
  EXPECT_TRUE(testing::closedWithTrue(closes));
  EXPECT_EQ(notice(), nullptr);
}

TEST_F(CreateGroupScreenTest, AConflictWithAPrivateStudentsSlotIsAskedAndTheAnswerDecides) {
  // Weekday 3 is Wednesday, counting from Sunday as 0. The new group's Wednesday lesson at 17:30
  // runs into this slot, which begins at 17:00.
  addSchedule(QStringLiteral("private"), std::nullopt, QStringLiteral("s1"), 3, QStringLiteral("17:00"));
  for (bool createAnyway : {false, true}) {
    SCOPED_TRACE(createAnyway);
    // Both passes share one fixture, so the records of the declined pass are emptied before the
    // accepted one. Without this, asked would hold two entries on the second pass and the size
    // check would fail.
    h.calls.clear();
    h.repository->created.clear();
    closes.clear();
    asked.clear();
    // Setting an answer beforehand makes the fixture reply to the question at once, so the outcome
    // can be read right after saveGroup returns.
    conflictAnswer = createAnyway;
    CreateGroupForm& form = open();
    fill(QStringLiteral("Chemistry"), QStringLiteral("100"), {{QStringLiteral("Wednesday"), QTime(17, 30)}});
    form.saveGroup();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GT(asked[0].occurrencesInConflict, 0);
    // Both lessons repeat weekly on the same weekday, so when one occurrence collides they all do,
    // and the two counts are equal.
    EXPECT_EQ(asked[0].occurrencesInConflict, asked[0].occurrencesChecked);
    EXPECT_FALSE(form.isSaving());
    if (createAnyway) {
      EXPECT_EQ(h.repository->created.size(), 1u);
      EXPECT_TRUE(testing::closedWithTrue(closes));
    } else {
      // Declined: nothing saved, the form as it was, the save offered again.
      EXPECT_TRUE(writes().isEmpty());
      EXPECT_TRUE(closes.empty());
      EXPECT_EQ(cubit().state().name, QStringLiteral("Chemistry"));
      EXPECT_EQ(cubit().state().selectedDaySchedules.size(), 1u);
      EXPECT_TRUE(saveButton()->isInteractive());
    }
  }
}

TEST_F(CreateGroupScreenTest, ASecondPressDuringTheCheckOrTheQuestionDoesNothing) {
  addSchedule(QStringLiteral("private"), std::nullopt, QStringLiteral("s1"), 3, QStringLiteral("17:00"));
  CreateGroupForm& form = open();
  fill(QStringLiteral("Chemistry"), QStringLiteral("100"), {{QStringLiteral("Wednesday"), QTime(17, 0)}});
  // Starts as true so that the check below fails if the hook never runs, instead of passing by
  // default.
  bool enabledDuringCheck = true;
  // Runs inside the conflict check, while the first save is still under way. It tries both routes
  // into a second save: the direct call and the button.
  duringCheck = [&] {
    enabledDuringCheck = saveButton()->isInteractive();
    form.saveGroup();
    saveButton()->click();
  };
  form.saveGroup();
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(enabledDuringCheck);
  // The question is open: further presses neither ask again nor save.
  ASSERT_EQ(asked.size(), 1u);
  // The hook calls saveGroup itself and refers to this test's locals. With it removed, the presses
  // below are the only further attempts.
  duringCheck = {};
  form.saveGroup();
  saveButton()->click();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(saveButton()->isInteractive());
  EXPECT_EQ(saveButton()->label(), QStringLiteral("Creating..."));
  ASSERT_TRUE(pendingAnswer);
  // No answer was set beforehand, so the fixture kept the callback. Calling it resumes the one
  // held save: five attempts in all, two in the hook, the first call and two after it, end in a
  // single created group.
  pendingAnswer(true);
  EXPECT_EQ(h.repository->created.size(), 1u);
}

TEST_F(CreateGroupScreenTest, EditModeLoadsTheGroupsSchedulesAndDoesNotConflictWithThem) {
  addSchedule(QStringLiteral("own"), QStringLiteral("g"), std::nullopt, 3, QStringLiteral("17:00"), 45);
  addSchedule(QStringLiteral("other"), std::nullopt, QStringLiteral("s1"), 5, QStringLiteral("09:00"));
  h.repository->groups = {groupG()};
  // The false leaves the load of the group's schedules pending, so the name and price can be seen
  // to come from the group itself. Advancing the loads by zero milliseconds then lets the
  // schedules arrive.
  CreateGroupForm& form = open(groupG(), false);
  EXPECT_EQ(page->view()->title(), QStringLiteral("Edit Group Details"));
  EXPECT_EQ(form.nameController()->text(), QStringLiteral("Group g"));
  EXPECT_EQ(form.priceController()->text(), QStringLiteral("200"));
  loads.advance(std::chrono::milliseconds(0));
  EXPECT_EQ(form.schedule()->rowDays(), QStringList{QStringLiteral("Wednesday")});
  EXPECT_EQ(form.schedule()->highlightedDurations(), std::vector<int>{45});
  EXPECT_TRUE(form.schedule()->dayChip(QStringLiteral("Wednesday"))->isSelected());

  form.saveGroup();
  EXPECT_EQ(checks, 1);
  // The group's own schedule is left out of the check by its id. Otherwise, saving an unchanged
  // Wednesday 17:00 lesson would report a conflict with itself.
  EXPECT_EQ(lastExcluded, QSet<QString>{QStringLiteral("own")});
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(h.repository->updated.size(), 1u);
  // The recorded form is weekday@start/minutes, so Wednesday at 17:00 for 45 minutes reads
  // 3@17:00/45. The loaded duration is written back, not the 60 a new form starts with.
  EXPECT_TRUE(h.calls.join(u' ').contains(QStringLiteral("3@17:00/45")));
  EXPECT_TRUE(testing::closedWithTrue(closes));
}

// The window opens at the later of now and the start date, and closes on the last second of the
// month after the one it opens in. A start of March 1 is already past on March 18, so it gives now
// to April 30; December 5 rolls over the year to January 31, 2027.
TEST_F(CreateGroupScreenTest, TheConflictWindowStartsAtAFutureStartDate) {
  const QDateTime now = at(2026, 3, 18, 10, 30);
  struct Case {
    QDate start;
    QDateTime from;
    QDateTime to;
  } cases[] = {
      {QDate(2026, 3, 1), now, at(2026, 4, 30, 23, 59, 59)},
      {QDate(2026, 4, 10), at(2026, 4, 10), at(2026, 5, 31, 23, 59, 59)},
      {QDate(2026, 12, 5), at(2026, 12, 5), at(2027, 1, 31, 23, 59, 59)},
  };
  for (const Case& c : cases) {
    const auto [from, to] = CreateGroupForm::conflictWindow(c.start, now);
    EXPECT_EQ(from, c.from) << c.start.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(to, c.to) << c.start.toString(Qt::ISODate).toStdString();
  }
  // And the save uses it: an edited group that starts next month.
  StudentGroup g = groupG();
  g.groupStartDate = QDate(2026, 4, 10).startOfDay();
  h.repository->groups = {g};
  CreateGroupForm& form = open(g);
  // A lesson day is needed here, since a save without one never reaches the check and would record
  // no window.
  cubit().toggleDay(QStringLiteral("Monday"), true);
  cubit().updateStartTime(QStringLiteral("Monday"), QTime(16, 0));
  form.saveGroup();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].first, at(2026, 4, 10));
  EXPECT_EQ(windows[0].second, at(2026, 5, 31, 23, 59, 59));
}

TEST_F(CreateGroupScreenTest, TheBackfillNoticeShowsItsCountBeforeClosing) {
  for (int backfilled : {3, 0}) {
    SCOPED_TRACE(backfilled);
    h.backfilled = backfilled;
    closes.clear();
    CreateGroupForm& form = open();
    // A notice from the previous pass may still be showing. With 3 and then 0 sessions, the first
    // message would otherwise make the second pass fail its test for no notice.
    if (notice()) AppSnackBarHost::of(page.get()).hideCurrent();
    // A price of 0 is accepted by the save, although it produces no price summary.
    fill(QStringLiteral("Biology"), QStringLiteral("0"), {{QStringLiteral("Sunday"), QTime(9, 5)}});
    form.saveGroup();
    EXPECT_TRUE(testing::closedWithTrue(closes));
    if (backfilled > 0) {
      EXPECT_EQ(noticeText(), QStringLiteral("3 previous sessions were created based on the group start date."));
    } else {
      EXPECT_EQ(notice(), nullptr);
    }
  }
  EXPECT_EQ(CreateGroupView::backfillMessage(u"ar", 3), QStringLiteral("تم إنشاء 3 حصص سابقة بناءً على تاريخ بداية المجموعة."));
}

TEST_F(CreateGroupScreenTest, AFailedSaveShowsTheErrorAndKeepsThePageOpen) {
  // Makes the repository refuse the write, so the form has passed its own checks by the time the
  // error appears. The page must stay open with the typed text, ready for another try.
  h.repository->writeFailure = DatabaseFailure(QStringLiteral("Failed to create group: disk full"));
  CreateGroupForm& form = open();
  fill(QStringLiteral("Maths"), QStringLiteral("50"), {});
  form.saveGroup();
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_TRUE(closes.empty());
  EXPECT_TRUE(saveButton()->isInteractive());
  EXPECT_EQ(form.nameController()->text(), QStringLiteral("Maths"));
}

TEST_F(CreateGroupScreenTest, SummariesStepsAndTheSaveBar) {
  CreateGroupForm& form = open();
  EXPECT_EQ(form.hero()->title(), QStringLiteral("New group"));
  EXPECT_FALSE(form.step(3)->isDone());
  // Before anything is filled in, the hint shows just the duration; the day and price parts join
  // it once they have values.
  EXPECT_EQ(form.saveBarHint(), QStringLiteral("60 min"));
  fill(QStringLiteral("  Physics  "), QStringLiteral("1200"), {{QStringLiteral("Sunday"), QTime(9, 0)},
                                                              {QStringLiteral("Tuesday"), QTime(18, 30)}});
  EXPECT_EQ(form.hero()->title(), QStringLiteral("Physics"));
  EXPECT_TRUE(form.step(1)->isDone());
  EXPECT_TRUE(form.step(2)->isDone());
  EXPECT_TRUE(form.step(3)->isDone());
  EXPECT_FALSE(form.step(4)->isDone());
  EXPECT_EQ(form.saveBarHint(), QStringLiteral("2 days  ·  60 min  ·  1,200 EGP / month"));
  // Monday is selected without a time, which reopens step 2 even though Sunday and Tuesday are
  // complete: every selected day needs its time.
  cubit().toggleDay(QStringLiteral("Monday"), true);
  EXPECT_FALSE(form.step(2)->isDone());

  // The price summary by payment type; none below 1.
  CreateGroupFormState s;
  s.price = QStringLiteral("0");
  EXPECT_FALSE(CreateGroupForm::priceSummary(u"en", s));
  s.price = QStringLiteral("abc");
  EXPECT_FALSE(CreateGroupForm::priceSummary(u"en", s));
  s.price = QStringLiteral(" 300 ");
  s.paymentType = QStringLiteral("per_session");
  EXPECT_EQ(CreateGroupForm::priceSummary(u"en", s), QStringLiteral("300 EGP / session"));
  s.paymentType = QStringLiteral("specific_sessions");
  EXPECT_EQ(CreateGroupForm::priceSummary(u"en", s), QStringLiteral("300 EGP"));
}

// Numbers run from Sunday 0 to Saturday 6 and are the ones written with the schedules.
// QDate::dayOfWeek counts from Monday 1 to Sunday 7, so its result can't be used here unchanged
// for Sunday.
TEST_F(CreateGroupScreenTest, DayNamesOfBothLanguagesKeepTheirWeekday) {
  const char* english[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const char* arabic[] = {"الأحد", "الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت"};
  for (int day = 0; day < 7; ++day) {
    EXPECT_EQ(CreateGroupForm::dayToInt(QString::fromUtf8(english[day])), day);
    EXPECT_EQ(CreateGroupForm::dayToInt(QString::fromUtf8(arabic[day])), day);
    EXPECT_EQ(CreateGroupForm::dayName(u"en", day), QString::fromUtf8(english[day]));
    EXPECT_EQ(CreateGroupForm::dayName(u"ar", day), QString::fromUtf8(arabic[day]));
  }
  // Unknown names and numbers out of range fall back to Monday without an error. A day name that
  // is not recognised would thus be stored as Monday, which is why both languages must be covered
  // in full.
  EXPECT_EQ(CreateGroupForm::dayToInt(QStringLiteral("Someday")), 1);
  EXPECT_EQ(CreateGroupForm::dayName(u"en", 9), QStringLiteral("Monday"));
}

TEST_F(CreateGroupScreenTest, ALanguageChangeRetranslatesAndKeepsTheLessonDays) {
  CreateGroupForm& form = open();
  fill(QStringLiteral("Physics"), QStringLiteral("100"), {{QStringLiteral("Tuesday"), QTime(18, 0)}});
  testing::useGroupsLanguage("ar");
  QEvent change(QEvent::LanguageChange);
  // sendEvent delivers before it returns, so the new texts can be read on the next line. The
  // language itself is switched first, because the handler takes its texts from it.
  QCoreApplication::sendEvent(page.get(), &change);
  EXPECT_EQ(page->view()->title(), QString::fromUtf8("إنشاء مجموعة دراسية"));
  EXPECT_EQ(form.step(1)->findChildren<QWidget*>().isEmpty(), false);
  // The day chosen in English shows as the Arabic chip and row.
  ASSERT_NE(form.schedule()->dayChip(QString::fromUtf8("الثلاثاء")), nullptr);
  EXPECT_TRUE(form.schedule()->dayChip(QString::fromUtf8("الثلاثاء"))->isSelected());
  EXPECT_EQ(form.saveBarHint().left(8), QString::fromUtf8("يوم واحد"));
  // The duration's digits are Arabic like the amount's.
  EXPECT_TRUE(form.saveBarHint().contains(QString::fromUtf8("٦٠ دقيقة"))) << form.saveBarHint().toStdString();
  EXPECT_EQ(saveButton()->label(), QString::fromUtf8("إنشاء المجموعة"));
  // Saving after the switch shows that the day kept under its English name still resolves to the
  // right number, now that the interface is Arabic.
  form.saveGroup();
  // Tuesday stays Tuesday (2), never Monday.
  EXPECT_TRUE(h.calls.join(u' ').contains(QStringLiteral("[2@18:00/60]"))) << h.calls.join(u'\n').toStdString();
  testing::useGroupsLanguage("en");
}

TEST_F(CreateGroupScreenTest, TheDaysCountInArabic) {
  testing::useGroupsLanguage("ar");
  const AppLocalizations& ar = AppLocalizations::current();
  // Arabic has a dual: two days is one word without a digit, while five takes the digit and the
  // plural.
  EXPECT_EQ(ar.groupFormDaysCount(2), QString::fromUtf8("يومين"));
  EXPECT_EQ(ar.groupFormDaysCount(5), QString::fromUtf8("5 أيام"));
  testing::useGroupsLanguage("en");
}

}  // namespace
}  // namespace quorvi
