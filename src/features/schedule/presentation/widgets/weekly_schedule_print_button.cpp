/*
 * Shows a print button that swaps to a spinner while a weekly schedule is being sent to print. The
 * weekly, group and student state holders feed canPrint, and refresh installs or removes the press
 * handler whenever one of them or busy_ changes. A press copies the schedules, sets the busy
 * state, builds plain print data and hands it to the print use case. Success, refusal and failure
 * all end in the same finish step, which shows a message and makes the button usable again.
 */
#include "features/schedule/presentation/widgets/weekly_schedule_print_button.h"

#include "core/di/async_support.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/schedule/domain/repositories/weekly_schedule_print_repository.h"
#include "features/schedule/domain/usecases/print_weekly_schedule.h"
#include "features/schedule/presentation/bloc/weekly_schedule_target.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPointer>
#include <QStackedLayout>

#include <algorithm>
#include <chrono>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kPrintScheduleIcon{0xe8ad, MaterialIconStyle::rounded};

QString printButtonTooltip(const AppLocalizations& texts) {
  return texts.pick(u"طباعة الجدول الأسبوعي", u"Print weekly schedule");
}

/// The full weekday names of the weekly view, Sunday first.
QString printDayName(const AppLocalizations& texts, int day) {
  // Indexed straight by day number with no range check, so day must be 0 (Sunday) to 6 (Saturday).
  static constexpr QStringView kArabic[] = {u"الأحد",   u"الاثنين", u"الثلاثاء", u"الأربعاء",
                                            u"الخميس", u"الجمعة",  u"السبت"};
  static constexpr QStringView kEnglish[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                             u"Thursday", u"Friday", u"Saturday"};
  return texts.pick(kArabic[day], kEnglish[day]);
}

}  // namespace

WeeklySchedulePrintButton::WeeklySchedulePrintButton(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  // A clock passed in by the caller fixes the date printed on the sheet; without one the system
  // time is used.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  setObjectName(QStringLiteral("WeeklySchedulePrintButton"));
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  button_ = new AppIconButton(kPrintScheduleIcon, 22, printButtonTooltip(AppLocalizations::of(this)), {});
  button_->setObjectName(QStringLiteral("printButton"));
  // The order of adding matters: the button becomes index 0 and the spinner box index 1, the
  // numbers setBusy switches between.
  stack_->addWidget(button_);
  auto* spinnerBox = new QWidget();
  spinnerBox->setFixedSize(AppIconButton::kSize, AppIconButton::kSize);
  auto* spinnerLayout = new QStackedLayout(spinnerBox);
  spinner_ = new CircularSpinner(18, 2);
  spinnerLayout->addWidget(spinner_);
  spinnerLayout->setAlignment(spinner_, Qt::AlignCenter);
  stack_->addWidget(spinnerBox);
  setFixedSize(AppIconButton::kSize, AppIconButton::kSize);

  // Each of the three state holders may change what can be printed.
  if (deps_.weekly) deps_.weekly->listen(this, [this](const WeeklyScheduleState&) { refresh(); });
  if (deps_.groups) deps_.groups->listen(this, [this](const GroupsState&) { refresh(); });
  if (deps_.students) deps_.students->listen(this, [this](const StudentsState&) { refresh(); });
  // Sets the first handler from the states as they are now, without waiting for a change.
  refresh();
}

// All three holders must be present and loaded, since the entry names are resolved from groups and
// students. An empty schedule list also counts as nothing to print.
bool WeeklySchedulePrintButton::canPrint() const {
  if (busy_ || deps_.weekly == nullptr || deps_.groups == nullptr || deps_.students == nullptr) return false;
  const auto* schedules = loadedSchedulesOf(deps_.weekly->state());
  return schedules != nullptr && !schedules->empty() && loadedGroupsOf(deps_.groups->state()) != nullptr &&
         loadedStudentsOf(deps_.students->state()) != nullptr;
}

void WeeklySchedulePrintButton::refresh() {
  // An empty function stands for no press handler, so a press has nothing to run while printing is
  // not possible.
  button_->setOnPressed(canPrint() ? std::function<void()>([this] { print(); }) : std::function<void()>());
}

void WeeklySchedulePrintButton::setBusy(bool busy) {
  // Must be stored before refresh, because canPrint reads it.
  busy_ = busy;
  stack_->setCurrentIndex(busy ? 1 : 0);
  refresh();
}

