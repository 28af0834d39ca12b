// The billing question before lesson changes: several attendees at once,
// amounts of two currencies kept apart, and a view that went away.
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"
#include "l10n/app_localizations.h"

#include "../../billing/lesson_dues/lesson_due_fixture.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using Confirmation = LessonBillingImpactConfirmation;

// Pending events are run first, so a dialog opened through the event loop is visible before the
// search starts. Dialogs that were closed but not yet destroyed are passed over by the isVisible
// check. Null means no such dialog is on screen, which the tests also use to prove that nothing
// was asked.
ConfirmationDialog* shownImpactDialog() {
  testing::processEvents();
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* d = qobject_cast<ConfirmationDialog*>(w); d && d->isVisible()) return d;
  }
  return nullptr;
}

// The label is found by its object name, so renaming it in the dialog makes this return an empty
// string and the text comparisons fail instead of crashing.
QString impactMessage(ConfirmationDialog* d) {
  auto* m = d->findChild<StyledText*>(QStringLiteral("message"));
  return m ? m->text() : QString();
}

class LessonBillingImpactConfirmationSumsTest : public testing::LessonDueFixture {
protected:
  void SetUp() override {
    LessonDueFixture::SetUp();
    // This switch and the theme are global to the program, so TearDown puts both back for the
    // tests that run later.
    ReduceMotion::setEnabled(true);
    // Arabic, whatever language an earlier test of the program left.
    uikit::useTheme(false, false);
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Camil')");
    for (const QString& id : {u"s1"_s, u"s2"_s, u"s3"_s}) setStudent(id, u"per_session"_s, 150);
    host.resize(600, 500);
    host.show();
  }
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
    LessonDueFixture::TearDown();
  }
  // A preview that answers per attendee from a table, as two currencies need.
  static Confirmation::Preview byAttendee(std::map<QString, LessonBillingImpact> impacts) {
    // The map is captured by copy, so the preview stays usable after the argument is gone. A call
    // without an attendee looks up the empty key, and an attendee missing from the table makes
    // at() throw.
    return [impacts](const QString&, const std::optional<QString>& attendee, bool,
                     const std::optional<QString>&) { return impacts.at(attendee.value_or(QString())); };
  }

  QWidget host;
};

// Three attendees owe 150 each and s3 has paid. The unpaid 150 + 150 become the 300 that is no
// longer counted, and the 150 of s3 becomes the credit.
TEST_F(LessonBillingImpactConfirmationSumsTest, ThreeAbsencesAreAskedOnceWithTheirSum) {
  addLesson({.id = u"G"_s, .group = u"g1"_s, .status = u"scheduled"_s, .price = 150, .billingType = u"per_session"_s});
  for (const QString& id : {u"s1"_s, u"s2"_s, u"s3"_s}) addAttendance(u"G"_s, id);
  // Reconciling comes after the attendance rows and before the payment, which is allocated to the
  // due of s3 for this lesson.
  for (const QString& id : testing::rowsOf(c(), u"SELECT id FROM sessions"_s)) reconciler->reconcileSession(id);
  pay(u"p1"_s, 150, {{sessionDue(u"s3"_s, u"G"_s), 150}}, std::nullopt, u"s3"_s);

  QFuture<bool> answer = Confirmation::confirmAttendanceChanges(
      &host, {{u"s1"_s, u"absent"_s}, {u"s2"_s, u"absent"_s}, {u"s3"_s, u"absent"_s}}, u"G"_s,
      reconciler->previewLessonChangeFunction());
  ConfirmationDialog* dialog = shownImpactDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText()->text(), u"هذه الحصة مدفوعة"_s);
  EXPECT_EQ(impactMessage(dialog), u"لن يُحتسب ٣٠٠ ج.م ضمن المستحقات، وسيبقى ١٥٠ ج.م المدفوع رصيدًا لصالح الطالب."_s);
  EXPECT_EQ(shownImpactDialog(), dialog) << "one dialog for the three";
  // The future finishes only once the dialog is answered and the event loop has run. Cancelling
  // must give false, so the caller leaves the attendance as it was.
  dialog->cancelButton()->click();
  testing::processEvents();
  ASSERT_TRUE(answer.isFinished());
  EXPECT_FALSE(answer.result());
}

// EGP adds up to 150 + 100 = 250 although the USD attendee stands between the two. USD keeps its
// own 20 to remove and 30 already paid.
TEST_F(LessonBillingImpactConfirmationSumsTest, TwoCurrenciesAreAddedApartAndTheDialogNamesEach) {
  const auto preview = byAttendee({{u"s1"_s, {150, 0, false, u"EGP"_s}},
                                   {u"s2"_s, {20, 30, false, u"USD"_s}},
                                   {u"s3"_s, {100, 0, false, u"EGP"_s}}});
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    const QString lang = english ? u"en"_s : u"ar"_s;
    QFuture<bool> answer = Confirmation::confirmAttendanceChanges(
        &host, {{u"s1"_s, u"absent"_s}, {u"s2"_s, u"absent"_s}, {u"s3"_s, u"absent"_s}}, u"G"_s, preview);
    ConfirmationDialog* dialog = shownImpactDialog();
    ASSERT_NE(dialog, nullptr);
    // The expected amounts go through the same formatter as the dialog, so this checks the sums,
    // their order and the joining plus sign, not the digits of a language.
    const QString removed = CurrencyFormatter::format(250, u"EGP", lang) + u" + "_s +
                            CurrencyFormatter::format(20, u"USD", lang);
    const QString paid = CurrencyFormatter::format(30, u"USD", lang);
    EXPECT_EQ(impactMessage(dialog),
              english ? removed + u" will no longer be counted in the dues, and the "_s + paid +
                            u" already paid will stay as the student's credit."_s
                      : u"لن يُحتسب "_s + removed + u" ضمن المستحقات، وسيبقى "_s + paid +
                            u" المدفوع رصيدًا لصالح الطالب."_s);
    testing::processEvents(10);
    ASSERT_TRUE(testing::renderToPng(host, testing::screenshotPath(u"lesson_impact_two_currencies_%1.png"_s.arg(lang)),
                                     QSize(600, 500)));
    // Confirming also ends this pass's dialog. Left open, it could be the one shownImpactDialog
    // finds in the next language.
    dialog->confirmButton()->click();
    testing::processEvents();
    EXPECT_TRUE(answer.result());
  }
}

