/*
 * Shows a student's figures as labelled rows, absence chips and report buttons on a rounded card.
 * The constructor stores its arguments and calls rebuild(), which asks the text and colour getters
 * for the row values and lays out the children. The getters work from the stored fields on each
 * call and cache nothing. Texts are fixed once built, so a language or locale change runs
 * rebuild() again, while the row colours go through callbacks back into the card.
 */
#include "features/student_detail/presentation/widgets/student_detail_info_card.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"
#include "features/student_detail/presentation/widgets/student_contact_actions.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_icon_box.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_pill.h"
#include "features/student_detail/presentation/widgets/profile/student_financial_status_rows.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

const AppColorScheme& infoCardScheme() { return AppTheme::current().scheme; }

// Compares dates in local time, because a lesson stored in UTC can fall on another day there:
// 22:30 UTC is already 00:30 the next day at UTC+2. With several lessons on the day, the first in
// the given order decides.
std::optional<Session> infoCardTodayLesson(const std::vector<Session>& lessons, const QDate& today) {
  for (const Session& lesson : lessons) {
    if (lesson.scheduledAt.toLocalTime().date() == today) return lesson;
  }
  return std::nullopt;
}

}  // namespace

StudentDetailInfoCard::StudentDetailInfoCard(Student student, QString groupLabel, std::vector<Session> lessons,
                                             StudentFinanceIndicator indicator, std::function<QDateTime()> now,
                                             QWidget* parent)
    : QWidget(parent),
      student_(std::move(student)),
      groupLabel_(std::move(groupLabel)),
      lessons_(std::move(lessons)),
      indicator_(std::move(indicator)),
      now_(std::move(now)) {
  setObjectName(QStringLiteral("StudentDetailInfoCard"));
  // Today's report, for the student's first group; the channel is picked
  // in the preview.
  sendReport_ = [](QWidget* context, const Student& s) { (void)openParentReportFastSend(context, s); };
  rebuild();
}

QString StudentDetailInfoCard::groupText() const { return groupLabel_; }

QString StudentDetailInfoCard::indicatorCurrency() const {
  // The indicator's figures are in its report's base currency; naming the
  // student's own currency instead would mislabel them when the two differ.
  return indicator_.baseCurrency.isEmpty() ? student_.currency : indicator_.baseCurrency;
}

// Only the four recorded statuses have their own wording. A lesson today with any other status, an
// empty one included, reads as not recorded yet, which differs from having no lesson at all.
QString StudentDetailInfoCard::todayText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // An empty clock function falls back to the system clock, since calling an empty std::function
  // would throw.
  const QDate today = (now_ ? now_() : QDateTime::currentDateTime()).toLocalTime().date();
  const std::optional<Session> lesson = infoCardTodayLesson(lessons_, today);
  if (!lesson) return l10n.pick(u"لا يوجد حصة اليوم", u"No session today");
  if (lesson->status == u"attended") return l10n.pick(u"حاضر", u"Present");
  if (lesson->status == u"absent") return l10n.pick(u"غائب", u"Absent");
  if (lesson->status == u"excused") return l10n.pick(u"معتذر", u"Excused");
  if (lesson->status == u"late") return l10n.pick(u"متأخر", u"Late");
  return l10n.pick(u"لم يسجل بعد", u"Not recorded yet");
}

// Follows the same branches as todayText(), so a status added there needs its colour here. Late
// and excused share amber, a lesson without a recorded status is blue, and no lesson is grey.
QColor StudentDetailInfoCard::todayColor() const {
  const QDate today = (now_ ? now_() : QDateTime::currentDateTime()).toLocalTime().date();
  const std::optional<Session> lesson = infoCardTodayLesson(lessons_, today);
  if (!lesson) return QColor::fromRgb(kAttendanceGrey);
  if (lesson->status == u"attended") return QColor::fromRgb(kAttendanceGreen);
  if (lesson->status == u"absent") return infoCardScheme().error;
  if (lesson->status == u"excused" || lesson->status == u"late") return QColor::fromRgb(kAttendanceAmber);
  return QColor::fromRgb(kAttendanceBlue);
}

