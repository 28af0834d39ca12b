/*
 * Drives the complete student form against an account database and checks what the teacher sees,
 * what gets written and how the form closes. Tests open the form through the harness, type into
 * its fields or call its setters, and mostly save. The outcome is then read from the snack bar
 * text, the closing result, the recorded dialogs and SQL counts. A closing result without a value
 * means the form stayed open. Opening again replaces the form but keeps the database, so rows
 * written earlier in a test remain for the next form.
 */
#include "core/utils/arabic_numerals.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/forms/form_kit.h"
#include "features/students/presentation/widgets/form/add_student_basic_info_section.h"
#include "features/students/presentation/widgets/form/add_student_payment_section.h"
#include "features/students/domain/student_schedule_setup_failure.h"

#include "core/access/workspace_session_service.h"

#include "student_form_test_support.h"
#include "workspace_test_support.h"

#include <QCheckBox>
#include <QLabel>

#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The two groups differ in payment type, price and currency, so a test can tell whose billing the
// form took. They share one grade, and several tests select them together.
class AddEditStudentScreenTest : public testing::StudentFormHarness {
protected:
  void SetUp() override {
    // Has to run first: it opens the account scope through which addGroup reaches the database.
    StudentFormHarness::SetUp();
    addGroup(u"g1"_s, u"الثانوي أ"_s, kSecondary, u"monthly"_s, 300, u"USD"_s);
    addGroup(u"g2"_s, u"الثانوي ب"_s, kSecondary, u"per_session"_s, 90, u"EGP"_s);
  }

  /// A private per-session student saved through the form, as stored.
  Student savedPrivateStudent(const QString& name, bool sundayAtFive = false) {
    open();
    screen->nameField()->setText(name);
    // The time added here is the default one, day 0 at 17:00:00 for 60 minutes. Two students given
    // it therefore claim the same hour, which the conflict test relies on.
    if (sundayAtFive) screen->setup().addSchedule();
    screen->priceField()->setText(u"150"_s);
    save();
    EXPECT_EQ(closedWith, std::optional(true));
    std::optional<Student> s = stored(name);
    EXPECT_TRUE(s.has_value());
    // An ASSERT cannot be used in a function that returns a value, so a missing student is
    // reported above and a blank one is returned instead of reading an empty optional.
    return s.value_or(Student{});
  }

  // Initialised together with the fixture object, so it already holds its text when SetUp passes
  // it to addGroup.
  const QString kSecondary = u"الصف الأول الثانوي"_s;
};

TEST_F(AddEditStudentScreenTest, PresetGroupCopiesItsBillingOnceAndASecondGroupChangesNothing) {
  open({.student = std::nullopt, .groupId = u"g1"_s});
  EXPECT_EQ(screen->paymentType(), u"monthly"_s);
  EXPECT_EQ(screen->priceField()->text(), u"300"_s);
  EXPECT_EQ(screen->currency(), u"USD"_s);
  EXPECT_EQ(screen->selectedGrade(), std::optional(kSecondary));
  // Moves the price away from the group's 300. If selecting groups copied billing again, the field
  // would fall back to 300 from g1 or go to 90 from g2, and the type or currency could change with
  // it.
  screen->priceField()->setText(u"280"_s);
  screen->onGroupSelectionChanged({u"g1"_s, u"g2"_s});
  settle();
  EXPECT_EQ(screen->paymentType(), u"monthly"_s);
  EXPECT_EQ(screen->priceField()->text(), u"280"_s);
  EXPECT_EQ(screen->currency(), u"USD"_s);
  EXPECT_EQ(screen->selectedGroupIds(), (QList<QString>{u"g1"_s, u"g2"_s}));
}

TEST_F(AddEditStudentScreenTest, ANewStudentStartsWithTheTeachersDefaultPriceAndAnEditedOneWithItsOwn) {
  // No profile yet: 0, as before.
  db().execute("UPDATE teachers SET default_session_price = 0");
  open();
  EXPECT_EQ(screen->priceField()->text(), u"0"_s);
  // The profile wizard stores the default lesson price on the teacher row.
  if (count("SELECT COUNT(*) FROM teachers") == 0) db().execute("INSERT INTO teachers (id, name) VALUES ('1', 'Mona')");
  // There is no WHERE, so the row gets the price whether it was already there or was inserted just
  // above.
  db().execute("UPDATE teachers SET default_session_price = 150");
  // A new form is needed here: the default is put into the price field when the form is built.
  open();
  EXPECT_EQ(screen->priceField()->text(), u"150"_s);
  // A preset group's billing still wins over the default.
  open({.student = std::nullopt, .groupId = u"g1"_s});
  EXPECT_EQ(screen->priceField()->text(), u"300"_s);
  Student existing;
  existing.id = u"s-own"_s;
  existing.name = u"Omar"_s;
  // 90 matches neither the teacher's default of 150 nor the preset group's 300, so a price taken
  // from the wrong source would show.
  existing.sessionPrice = 90;
  // This student exists only in memory. The form fills itself from the argument, without a stored
  // row.
  open({.student = existing, .groupId = std::nullopt});
  EXPECT_EQ(screen->priceField()->text(), u"90"_s);
}