TEST_F(LessonBillingImpactConfirmationSumsTest, MessageRowsOverSeveralCurrencies) {
  // The angle brackets mark which parts of a sentence came from the money formatter, and plain
  // digits keep the expected texts free of locale rules.
  const auto money = [](qint64 v, const QString& c) { return u"<"_s + QString::number(v) + u' ' + c + u">"_s; };
  struct Row {
    std::vector<LessonBillingImpact> impacts;
    const char* title;
    const char* message;
  };
  // The sentence is chosen from the totals of all impacts together. An unpaid 150 EGP and a paid
  // 40 USD give the two-part text although no single impact has both. In the fourth row 150 + 50
  // EGP join into 200 ahead of the USD, and in the last row the zero EGP is not named.
  const Row rows[] = {
      {{{150, 0, false, u"EGP"_s}, {0, 40, false, u"USD"_s}}, "This lesson is paid",
       "<150 EGP> will no longer be counted in the dues, and the <40 USD> already paid will stay as the student's "
       "credit."},
      {{{0, 100, false, u"EGP"_s}, {0, 40, false, u"USD"_s}}, "This lesson is paid",
       "The payment won't be lost: <100 EGP> + <40 USD> will stay as the student's credit."},
      {{{0, 0, true, u"EGP"_s}, {0, 0, true, u"USD"_s}}, "The monthly subscription continues",
       "Cancelling one lesson doesn't change this month's fee."},
      {{{150, 0, false, u"EGP"_s}, {20, 0, false, u"USD"_s}, {50, 0, false, u"EGP"_s}},
       "This changes what the student owes", "<200 EGP> + <20 USD> will no longer be counted in the dues after this change."},
      {{{0, 0, false, u"EGP"_s}, {70, 0, false, u"USD"_s}}, "This changes what the student owes",
       "<70 USD> will no longer be counted in the dues after this change."},
  };
  const auto en = lookupAppLocalizations(QLocale(u"en"_s));
  ASSERT_TRUE(en);
  for (const Row& r : rows) {
    // Totals accumulate through add, so every row starts with a fresh object.
    Confirmation::Totals totals;
    for (const LessonBillingImpact& impact : r.impacts) totals.add(impact);
    const auto m = Confirmation::messageFor(totals, **en, money);
    EXPECT_EQ(m.title, QString::fromUtf8(r.title));
    EXPECT_EQ(m.message, QString::fromUtf8(r.message));
  }
}

// With a null host nobody can be asked. A lesson change then goes on only if its impact is empty,
// while an attendance change answers false in all four cases, the empty impact included.
TEST_F(LessonBillingImpactConfirmationSumsTest, AGoneViewStopsOnlyAChangeThatMovesMoney) {
  struct Case {
    const char* name;
    LessonBillingImpact impact;
    bool confirmAnswer;
  };
  const Case cases[] = {
      {"no impact", {}, true},
      {"unpaid amount", {150, 0, false, u"EGP"_s}, false},
      {"paid amount", {0, 150, false, u"EGP"_s}, false},
      {"monthly flag", {0, 0, true, u"EGP"_s}, false},
  };
  for (const Case& k : cases) {
    // Both keys are needed: confirm asks for the lesson without an attendee, and the attendance
    // call asks for s1.
    const auto preview = byAttendee({{QString(), k.impact}, {u"s1"_s, k.impact}});
    // The result is read without running events, so the future has to be finished already when no
    // dialog can open.
    EXPECT_EQ(Confirmation::confirm(nullptr, u"cancelled"_s, u"L"_s, std::nullopt, preview).result(), k.confirmAnswer)
        << k.name;
    EXPECT_FALSE(Confirmation::confirmAttendanceChanges(nullptr, {{u"s1"_s, u"absent"_s}}, u"L"_s, preview).result())
        << k.name;
  }
  EXPECT_EQ(shownImpactDialog(), nullptr);

  // A failed preview still goes on, and says so in the log.
  testing::LogCapture log;
  // The return type is written out because a body that only throws would be deduced as void and
  // would not fit the Preview type.
  const Confirmation::Preview throwing = [](const QString&, const std::optional<QString>&, bool,
                                            const std::optional<QString>&) -> LessonBillingImpact {
    throw std::runtime_error("preview broke");
  };
  // The host is alive here, so the true answers come from the failed preview and not from the rule
  // for a missing view.
  EXPECT_TRUE(Confirmation::confirm(&host, u"cancelled"_s, u"L"_s, std::nullopt, throwing).result());
  EXPECT_TRUE(Confirmation::confirmAttendanceChanges(&host, {{u"s1"_s, u"absent"_s}}, u"L"_s, throwing).result());
  EXPECT_TRUE(log.contains(u"preview broke"_s));
  EXPECT_EQ(shownImpactDialog(), nullptr);
}

}  // namespace
}  // namespace quorvi