QString StudentDetailInfoCard::financeText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Plain digits and the currency code, as the status line always shows them.
  const auto amount = [&](qint64 v) { return QString::number(v) + u' ' + indicatorCurrency(); };
  // Pending, partial and overdue share one wording and differ only in financeColor(). A remaining
  // amount of 1500 in USD reads "Amount due: 1500 USD".
  switch (indicator_.status) {
    case PaymentStatus::noDue: return l10n.pick(u"لا توجد مستحقات", u"No dues");
    case PaymentStatus::pending:
    case PaymentStatus::partial:
    case PaymentStatus::overdue:
      return l10n.pick(u"مستحق عليه: ", u"Amount due: ") + amount(indicator_.remaining);
    case PaymentStatus::paid: return l10n.pick(u"مدفوع بالكامل", u"Paid in full");
    case PaymentStatus::exempt: return l10n.pick(u"معفي من الدفع", u"Exempt from payment");
    case PaymentStatus::credit: return l10n.pick(u"رصيد زائد: ", u"Credit balance: ") + amount(indicator_.credit);
  }
  // Reached only when the status holds none of the values listed above.
  return {};
}

QColor StudentDetailInfoCard::financeColor() const {
  const AppColorScheme& s = infoCardScheme();
  switch (indicator_.status) {
    case PaymentStatus::noDue: return s.outline;
    case PaymentStatus::pending:
    case PaymentStatus::partial: return s.secondary;
    case PaymentStatus::overdue: return s.error;
    case PaymentStatus::paid:
    case PaymentStatus::exempt: return s.primary;
    // A scheme may carry no tertiary colour; an invalid QColor would not give a usable one, so
    // secondary stands in.
    case PaymentStatus::credit: return s.tertiary.isValid() ? s.tertiary : s.secondary;
  }
  return s.onSurface;
}

// Unlike the amounts in financeText(), this one is formatted for the current locale.
QString StudentDetailInfoCard::totalPaidText() const {
  return CurrencyFormatter::format(indicator_.paid, indicatorCurrency(), AppLocalizations::of(this).localeName());
}

std::vector<Session> StudentDetailInfoCard::absences() const {
  std::vector<Session> out;
  for (const Session& lesson : lessons_) {
    if (lesson.status == u"absent") out.push_back(lesson);
  }
  return out;
}

QString StudentDetailInfoCard::absencesText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const auto count = qsizetype(absences().size());
  // Arabic has separate forms for one and two, so those counts replace the plural word below. Zero
  // and counts from three up keep it, as in "0 times" or "3 times".
  QString word = l10n.pick(u"مرات", u"times");
  if (count == 1) word = l10n.pick(u"مرة واحدة", u"one time");
  if (count == 2) word = l10n.pick(u"مرتين", u"two times");
  return QString::number(count) + u' ' + word;
}

QColor StudentDetailInfoCard::absencesColor() const {
  return absences().empty() ? QColor::fromRgb(kAttendanceGreen) : infoCardScheme().error;
}

