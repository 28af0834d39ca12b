/*
 * Previews what a lesson change does to the dues, sums the effect per currency and asks for
 * agreement when there is something to agree to. confirm() handles one change and
 * confirmAttendanceChanges() several; both gather impacts in a Totals and pass it to ask(), which
 * picks the message and opens the dialog. Empty totals mean there is no question, and ask() then
 * answers true at once. An exception during the preview empties the totals, so a failed preview
 * counts as no impact.
 */
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"

#include "core/di/service_locator.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <stdexcept>

namespace quorvi {

namespace {

// In lessonImpactPaidAndRemoved %1 is the amount leaving the dues and %2 the amount already paid;
// each translation has to keep that meaning, whatever order it puts them in.
const AppTextTable kLessonBillingImpactTexts({
    {u"lessonImpactPaidTitle", u"هذه الحصة مدفوعة", u"This lesson is paid"},
    {u"lessonImpactMonthlyTitle", u"الاشتراك الشهري مستمر", u"The monthly subscription continues"},
    {u"lessonImpactOwesTitle", u"سيتغير المستحق على الطالب", u"This changes what the student owes"},
    {u"lessonImpactPaidAndRemoved", u"لن يُحتسب %1 ضمن المستحقات، وسيبقى %2 المدفوع رصيدًا لصالح الطالب.",
     u"%1 will no longer be counted in the dues, and the %2 already paid will stay as the student's credit."},
    {u"lessonImpactPaidOnly", u"لن تضيع الدفعة، وسيبقى %1 رصيدًا لصالح الطالب.",
     u"The payment won't be lost: %1 will stay as the student's credit."},
    {u"lessonImpactMonthlyMessage", u"إلغاء حصة واحدة لا يغيّر رسوم هذا الشهر.",
     u"Cancelling one lesson doesn't change this month's fee."},
    {u"lessonImpactOwesMessage", u"لن يُحتسب %1 ضمن المستحقات بعد هذا التغيير.",
     u"%1 will no longer be counted in the dues after this change."},
    {u"lessonImpactContinue", u"متابعة", u"Continue"},
    {u"lessonImpactCancel", u"إلغاء", u"Cancel"},
});

// Each id repeats a key of the table above, so the two have to be renamed together.
constexpr TextId kImpactPaidTitle{u"lessonImpactPaidTitle"};
constexpr TextId kImpactMonthlyTitle{u"lessonImpactMonthlyTitle"};
constexpr TextId kImpactOwesTitle{u"lessonImpactOwesTitle"};
constexpr TextId kImpactPaidAndRemoved{u"lessonImpactPaidAndRemoved"};
constexpr TextId kImpactPaidOnly{u"lessonImpactPaidOnly"};
constexpr TextId kImpactMonthlyMessage{u"lessonImpactMonthlyMessage"};
constexpr TextId kImpactOwesMessage{u"lessonImpactOwesMessage"};
constexpr TextId kImpactContinue{u"lessonImpactContinue"};
constexpr TextId kImpactCancel{u"lessonImpactCancel"};

// An empty preview stands for the container's, so the callers below can run the result without
// testing it.
LessonBillingImpactConfirmation::Preview previewOrContainer(LessonBillingImpactConfirmation::Preview preview) {
  return preview ? std::move(preview) : LessonBillingImpactConfirmation::Preview(
                                            &LessonBillingImpactConfirmation::previewFromContainer);
}

}  // namespace

LessonBillingImpact LessonBillingImpactConfirmation::previewFromContainer(const QString& sessionId,
                                                                          const std::optional<QString>& attendeeId,
                                                                          bool deleteLesson,
                                                                          const std::optional<QString>& newStatus) {
  const LessonChangePreviewService& service = sl().get<LessonChangePreviewService>();
  // A registered service may still carry an empty function. The exception is caught in confirm()
  // and confirmAttendanceChanges(), where it counts as no impact.
  if (!service.preview) throw std::runtime_error("no lesson change preview");
  return service.preview(sessionId, attendeeId, deleteLesson, newStatus);
}

bool LessonBillingImpactConfirmation::asksConfirmation(const LessonBillingImpact& impact) {
  return !impact.byCurrency().empty();
}

QFuture<bool> LessonBillingImpactConfirmation::confirm(QWidget* context, const QString& newStatus,
                                                       const QString& sessionId,
                                                       const std::optional<QString>& attendeeId, Preview preview) {
  // The preview runs code from outside this class before the widget is used, so the widget is
  // watched in case it is destroyed meanwhile.
  QPointer<QWidget> view(context);
  Totals totals;
  try {
    // The `false` says that the lesson is not being deleted; this path previews a change of status
    // only.
    totals.add(previewOrContainer(std::move(preview))(sessionId, attendeeId, false, newStatus));
  } catch (const std::exception& e) {
    qWarning("Lesson billing impact preview failed, going on: %s", e.what());
    totals = {};
  } catch (...) {
    qWarning("Lesson billing impact preview failed, going on");
    totals = {};
  }
  // Tested before the widget, so a change that touches no money goes ahead even when the context
  // is gone.
  if (!totals.asksConfirmation()) return QtFuture::makeReadyFuture(true);
  // Money would move and nobody is left to agree to it.
  if (!view) return QtFuture::makeReadyFuture(false);
  return ask(view, totals);
}

QFuture<bool> LessonBillingImpactConfirmation::confirmAttendanceChanges(
    QWidget* context, const std::vector<std::pair<QString, QString>>& changes, const QString& sessionId,
    Preview preview) {
  QPointer<QWidget> view(context);
  Totals totals;
  try {
    const Preview run = previewOrContainer(std::move(preview));
    // Each student is previewed separately against the same lesson, and the impacts meet in one
    // Totals so that a single question covers them all.
    for (const auto& [studentId, status] : changes) totals.add(run(sessionId, studentId, false, status));
  } catch (const std::exception& e) {
    qWarning("Lesson billing impact preview failed, going on: %s", e.what());
    // Sums gathered before the failure are dropped too: if the third of five previews throws, the
    // first two no longer count, and no dialog shows a partial amount.
    totals = {};
  } catch (...) {
    qWarning("Lesson billing impact preview failed, going on");
    totals = {};
  }
  // Tested before the totals, so a missing context gives false here even when no money is
  // involved.
  if (!view) return QtFuture::makeReadyFuture(false);
  return ask(view, totals);
}

void LessonBillingImpactConfirmation::Totals::add(const LessonBillingImpact& impact) {
  // An impact may hold several currencies and is split first; one that asks nothing yields no
  // lines and leaves the totals unchanged.
  for (const LessonBillingImpact& line : impact.byCurrency()) {
    bool merged = false;
    for (LessonBillingImpact& same : byCurrency) {
      // Adding 100 EGP, 20 $ and then 50 EGP leaves two entries, 150 EGP and 20 $. A currency has
      // at most one entry, which is why the search can stop at the first match.
      if (same.currency != line.currency) continue;
      same = same + line;
      merged = true;
      break;
    }
    if (!merged) byCurrency.push_back(line);
  }
}

LessonBillingImpactConfirmation::Message LessonBillingImpactConfirmation::messageFor(
    const LessonBillingImpact& impact, const AppLocalizations& l10n, const std::function<QString(qint64)>& money) {
  // Each currency of the impact on its own.
  Totals one;
  one.byCurrency = impact.byCurrency();
  // An impact that splits into no currency is passed on as it stands, so that its own fields still
  // pick the message.
  if (one.byCurrency.empty()) one.byCurrency.push_back(impact);
  // The caller's `money` takes no currency, so this wrapper drops it.
  return messageFor(one, l10n, [&money](qint64 amount, const QString&) { return money(amount); });
}

LessonBillingImpactConfirmation::Message LessonBillingImpactConfirmation::messageFor(
    const Totals& totals, const AppLocalizations& l10n, const std::function<QString(qint64, const QString&)>& money) {
  // Each currency that has some of the amount, joined.
  const auto amounts = [&](qint64 LessonBillingImpact::* field) {
    QStringList parts;
    for (const LessonBillingImpact& impact : totals.byCurrency) {
      // Zero amounts are left out, so an empty string from this helper means that no currency
      // carries the amount; the choice of message below depends on that.
      if (impact.*field > 0) parts.append(money(impact.*field, impact.currency));
    }
    return parts.join(QStringLiteral(" + "));
  };
  const QString removed = amounts(&LessonBillingImpact::droppedAmount);
  const QString paid = amounts(&LessonBillingImpact::creditedAmount);
  // The case with both amounts has to come first, as the later tests look at one amount only. With
  // 150 dropped and 100 credited this row is used; 100 credited alone gives the paid-only text,
  // and 150 dropped alone the owes text.
  if (!paid.isEmpty() && !removed.isEmpty()) {
    // The two-argument arg() fills both places in one pass, so text inserted for %1 is not
    // searched again for %2.
    return {l10n.text(kImpactPaidTitle), l10n.text(kImpactPaidAndRemoved).arg(removed, paid)};
  }
  if (!paid.isEmpty()) return {l10n.text(kImpactPaidTitle), l10n.text(kImpactPaidOnly).arg(paid)};
  // With neither amount present, what remains to tell is that the monthly fee continues.
  if (removed.isEmpty()) return {l10n.text(kImpactMonthlyTitle), l10n.text(kImpactMonthlyMessage)};
  return {l10n.text(kImpactOwesTitle), l10n.text(kImpactOwesMessage).arg(removed)};
}

QFuture<bool> LessonBillingImpactConfirmation::ask(QWidget* context, const Totals& totals) {
  // confirmAttendanceChanges() relies on this test: it does not check for empty totals itself, and
  // without it a change touching no money would open the monthly message.
  if (!totals.asksConfirmation()) return QtFuture::makeReadyFuture(true);
  const AppLocalizations& l10n = AppLocalizations::of(context);
  const QString language = l10n.localeName();
  // The lambda may capture by reference because messageFor() calls it before returning; the dialog
  // receives finished strings.
  const Message m = messageFor(totals, l10n, [&](qint64 amount, const QString& currency) {
    return CurrencyFormatter::format(amount, currency, language);
  });
  return ConfirmationDialog::show(context, m.title, m.message, l10n.text(kImpactCancel), l10n.text(kImpactContinue),
                                  false);
}

}  // namespace quorvi
