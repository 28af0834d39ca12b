/*
 * Shows lessons as a column of days, a painted heading and a bordered card of rows for each. The
 * list keeps its lessons, payment states and group names, and rebuild() makes the widgets from
 * them: groupByDay() sorts and splits the lessons, then each one becomes a LessonRow with its
 * payment and group name looked up by id. The headers_ and rows_ lists run parallel to the days
 * and serve the accessors. Headings reach assistive tools through an accessibility factory
 * installed on first use.
 */
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/clear_layout.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// Day headings are headings for assistive tools.
QAccessibleInterface* lessonDayHeadingFactory(const QString& className, QObject* object) {
  // Returning null leaves the object to the other factories. The class name matches because
  // LessonDayHeader has Q_OBJECT; the property lets a widget of another class be a heading without
  // subclassing.
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == u"quorvi::LessonDayHeader" || object->property("quorviAccessibleHeading").toBool())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Heading);
  return nullptr;
}

void installLessonDayHeadingAccessibility() {
  // The function-local static makes the install run once, however many headings are created.
  static const bool installed = [] {
    QAccessible::installFactory(lessonDayHeadingFactory);
    return true;
  }();
  (void)installed;
}

// The rounded card of one day's rows, with thin dividers inset 12 from both
// ends between them.
class LessonDayCard final : public QWidget {
public:
  explicit LessonDayCard(QWidget* parent) : QWidget(parent) {
    // The margin of 1 keeps the rows inside the border, and the spacing of 1 leaves a free pixel
    // line between rows for the divider. A first row 58 high covers y 1 to 58, the divider is
    // drawn at 59 and the next row starts at 60.
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(1, 1, 1, 1);
    column_->setSpacing(1);
  }
  void addRow(LessonRow* row) {
    column_->addWidget(row);
    rows_ << row;
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(scheme.surfaceContainerLowest);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    // Without antialiasing the divider fills exactly one pixel line instead of blurring over two.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 1; i < rows_.size(); ++i) {
      const int y = rows_[i]->geometry().top() - 1;
      p.setPen(QPen(scheme.outlineVariant, 1));
      // The last pixel column is width() - 1, so ending at width() - 13 leaves 12 free, as on the
      // left.
      p.drawLine(12, y, width() - 13, y);
    }
  }

private:
  QVBoxLayout* column_;
  QList<LessonRow*> rows_;
};

}  // namespace

void markAsAccessibleHeading(QWidget* widget) {
  installLessonDayHeadingAccessibility();
  // Qt keeps the accessible interface it has made for a widget, so mark the widget before
  // assistive tools first ask for it.
  widget->setProperty("quorviAccessibleHeading", true);
}

// ---- Day header --------------------------------------------------------------

LessonDayHeader::LessonDayHeader(QDate day, bool today, QWidget* parent)
    : QWidget(parent), day_(day), today_(today) {
  installLessonDayHeadingAccessibility();
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(text());
}

QString LessonDayHeader::text() const {
  const bool english = AppLocalizations::of(this).isEnglish();
  // startOfDay() gives the first valid moment of the day, which also works where a clock change
  // skips midnight.
  return AppDateFormatter::weekdayDate(english ? u"en" : u"ar", day_.startOfDay());
}

QSize LessonDayHeader::sizeHint() const {
  // Must stay the font that paintEvent() uses, or the fixed height no longer fits the text.
  QFont f = AppTheme::current().textTheme.titleSmall.font();
  f.setWeight(QFont::DemiBold);
  return {200, int(QFontMetricsF(f).height()) + 6};
}

void LessonDayHeader::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QFont f = theme.textTheme.titleSmall.font();
  f.setWeight(QFont::DemiBold);
  QPainter p(this);
  p.setFont(f);
  p.setPen(today_ ? theme.scheme.primary : theme.scheme.onSurfaceVariant);
  // The painter mirrors AlignLeft in right-to-left widgets: it is the start.
  const Qt::Alignment start = Qt::AlignLeft;
  p.drawText(rect().adjusted(4, 0, -4, 0), start | Qt::AlignVCenter,
             QFontMetricsF(f).elidedText(text(), Qt::ElideRight, width() - 8));
}

void LessonDayHeader::changeEvent(QEvent* event) {
  // The text depends on the localization found for this widget, so a new parent can change it as a
  // language switch does.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::ParentChange)
    setAccessibleName(text());
  QWidget::changeEvent(event);
}

// ---- Day list ------------------------------------------------------------------