void StudentDetailInfoCard::rebuild() {
  // A widget holds one layout at a time and Qt refuses a second, so the old one has to go before
  // the new column is created on this card. Its widgets are cleared first, because deleting a
  // layout does not delete the widgets it arranges.
  if (QLayout* old = layout()) {
    clearLayoutWidgets(old);
    delete old;
  }
  // The old chips went with the layout's widgets; keeping their pointers would let absenceChips()
  // hand out deleted objects.
  absenceChips_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  StudentFinancialStatusLines lines;
  lines.groupLabel = l10n.pick(u"المجموعة / نوع الاشتراك:", u"Group / enrollment type:");
  lines.groupValue = groupText();
  lines.attendanceLabel = l10n.pick(u"حضور اليوم:", u"Today's attendance:");
  lines.attendanceValue = todayText();
  lines.attendanceColor = todayColor();
  lines.financeLabel = l10n.pick(u"الحالة المالية:", u"Financial status:");
  lines.financeValue = financeText();
  lines.financeColor = financeColor();
  lines.totalPaidLabel = l10n.pick(u"إجمالي ما تم دفعه:", u"Total paid:");
  lines.totalPaidValue = totalPaidText();
  lines.absencesLabel = l10n.pick(u"عدد مرات الغياب:", u"Number of absences:");
  lines.absencesValue = absencesText();
  lines.absencesColor = absencesColor();
  rows_ = new StudentFinancialStatusRows(lines, this);
  // The status colours are picked again at each paint, so a light or dark
  // switch recolours them.
  QPointer<StudentDetailInfoCard> card(this);
  // Ties one row's value to a colour getter of this card. The inner lambda copies the guarded
  // pointer and the getter, since it outlives this call, and gives an invalid colour once the card
  // is gone. A line without a value text is skipped.
  const auto follow = [&](StudentFinancialStatusRows::Line line, QColor (StudentDetailInfoCard::*pick)() const) {
    if (StyledText* value = rows_->valueText(line))
      value->setColorFn([card, pick] { return card ? (card->*pick)() : QColor(); });
  };
  follow(StudentFinancialStatusRows::attendance, &StudentDetailInfoCard::todayColor);
  follow(StudentFinancialStatusRows::finance, &StudentDetailInfoCard::financeColor);
  follow(StudentFinancialStatusRows::absences, &StudentDetailInfoCard::absencesColor);
  column->addWidget(rows_);

  const std::vector<Session> absent = absences();
  // Without absences neither the title nor the chip box is created, and absenceChips_ stays empty.
  if (!absent.empty()) {
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new StudentDetailIconBox(HugeIcons::calendar01, 24, this));
    StyledText* text = StudentDetailText::make(l10n.pick(u"تواريخ الغياب:", u"Absence dates:"),
                                               StudentDetailText::label(), 1, this);
    text->setColorFn([] { return AppSemanticColors::of(AppTheme::current().scheme).secondaryLabel; });
    title->addWidget(text, 1);
    column->addLayout(title);

    auto* chipsBox = new QWidget(this);
    chipsBox->setObjectName(QStringLiteral("InfoCardAbsenceDates"));
    auto* flow = new KitFlowLayout(6, 6, chipsBox);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Session& lesson : absent) {
      // The chips are children of chipsBox, not of the card, so removing the box in a later
      // rebuild takes them along. Their colours are passed as functions that read the current
      // theme.
      auto* chip = new StudentDetailPill(
          AppDateFormatter::mediumDate(l10n.localeName(), lesson.scheduledAt), StudentDetailText::caption().font,
          [] { return AppColorScheme::withOpacity(AppTheme::current().scheme.error, 0.10); },
          [] { return AppTheme::current().scheme.error; }, &HugeIcons::calendarRemove01, chipsBox);
      flow->addWidget(chip);
      absenceChips_ << chip;
    }
    column->addWidget(chipsBox);
  }

  QPointer<StudentDetailInfoCard> self(this);
  // The sender is looked up when a button runs this, not copied here, so setReportSender() takes
  // effect without a rebuild. An empty sender makes the buttons do nothing.
  const auto send = [self] {
    if (self && self->sendReport_) self->sendReport_(self, self->student_);
  };
  contactActions_ = new StudentContactActions(send, send, this);
  column->addWidget(contactActions_);
}

void StudentDetailInfoCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = infoCardScheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(s.surfaceContainerLow);
  // The 1-pixel pen is centred on the outline, so half a pixel of inset keeps the border whole
  // inside the widget. At a width of 300 the path runs from 0.5 to 299.5 and the stroke covers 0
  // to 300.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void StudentDetailInfoCard::changeEvent(QEvent* event) {
  // Labels, amounts and chip dates are stored as finished strings, so they have to be made anew in
  // the new language.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