TEST_F(AddEditStudentScreenTest, StepNumbersFollowTheModesShown) {
  open();
  // Typing keeps the cards (and the focus in the field); the first one ticks.
  const QList<FormStepCard*> before = screen->stepCards();
  screen->nameField()->setText(u"س"_s);
  // Compares pointers, not titles: cards that were rebuilt with the same text would still fail
  // here.
  EXPECT_EQ(screen->stepCards(), before);
  EXPECT_TRUE(before[0]->isDone());
  struct Case {
    bool privateOn;
    bool groupOn;
    QStringList titles;
  };
  const Case cases[] = {
      {true, false, {u"المعلومات الأساسية"_s, u"نظام التدريس"_s, u"مواعيد الحصص"_s, u"نظام الدفع"_s, u"معلومات التواصل"_s}},
      {false, true, {u"المعلومات الأساسية"_s, u"نظام التدريس"_s, u"المجموعات"_s, u"نظام الدفع"_s, u"معلومات التواصل"_s}},
      {true, true,
       {u"المعلومات الأساسية"_s, u"نظام التدريس"_s, u"المجموعات"_s, u"مواعيد الحصص"_s, u"نظام الدفع"_s,
        u"معلومات التواصل"_s}},
      {false, false, {u"المعلومات الأساسية"_s, u"نظام التدريس"_s, u"نظام الدفع"_s, u"معلومات التواصل"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.privateOn << c.groupOn);
    // The cases run one after another on the same form, so each also checks the change from the
    // previous combination of modes.
    screen->setPrivateEnrollment(c.privateOn);
    screen->setGroupEnrollment(c.groupOn);
    EXPECT_EQ(screen->stepTitles(), c.titles);
    // Not-done cards show their number: billing sits second from the end.
    const QList<FormStepCard*> cards = screen->stepCards();
    ASSERT_EQ(cards.size(), c.titles.size());
    // Numbers start at 1 while the list starts at 0. With five titles the billing card is cards[3]
    // and its badge is 5 - 1 = 4, written in Arabic digits; with six it is cards[4] and shows 5.
    EXPECT_EQ(cards[cards.size() - 2]->badgeText(), ArabicNumerals::toArabic(QString::number(c.titles.size() - 1)));
  }
  // One group, no private lessons: the billing is the group's.
  screen->setGroupEnrollment(true);
  // The last case left both modes off, so only the group mode is on now. The steps are basic data,
  // teaching mode, groups and billing, which puts billing at index 3.
  screen->onGroupSelectionChanged({u"g2"_s});
  EXPECT_EQ(screen->stepTitles()[3], u"إعدادات الحساب"_s);
}

TEST_F(AddEditStudentScreenTest, NoTeachingModeOrNoGroupIsRefusedWithoutWriting) {
  open();
  screen->nameField()->setText(u"سارة"_s);
  // A new form starts with private lessons on and groups off, so switching this one off leaves no
  // mode at all.
  screen->setPrivateEnrollment(false);
  save();
  EXPECT_EQ(snack(), u"فعّل الحصص البرايفت أو عضوية المجموعات أو كليهما."_s);
  // One mode is on again, which gets past the first refusal and reaches the next one: no group has
  // been picked.
  screen->setGroupEnrollment(true);
  save();
  EXPECT_EQ(snack(), u"اختر مجموعة عند استخدام نظام تدريس المجموعة."_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
  EXPECT_FALSE(closedWith.has_value());
}

TEST_F(AddEditStudentScreenTest, FailedValidationShowsMessagesUnderTheFields) {
  open();
  // The name stays empty as well, so one save has two errors to report. Both are expected, which
  // means validation does not stop at the first.
  screen->priceField()->setText(u"abc"_s);
  save();
  EXPECT_EQ(screen->basicSection()->nameError(), u"الاسم مطلوب"_s);
  ASSERT_NE(screen->paymentSection()->planFields(), nullptr);
  EXPECT_EQ(screen->paymentSection()->planFields()->priceError(), u"يجب إدخال سعر صحيح للمجموعة"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
}

TEST_F(AddEditStudentScreenTest, ARefusedSaveBringsTheFirstFieldInErrorIntoViewWithTheKeyboard) {
  window->resize(820, 560);  // the form is longer than the window
  struct Case {
    const char* name;
    QString studentName;
    bool pickName;  // else the price field is the first in error
  };
  const Case cases[] = {{"no name (and a bad price)", QString(), true}, {"a bad price only", u"سارة"_s, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    // In the first case both fields are wrong and the name must win, because it comes earlier in
    // the form. In the second the name is valid, so the price is the first error.
    screen->nameField()->setText(c.studentName);
    screen->priceField()->setText(u"abc"_s);
    QScrollArea* scroll = nullptr;
    // Climbs from the name field through its parents and stops at the nearest scroll area, or at
    // null when there is none.
    for (QWidget* p = screen->nameField()->parentWidget(); p != nullptr && scroll == nullptr; p = p->parentWidget())
      scroll = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(scroll, nullptr);
    // The teacher is at the far end of the form, where the save is.
    scroll->verticalScrollBar()->setValue(c.pickName ? scroll->verticalScrollBar()->maximum() : 0);
    // The form is scrolled to the bottom when the name is wanted and to the top when the price is,
    // so the save itself has to bring the field into view.
    save();
    QLineEdit* wanted = c.pickName ? screen->nameField() : screen->priceField();
    EXPECT_EQ(QApplication::focusWidget(), wanted);
    // Translates the field's top left corner into viewport coordinates. The check below asks for
    // the complete rectangle, so a field cut off at an edge fails.
    const QRect r(wanted->mapTo(scroll->viewport(), QPoint()), wanted->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(r)) << "off screen at y " << r.y();
  }
  EXPECT_EQ(screen->nameField()->maxLength(), 100) << "the tables' bound on a name";
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
}

TEST_F(AddEditStudentScreenTest, EachRefusedConfirmationEndsTheSaveWithoutWriting) {
  const Student student = savedPrivateStudent(u"منى"_s);
  // The membership began three days ago, while the moved start case picks yesterday, so that case
  // really changes the date.
  db().execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES ('m1', 'g1', ?, ?)",
               {student.id, QDateTime(QDate::currentDate().addDays(-3), QTime(12, 0))});
  // Gives the membership a charge of 300, so the group already has billing behind it when its
  // start date is moved.
  db().execute("INSERT INTO billing_obligations (id, student_id, group_id, category, source_type, description, "
               "original_amount, adjusted_amount) VALUES ('d1', ?, 'g1', 'tuition', 'group_monthly', 'x', 300, 300)",
               {student.id});
  // Read again after the inserts: the copy returned by savedPrivateStudent was loaded before the
  // membership existed.
  std::optional<Student> withGroup = stored(u"منى"_s);
  ASSERT_TRUE(withGroup);
  struct Case {
    const char* what;
    std::function<void()> change;
    QString title;
  };
  const Case cases[] = {
      {"model switch", [this] { screen->setPaymentType(u"monthly"_s); }, u"تغيير نظام الدفع"_s},
      {"discount",
       [this] {
         screen->setBillingAdjustment(u"discount"_s);
         screen->discountField()->setText(u"10"_s);
       },
       u"تأكيد تغيير سياسة الدفع"_s},
      {"moved start",
       [this] { screen->setGroupEnrollmentStart(u"g1"_s, QDate::currentDate().addDays(-1),
                                                HistoricalBillingChoice::reportsOnly); },
       u"تغيير تاريخ البداية؟"_s},
  };
  // Joins the columns a save would touch into one text to compare later. COALESCE is needed
  // because joining with NULL gives NULL in SQL, which would hide the other two values.
  const QString before = db().scalar("SELECT COALESCE(updated_at, '') || payment_type || billing_adjustment FROM students")->toText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({.student = withGroup, .groupId = std::nullopt});
    c.change();
    asked.clear();
    // Queues a single "no". The harness answers "yes" once the queue is empty, so a save that
    // carried on past the refusal would go through and be caught below.
    confirmAnswers = {false};
    save();
    // Exactly one title is expected, so a second question after the refused one fails too.
    EXPECT_EQ(asked, QStringList{c.title});
    if (QLatin1String(c.what) == "model switch") {
      const QDate today = QDate::currentDate();
      // Goes back to the first of the month before adding one, so the length of the month does not
      // matter: 31 January gives 1 February, and a day in December gives 1 January of the next
      // year.
      const QDate firstOfNext = QDate(today.year(), today.month(), 1).addMonths(1);
      EXPECT_TRUE(askedMessages.back().contains(AppDateFormatter::fullDate(u"ar", firstOfNext.startOfDay())))
          << askedMessages.back().toStdString();
    }
    EXPECT_FALSE(closedWith.has_value());
    // Declining is the teacher's own choice, so no error message goes with it.
    EXPECT_TRUE(snack().isEmpty());
    EXPECT_EQ(db().scalar("SELECT COALESCE(updated_at, '') || payment_type || billing_adjustment FROM students")->toText(), before);
  }
  // Unchanged discount and dates: saved without a question.
  open({.student = withGroup, .groupId = std::nullopt});
  asked.clear();
  save();
  // With no scripted answers a dialog would be answered "yes" and the form would still close with
  // true. Only this list proves that nothing was asked.
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(closedWith, std::optional(true));
}

TEST_F(AddEditStudentScreenTest, ConflictDialogThenOverrideSavesAnyway) {
  (void)savedPrivateStudent(u"خالد"_s, /*sundayAtFive=*/true);
  // Guards the setup: the first student's weekly time must have produced sessions before a clash
  // with it is tested.
  ASSERT_GT(count("SELECT COUNT(*) FROM sessions WHERE is_deleted = 0"), 0);
  open();
  screen->nameField()->setText(u"يوسف"_s);
  // Takes the same default slot as the first student, which makes the clash.
  screen->setup().addSchedule();
  createAnyway = false;
  save();
  ASSERT_TRUE(conflictShown.has_value());
  EXPECT_GT(*conflictShown, 0u);
  EXPECT_FALSE(closedWith.has_value());
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 1);

  // Cleared so that the value checked after the second save comes from a new dialog and not from
  // the first one.
  conflictShown.reset();
  createAnyway = true;
  // Saves the same open form again; the declined conflict left its name and weekly time in place.
  save();
  EXPECT_TRUE(conflictShown.has_value());
  EXPECT_EQ(closedWith, std::optional(true));
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);
}