LessonDayList::LessonDayList(QList<Session> lessons, OnOpen onOpen, PrivateLessonPaymentStateMap paymentStates,
                             QHash<QString, QString> groupNames, bool newestFirst, Clock now, QWidget* parent)
    : QWidget(parent),
      lessons_(std::move(lessons)),
      onOpen_(std::move(onOpen)),
      paymentStates_(std::move(paymentStates)),
      groupNames_(std::move(groupNames)),
      newestFirst_(newestFirst),
      now_(std::move(now)) {
  if (!now_) now_ = [] { return QDateTime::currentDateTime(); };
  setObjectName(QStringLiteral("lesson-day-list"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  rebuild();
}

void LessonDayList::setData(QList<Session> lessons, PrivateLessonPaymentStateMap paymentStates) {
  lessons_ = std::move(lessons);
  paymentStates_ = std::move(paymentStates);
  rebuild();
}

QList<QList<Session>> LessonDayList::groupByDay(QList<Session> lessons, bool newestFirst) {
  // Both directions use a strict comparison with the operands swapped, as the sort requires, so
  // lessons at the same time keep their incoming order either way.
  std::stable_sort(lessons.begin(), lessons.end(), [newestFirst](const Session& a, const Session& b) {
    return newestFirst ? b.scheduledAt < a.scheduledAt : a.scheduledAt < b.scheduledAt;
  });
  QList<QList<Session>> days;
  QDate current;
  for (const Session& lesson : lessons) {
    const QDate day = lesson.scheduledAt.toLocalTime().date();
    // Days are split by local date: in a zone two hours ahead of UTC, lessons at 21:30 and 22:30
    // UTC fall at 23:30 and 00:30 and open two groups. The isEmpty() test also covers a first
    // lesson without a valid date, which would equal the null current and leave no group to append
    // to.
    if (days.isEmpty() || day != current) {
      days.append(QList<Session>());
      current = day;
    }
    days.last() << lesson;
  }
  return days;
}

void LessonDayList::rebuild() {
  clearLayoutWidgets(column_);
  // These hold plain pointers to the widgets just cleared from the column, so they must be emptied
  // with it.
  headers_.clear();
  rows_.clear();
  const QDate today = now_().toLocalTime().date();
  const QList<QList<Session>> days = groupByDay(lessons_, newestFirst_);
  for (int d = 0; d < days.size(); ++d) {
    // first() is allowed because groupByDay() opens a group only when it has a lesson to put in
    // it; days() relies on the same rule.
    const QDate day = days[d].first().scheduledAt.toLocalTime().date();
    if (d > 0) column_->addSpacing(12);
    auto* header = new LessonDayHeader(day, day == today, this);
    column_->addWidget(header);
    column_->addSpacing(6);
    headers_ << header;
    auto* card = new LessonDayCard(this);
    QList<LessonRow*> dayRows;
    for (const Session& lesson : days[d]) {
      // No entry in the map means no payment part in the row, which differs from a lesson with
      // nothing due.
      std::optional<PrivateLessonPaymentState> payment;
      if (const auto it = paymentStates_.constFind(lesson.id); it != paymentStates_.cend()) payment = *it;
      std::optional<QString> groupName;
      // A group missing from the names leaves groupName unset, and the row then shows its general
      // group label.
      if (lesson.groupId) {
        if (const auto it = groupNames_.constFind(*lesson.groupId); it != groupNames_.cend()) groupName = *it;
      }
      // The lesson and the callback are copied into the row's closure, because the loop's lesson
      // belongs to the local days list and is gone once rebuild() returns.
      OnOpen open = onOpen_;
      auto* row = new LessonRow(
          lesson, [open, lesson] { if (open) open(lesson); }, payment, groupName, now_, card);
      card->addRow(row);
      dayRows << row;
    }
    column_->addWidget(card);
    rows_ << dayRows;
  }
}

QList<QDate> LessonDayList::days() const {
  QList<QDate> out;
  for (const QList<LessonRow*>& day : rows_) out << day.first()->lesson().scheduledAt.toLocalTime().date();
  return out;
}

QList<LessonDayHeader*> LessonDayList::headers() const { return headers_; }

QList<LessonRow*> LessonDayList::rows() const {
  QList<LessonRow*> out;
  for (const QList<LessonRow*>& day : rows_) out << day;
  return out;
}

QList<LessonRow*> LessonDayList::rowsOfDay(int index) const {
  // An index outside the days gives an empty list.
  return index >= 0 && index < rows_.size() ? rows_[index] : QList<LessonRow*>();
}

}  // namespace quorvi