void WeeklySchedulePrintButton::print() {
  if (!canPrint()) return;
  // A copy, so the list being printed does not depend on the weekly state staying as it is.
  const std::vector<RecurringScheduleData> schedules = *loadedSchedulesOf(deps_.weekly->state());
  setBusy(true);
  // The print result can arrive after the widget is destroyed; the pointer then reads null and
  // finish returns before touching it.
  QPointer<WeeklySchedulePrintButton> self(this);
  const auto finish = [self](const std::exception_ptr& error, bool printed) {
    // A page left meanwhile shows nothing.
    if (!self) return;
    const AppLocalizations& texts = AppLocalizations::of(self);
    if (!error) {
      AppSnackBar::showInfo(self, printed ? texts.pick(u"تم إرسال الجدول إلى الطباعة", u"Weekly schedule sent to the printer")
                                          : texts.pick(u"لم تتم الطباعة", u"Nothing was printed"));
    } else {
      // Rethrowing lets the catch clauses sort the stored error by type: unavailable printing is a
      // plain notice, anything else an error message.
      try {
        std::rethrow_exception(error);
      } catch (const WeeklySchedulePrintUnavailable&) {
        AppSnackBar::showInfo(self, texts.pick(u"الطباعة غير متاحة بعد", u"Printing is not available yet"));
      } catch (...) {
        AppSnackBar::showError(self, texts.pick(u"تعذّر فتح نافذة الطباعة", u"Could not open the print dialog"));
      }
    }
    self->setBusy(false);
  };
  // Building the data or starting the call may throw before there is a future to wait for. Those
  // errors take the same finish path, otherwise the spinner would stay.
  try {
    const WeeklySchedulePrintData data =
        buildPrintData(schedules, deps_.groups->state(), deps_.students->state(), AppLocalizations::of(this),
                       deps_.clock(), layoutDirection() == Qt::RightToLeft);
    whenFinished(deps_.print->call(data), [finish](const QFuture<bool>& done) {
      const std::exception_ptr error = futureError(done);
      // result() is read only when there is no error and a result exists; a future that ends
      // without one counts as not printed.
      finish(error, !error && done.resultCount() > 0 && done.result());
    });
  } catch (...) {
    finish(std::current_exception(), false);
  }
}

// Works from its arguments alone and reads no member, so equal input gives equal print data.
// Always yields seven days from Sunday on; a day without slots keeps its place with an empty entry
// list.
WeeklySchedulePrintData WeeklySchedulePrintButton::buildPrintData(const std::vector<RecurringScheduleData>& schedules,
                                                                  const GroupsState& groups,
                                                                  const StudentsState& students,
                                                                  const AppLocalizations& texts, const QDateTime& now,
                                                                  bool rightToLeft) {
  const QString& lang = texts.localeName();
  WeeklySchedulePrintData data;
  int teachingDays = 0;
  for (int day = 0; day < 7; ++day) {
    // Pointers into schedules, which is neither copied nor changed here and outlives them. The
    // stable sort keeps slots with the same start in their incoming order.
    std::vector<const RecurringScheduleData*> ofDay;
    for (const RecurringScheduleData& s : schedules) {
      if (s.dayOfWeek == day) ofDay.push_back(&s);
    }
    // The stored "HH:mm" text sorts by time.
    std::stable_sort(ofDay.begin(), ofDay.end(),
                     [](const RecurringScheduleData* a, const RecurringScheduleData* b) {
                       return a->startTime < b->startTime;
                     });
    WeeklySchedulePrintDay printed{printDayName(texts, day), {}};
    for (const RecurringScheduleData* s : ofDay) {
      const WeeklyScheduleTarget target = WeeklyScheduleTarget::resolve(groups, texts, *s, students);
      printed.entries.push_back({target.displayName, target.typeLabel(texts), slotStartTimeText(lang, s->startTime),
                                 AppDateFormatter::durationLabel(lang, std::chrono::minutes(s->durationMinutes))});
    }
    // Read before printed is moved into the list on the next line.
    if (!printed.entries.empty()) ++teachingDays;
    data.days.push_back(std::move(printed));
  }
  // Three slots on Sunday and two on Tuesday give 5 appointments across 2 teaching days.
  const QString n = QString::number(schedules.size());
  const QString d = QString::number(teachingDays);
  data.title = texts.pick(u"الجدول الأسبوعي الثابت", u"Recurring weekly schedule");
  data.summary = texts.isEnglish() ? QStringLiteral("%1 recurring appointments across %2 teaching days").arg(n, d)
                                   : QStringLiteral("%1 موعد ثابت خلال %2 أيام تدريس").arg(n, d);
  data.generatedOn = AppDateFormatter::date(lang, now);
  data.teacherLabel = texts.pick(u"أستاذ", u"Teacher");
  data.emptyDayText = texts.pick(u"لا يوجد مواعيد في هذا اليوم", u"No appointments on this day");
  data.documentName = texts.pick(u"جدول Quorvi الأسبوعي", u"Quorvi weekly schedule");
  // Taken from the button's layout direction, not worked out from the language of the texts.
  data.isRtl = rightToLeft;
  return data;
}

// The tooltip is stored text, so a language or locale change has to set it again, and the
// accessible name with it. The messages and the print data look their texts up when needed. Every
// event still goes on to the base class.
void WeeklySchedulePrintButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    button_->setToolTip(printButtonTooltip(AppLocalizations::of(this)));
    button_->setAccessibleName(button_->toolTip());
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