TEST_F(AddEditStudentScreenTest, SuccessReloadsTheListAndClosesWithTrue) {
  open();
  // The form has its code from the moment it opens, so it can be read here and compared with the
  // stored student later.
  const QString code = screen->studentCode();
  EXPECT_EQ(code.size(), 8);
  EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
  screen->nameField()->setText(u"  ليلى  "_s);
  save();
  EXPECT_EQ(closedWith, std::optional(true));
  // Reads the list's state directly instead of calling stored(), which would load the list itself
  // and hide a save that failed to do so.
  const auto* loaded = std::get_if<StudentsLoaded>(&students().state());
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->students.size(), 1u);
  // The name was typed with two spaces on each side and must be stored without them.
  EXPECT_EQ(loaded->students[0].name, u"ليلى"_s);
  EXPECT_EQ(loaded->students[0].code, std::optional(code));
}

TEST_F(AddEditStudentScreenTest, ScheduleFailuresAreReportedInTheFormLanguage) {
  const StudentScheduleSetupFailure overlap(StudentScheduleSetupFailureCode::internalConflict);
  // The second argument chooses the language: true gives English and false gives Arabic.
  EXPECT_EQ(AddEditStudentScreen::setupFailureMessage(overlap, true), u"Two entered lesson times overlap."_s);
  const StudentScheduleSetupFailure named(StudentScheduleSetupFailureCode::existingConflict, u"Omar"_s);
  EXPECT_EQ(AddEditStudentScreen::setupFailureMessage(named, false), u"يتعارض هذا الموعد مع Omar."_s);
  open();
  screen->nameField()->setText(u"رنا"_s);
  // Both additions get the same default day and hour. Identical times have a message of their own,
  // different from the one for times that merely overlap.
  screen->setup().addSchedule();
  screen->setup().addSchedule();
  save();
  EXPECT_EQ(snack(), u"يوجد موعدان متطابقان. احذف الموعد المكرر."_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
}

// Looked at by hand: a new student, a hybrid student in two groups with the
// historical-dues question, and a failed validation.
// An assistant who may add students but not manage sessions.
TEST_F(AddEditStudentScreenTest, WeeklyTimesWithoutTheSessionsRightAreRefusedNamingTheRight) {
  WorkspaceSessionService& session = sl().get<WorkspaceSessionService>();
  // The rights are replaced before the form opens, so the form's own check on saving is the one
  // that refuses.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::viewStudents,
                                                      WorkspacePermission::createStudents}));
  for (const bool inEnglish : {false, true}) {
    SCOPED_TRACE(inEnglish);
    uikit::useTheme(inEnglish, false);
    open();
    screen->nameField()->setText(u"مريم"_s);
    screen->setup().addSchedule();
    screen->priceField()->setText(u"150"_s);
    save();
    EXPECT_EQ(snack(), inEnglish ? u"Saving weekly lesson times needs the \u201cManage sessions\u201d permission. Ask the "
                                   u"workspace owner for it, or save the student without lesson times."_s
                                 : u"حفظ مواعيد الحصص الأسبوعية يحتاج صلاحية «إدارة الحصص». اطلبها من مالك مساحة "
                                   u"العمل، أو احفظ الطالب بدون مواعيد."_s);
    ASSERT_TRUE(testing::renderToPng(
        *window, testing::screenshotPath(u"student_form_missing_sessions_right_%1.png"_s.arg(inEnglish ? u"en"_s : u"ar"_s))));
    // The refusal comes before any question, so nobody confirms a save that cannot go through.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
    EXPECT_FALSE(closedWith.has_value());
  }
  // Language and theme are shared by the program, so the default is put back for later tests. The
  // form opened in the last round stays open and is used below.
  uikit::useTheme(false, false);

  // Without the weekly times the same assistant saves the student.
  screen->setup().removeSchedule(0);
  // The open form still holds the name and the price from the last round, and now has no weekly
  // time left.
  save();
  EXPECT_EQ(closedWith, std::optional(true));
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 1);
}

