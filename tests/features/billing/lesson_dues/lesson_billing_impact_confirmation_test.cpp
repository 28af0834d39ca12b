// The billing question before a lesson change, over the lesson dues' real
// preview on a file account.
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"
#include "core/widgets/cards/styled_text.h"
#include "l10n/app_localizations.h"

#include "lesson_due_fixture.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

QString dialogTitle(ConfirmationDialog* d) { return d->titleText()->text(); }
// An absent message child gives an empty text, so the contains checks fail with a readable result
// instead of a crash.
QString dialogMessage(ConfirmationDialog* d) {
  auto* m = d->findChild<StyledText*>(QStringLiteral("message"));
  return m ? m->text() : QString();
}

// Pending events run first so that a dialog about to open is up. Hidden ones are passed over,
// since a dialog already answered may not be deleted yet.
ConfirmationDialog* openConfirmation() {
  testing::processEvents();
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* d = qobject_cast<ConfirmationDialog*>(w); d && d->isVisible()) return d;
  }
  return nullptr;
}

// Nothing here writes the lesson change itself: the tests ask with a preview, answer through the
// dialog's buttons where one opens, and read the future.
class LessonBillingImpactConfirmationTest : public testing::LessonDueFixture {
protected:
  void SetUp() override {
    LessonDueFixture::SetUp();
    setStudent(u"s1"_s, u"per_session"_s, 150);
    setStudent(u"s2"_s, u"per_session"_s, 150);
    host.resize(500, 400);
    host.show();
  }
  // A preview can report only dues that exist, so the lessons are reconciled first, in the order
  // they were inserted.
  void reconcileAll() {
    for (const QString& id : testing::rowsOf(c(), u"SELECT id FROM sessions ORDER BY rowid"_s))
      reconciler->reconcileSession(id);
  }
  LessonBillingImpactConfirmation::Preview preview() { return reconciler->previewLessonChangeFunction(); }

  QWidget host;
};

TEST_F(LessonBillingImpactConfirmationTest, NoDueTouchedAnswersYesWithoutADialog) {
  addLesson({.id = u"L"_s, .student = u"s1"_s, .price = 150});
  reconcileAll();
  QFuture<bool> answer = LessonBillingImpactConfirmation::confirm(&host, u"attended"_s, u"L"_s, std::nullopt, preview());
  // Attended to attended touches no due, so the future is already finished on return, without a
  // turn of the event loop.
  ASSERT_TRUE(answer.isFinished());
  EXPECT_TRUE(answer.result());
  EXPECT_EQ(openConfirmation(), nullptr);
}

TEST_F(LessonBillingImpactConfirmationTest, UnpaidCancelAsksAndFollowsTheAnswer) {
  addLesson({.id = u"L"_s, .student = u"s1"_s, .price = 150});
  reconcileAll();
  // Asking changes no data, so the same lesson can be asked about twice, first refused and then
  // confirmed.
  for (bool proceed : {false, true}) {
    QFuture<bool> answer =
        LessonBillingImpactConfirmation::confirm(&host, u"cancelled"_s, u"L"_s, std::nullopt, preview());
    ConfirmationDialog* dialog = openConfirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialogTitle(dialog), u"سيتغير المستحق على الطالب"_s);
    // Amounts are shown in Arabic digits: this is 150, the whole unpaid due.
    EXPECT_TRUE(dialogMessage(dialog).contains(u"١٥٠"_s)) << dialogMessage(dialog).toStdString();
    (proceed ? dialog->confirmButton() : dialog->cancelButton())->click();
    testing::processEvents();
    ASSERT_TRUE(answer.isFinished());
    EXPECT_EQ(answer.result(), proceed);
  }
}

TEST_F(LessonBillingImpactConfirmationTest, PartlyPaidLessonNamesTheDroppedAndTheCreditedAmounts) {
  addLesson({.id = u"L"_s, .student = u"s1"_s, .price = 150});
  reconcileAll();
  // With 100 of the 150 paid, the absence drops 50 from the dues and leaves 100 as credit; the
  // message must name both.
  pay(u"p1"_s, 100, {{sessionDue(u"s1"_s, u"L"_s), 100}}, std::nullopt, u"s1"_s);
  QFuture<bool> answer = LessonBillingImpactConfirmation::confirm(&host, u"absent"_s, u"L"_s, std::nullopt, preview());
  ConfirmationDialog* dialog = openConfirmation();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialogTitle(dialog), u"هذه الحصة مدفوعة"_s);
  EXPECT_TRUE(dialogMessage(dialog).contains(u"٥٠"_s) && dialogMessage(dialog).contains(u"١٠٠"_s))
      << dialogMessage(dialog).toStdString();
  dialog->cancelButton()->click();
  testing::processEvents();
  EXPECT_FALSE(answer.result());
}

