#include "features/student_detail/presentation/widgets/student_detail_info_card.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QLabel* infoCardLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
  // Kept to the page's start side whatever the script of the text.
  QLabel* label = attendanceLabel(text, pixelSize, bold, color, parent);
  label->setWordWrap(true);
  return label;
}

QString infoCardLessonStatus(const AppLocalizations& l10n, const QString& status) {
  if (status == u"attended" || status == u"absent" || status == u"excused") return recordedAttendanceLabel(l10n, status);
  if (status == u"postponed") return l10n.pick(u"مؤجلة", u"Postponed");
  if (status == u"cancelled") return l10n.pick(u"ملغاة", u"Cancelled");
  return l10n.pick(u"لم يسجل بعد", u"Not recorded yet");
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
  rebuild();
}

QString StudentDetailInfoCard::groupText() const { return groupLabel_; }

QString StudentDetailInfoCard::todayText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QDate today = (now_ ? now_() : QDateTime::currentDateTime()).date();
  for (const Session& lesson : lessons_) {
    if (lesson.scheduledAt.toLocalTime().date() != today) continue;
    return AppDateFormatter::timeHourMinute(l10n.localeName(), lesson.scheduledAt) + QStringLiteral(" • ") +
           infoCardLessonStatus(l10n, lesson.status);
  }
  return l10n.pick(u"لا يوجد حصة اليوم", u"No session today");
}

QString StudentDetailInfoCard::financeText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString currency = indicator_.baseCurrency.isEmpty() ? student_.currency : indicator_.baseCurrency;
  const auto money = [&](qint64 v) { return CurrencyFormatter::format(v, currency, l10n.localeName()); };
  QString text = paymentStatusLabel(l10n, indicator_.status);
  if (indicator_.amount > 0 || indicator_.paid > 0) {
    text += QStringLiteral(" — ") + l10n.pick(u"المستحق: ", u"Due: ") + money(indicator_.amount) +
            QStringLiteral(" • ") + l10n.pick(u"المدفوع: ", u"Paid: ") + money(indicator_.paid) +
            QStringLiteral(" • ") + l10n.pick(u"المتبقي: ", u"Remaining: ") + money(indicator_.remaining);
  }
  return text;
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
  const std::vector<Session> absent = absences();
  if (absent.empty()) return l10n.pick(u"لا يوجد غياب", u"No absences");
  QStringList dates;
  for (const Session& lesson : absent) dates << AppDateFormatter::shortMonthDay(l10n.localeName(), lesson.scheduledAt);
  return QLocale(l10n.localeName()).toString(qlonglong(absent.size())) + QStringLiteral(" (") + dates.join(QStringLiteral("، ")) +
         QStringLiteral(")");
}

void StudentDetailInfoCard::rebuild() {
  if (QLayout* old = layout()) {
    clearLayoutWidgets(old);
    delete old;
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  head->addWidget(new QuorviAvatar(student_.name, 48, this));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(infoCardLabel(student_.name, 17, true, s.onSurface, this));
  if (student_.code && !student_.code->isEmpty()) {
    names->addWidget(infoCardLabel(*student_.code, 13, false, s.onSurfaceVariant, this));
  }
  head->addLayout(names, 1);
  column->addLayout(head);

  const auto addRow = [&](const QString& label, const QString& value, const QString& objectName) {
    auto* row = new QVBoxLayout;
    row->setSpacing(2);
    row->addWidget(infoCardLabel(label, 13, false, s.onSurfaceVariant, this));
    QLabel* v = infoCardLabel(value, 15, true, s.onSurface, this);
    v->setObjectName(objectName);
    row->addWidget(v);
    column->addLayout(row);
  };
  addRow(l10n.pick(u"المجموعة / نوع الاشتراك:", u"Group / enrollment type:"), groupText(),
         QStringLiteral("InfoCardGroup"));
  addRow(l10n.pick(u"حضور اليوم:", u"Today's attendance:"), todayText(), QStringLiteral("InfoCardToday"));
  addRow(l10n.pick(u"الحالة المالية:", u"Financial status:"), financeText(), QStringLiteral("InfoCardFinance"));
  addRow(l10n.pick(u"الغياب هذا الشهر:", u"Absences this month:"), absencesText(), QStringLiteral("InfoCardAbsences"));
}

void StudentDetailInfoCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(s.surfaceContainerLow);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void StudentDetailInfoCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