// A refusal the form could not foresee (rights that changed meanwhile)
// shows the permission message, never a database error.
TEST_F(AddEditStudentScreenTest, ARefusedSaveShowsThePermissionMessage) {
  open();
  screen->nameField()->setText(u"مريم"_s);
  screen->setup().addSchedule();
  screen->priceField()->setText(u"150"_s);
  // The rights change after the form's own check: the save itself refuses.
  sl().get<WorkspaceSessionService>().setCurrentContext(
      testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                               {WorkspacePermission::viewStudents, WorkspacePermission::createStudents}));
  // Filled in by hand because the call below bypasses the step in which the form builds its own
  // student.
  Student late;
  late.id = u"late"_s;
  late.teacherId = u"1"_s;
  late.name = u"مريم"_s;
  late.paymentType = u"per_session"_s;
  late.sessionPrice = 150;
  // Goes straight to the set-up cubit. saveStudent would refuse first with its longer message, and
  // the repository's refusal would never be reached.
  screen->setup().save(late, false);
  // The harness's save() is not used here, so the waiting has to be done separately.
  settle();
  // The screen did not start this save through its own button path, yet it shows the failure
  // because it follows the cubit's state.
  EXPECT_EQ(snack(), u"ليس لديك صلاحية للقيام بهذا الإجراء."_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
}