TEST_F(LessonBillingImpactConfirmationTest, FailedPreviewGoesOnAndGoneViewAnswers) {
  auto throwing = [](const QString&, const std::optional<QString>&, bool,
                     const std::optional<QString>&) -> LessonBillingImpact { throw std::runtime_error("boom"); };
  // A preview that throws must not block the lesson change: the answer is yes and no dialog opens.
  EXPECT_TRUE(LessonBillingImpactConfirmation::confirm(&host, u"cancelled"_s, u"L"_s, std::nullopt, throwing).result());
  EXPECT_EQ(openConfirmation(), nullptr);
  // With no view left to ask in, the answer is no, even though the same failing preview means yes
  // when there is a view.
  EXPECT_FALSE(LessonBillingImpactConfirmation::confirmAttendanceChanges(nullptr, {{u"s1"_s, u"absent"_s}}, u"G"_s,
                                                                         throwing)
                   .result());
}

TEST_F(LessonBillingImpactConfirmationTest, GroupChangesAreAskedOnceWithTheSum) {
  addLesson({.id = u"G"_s, .group = u"g1"_s, .status = u"scheduled"_s, .price = 150, .billingType = u"per_session"_s});
  addAttendance(u"G"_s, u"s1"_s);
  addAttendance(u"G"_s, u"s2"_s);
  reconcileAll();
  QFuture<bool> answer = LessonBillingImpactConfirmation::confirmAttendanceChanges(
      &host, {{u"s1"_s, u"absent"_s}, {u"s2"_s, u"absent"_s}}, u"G"_s, preview());
  ConfirmationDialog* dialog = openConfirmation();
  ASSERT_NE(dialog, nullptr);
  // Two unpaid dues of 150 are summed into one question of 300.
  EXPECT_TRUE(dialogMessage(dialog).contains(u"٣٠٠"_s)) << dialogMessage(dialog).toStdString();
  dialog->confirmButton()->click();
  testing::processEvents();
  EXPECT_TRUE(answer.result());
}

TEST(LessonBillingImpactConfirmationMessageTest, FirstMatchingRowInBothLanguages) {
  // The brackets mark where a formatted amount lands, so the rows don't depend on a currency
  // format.
  const auto money = [](qint64 v) { return u"<"_s + QString::number(v) + u">"_s; };
  struct Row {
    LessonBillingImpact impact;
    const char* englishTitle;
    const char* englishMessage;
  };
  // A paid amount decides the wording first: with 50 dropped and 100 credited the title is the one
  // for a paid lesson, not the one about what is owed. The monthly text appears when both amounts
  // are 0.
  const Row rows[] = {
      {{50, 100, false, u"EGP"_s}, "This lesson is paid",
       "<50> will no longer be counted in the dues, and the <100> already paid will stay as the student's credit."},
      {{0, 100, false, u"EGP"_s}, "This lesson is paid", "The payment won't be lost: <100> will stay as the student's credit."},
      {{0, 0, true, u"EGP"_s}, "The monthly subscription continues", "Cancelling one lesson doesn't change this month's fee."},
      {{150, 0, false, u"EGP"_s}, "This changes what the student owes", "<150> will no longer be counted in the dues after this change."},
  };
  const auto en = lookupAppLocalizations(QLocale(u"en"_s));
  const auto ar = lookupAppLocalizations(QLocale(u"ar"_s));
  ASSERT_TRUE(en && ar);
  for (const Row& r : rows) {
    const auto m = LessonBillingImpactConfirmation::messageFor(r.impact, **en, money);
    EXPECT_EQ(m.title, QString::fromUtf8(r.englishTitle));
    EXPECT_EQ(m.message, QString::fromUtf8(r.englishMessage));
    // The Arabic side is checked just for being present here; one full sentence is compared after
    // the loop.
    EXPECT_FALSE(LessonBillingImpactConfirmation::messageFor(r.impact, **ar, money).message.isEmpty());
  }
  EXPECT_EQ(LessonBillingImpactConfirmation::messageFor({50, 100, false, u"EGP"_s}, **ar, money).message,
            u"لن يُحتسب <50> ضمن المستحقات، وسيبقى <100> المدفوع رصيدًا لصالح الطالب."_s);
  // With both amounts 0 and no monthly fee running on, there is nothing to ask.
  EXPECT_FALSE(LessonBillingImpactConfirmation::asksConfirmation({0, 0, false, u"EGP"_s}));
}

}  // namespace
}  // namespace quorvi