TEST_F(AddEditStudentScreenTest, ScreensInBothLanguagesAndThemes) {
  const QDate twoMonthsAgo = QDate::currentDate().addMonths(-2);
  for (const bool inEnglish : {false, true}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(::testing::Message() << inEnglish << dark);
      uikit::useTheme(inEnglish, dark);
      // Gives for example "_en_dark.png", so the first picture of that round is
      // student_form_new_en_dark.png and no round overwrites another.
      const QString suffix = u"_%1_%2.png"_s.arg(inEnglish ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      // Returns nothing, as ASSERT_TRUE requires. A failed picture therefore leaves only the
      // lambda, and the test goes on with the next one.
      auto shot = [&](const QString& what, int height) {
        ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"student_form_"_s + what + suffix),
                                         QSize(820, height)));
      };
      open();
      shot(u"new"_s, 2000);

      screen->nameField()->setText(u"Hana Adel"_s);
      // Private lessons are already on in a new form, so this makes the student a hybrid one.
      screen->setGroupEnrollment(true);
      screen->onGroupSelectionChanged({u"g1"_s, u"g2"_s});
      screen->setGroupEnrollmentStart(u"g1"_s, twoMonthsAgo, HistoricalBillingChoice::fromEnrollmentDate);
      screen->onGroupSelectionChanged({u"g1"_s, u"g2"_s});
      screen->setup().addSchedule();
      settle();
      shot(u"hybrid"_s, 2900);

      // Starts from an empty form again, so the missing name adds its error to those of the values
      // typed below.
      open();
      screen->priceField()->setText(u"-5"_s);
      screen->setBillingAdjustment(u"discount"_s);
      screen->discountField()->setText(u"120"_s);
      save();
      shot(u"invalid"_s, 2300);
    }
  }
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
