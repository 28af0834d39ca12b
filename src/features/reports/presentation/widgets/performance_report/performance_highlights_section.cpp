/*
 * Puts two cards into the report, one for the student of the period and one for the best group.
 * For each, the constructor either composes a body with picture, names, score and figures together
 * with a tap action, or a short explanation of the ranking rule and no action. Both go through the
 * same helpers, which keeps the cards alike. After construction the one thing that changes is the
 * layout's direction, which follows the width of the section.
 */
#include "features/reports/presentation/widgets/performance_report/performance_highlights_section.h"

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_overview_section.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::alpha;
using report_ui::scheme;

namespace {

// The icon keeps its size while the title takes the remaining width through its stretch factor.
QWidget* highlightHeader(const MaterialIcon& icon, const QString& title, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new PerformanceIcon(icon, 20, [] { return scheme().primary; }, w));
  row->addWidget(report_ui::text(title, 14, 700, themetext::color(&AppColorScheme::primary), 1, w), 1);
  return w;
}

// Replaces the body when nobody could be ranked: a bold statement with the rule beneath it, both
// muted.
QWidget* highlightNotEnough(const PerformanceFormat& f, const QString& explanation, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(report_ui::text(f.isEnglish() ? u"Not enough data"_s : u"لا توجد بيانات كافية"_s, 14, 700,
                                    themetext::color(&AppColorScheme::onSurfaceVariant), 1, w));
  column->addWidget(report_ui::text(explanation, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 0, w));
  return w;
}

// A rounded square holding the group icon.
class HighlightGroupMark : public QWidget {
public:
  explicit HighlightGroupMark(QWidget* parent) : QWidget(parent) { setFixedSize(44, 44); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(scheme().primary, 0.14));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    // An inset of 11 on each side leaves 22 of the 44 pixels for the icon.
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(11, 11, -11, -11), PerformanceIcons::groups, scheme().primary,
                               layoutDirection());
  }
};

// One labelled figure in the lower row of a card; the value is already formatted.
struct HighlightStat {
  QString label;
  QString value;
};

// Lays out a card's body in two rows: picture, names and score above, the figures and the change
// below. The names take the spare width of the upper row. Below, the stretch of 1 for each figure
// and for the change gives them equal claims on the width.
QWidget* highlightBody(QWidget* picture, const QString& title, const QString& subtitle, const QString& score,
              std::optional<double> change, const std::vector<HighlightStat>& stats, const PerformanceFormat& f, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* first = new QHBoxLayout();
  first->setSpacing(12);
  // The picture arrives with another parent or none; from here on it belongs to this body and is
  // deleted with it.
  picture->setParent(w);
  first->addWidget(picture, 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout();
  names->setSpacing(2);
  names->addWidget(report_ui::text(title, 15, 700, themetext::color(&AppColorScheme::onSurface), 2, w));
  names->addWidget(report_ui::text(subtitle, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, w));
  first->addLayout(names, 1);
  auto* scoreText = new PerformanceFitText(score, 28, 800, [] { return scheme().primary; }, Qt::AlignTrailing, w);
  scoreText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Keeps room for the large score, so a long name cannot squeeze it below 64 pixels.
  scoreText->setMinimumWidth(64);
  // A bare percentage says little when read aloud, so the spoken name puts the word for
  // performance before it.
  scoreText->setAccessibleName((f.isEnglish() ? u"Performance "_s : u"الأداء "_s) + score);
  first->addWidget(scoreText, 0, Qt::AlignVCenter);
  column->addLayout(first);

  auto* statsRow = new QHBoxLayout();
  statsRow->setSpacing(8);
  for (const HighlightStat& s : stats) statsRow->addWidget(new PerformanceInlineStat(s.label, s.value, w), 1);
  auto* last = new QVBoxLayout();
  last->setSpacing(2);
  // Without an earlier period to compare with, a dash takes the chip's place. The column and its
  // caption stay, so the row looks the same in both cases.
  if (change) {
    last->addWidget(new PerformanceChangeChip(change, false, {}, w), 0, Qt::AlignLeading);
  } else {
    last->addWidget(report_ui::text(u"—"_s, 12, 700, themetext::color(&AppColorScheme::onSurfaceVariant), 1, w));
  }
  last->addWidget(report_ui::text(f.isEnglish() ? u"vs previous period"_s : u"عن الفترة السابقة"_s, 11, 400,
                                  themetext::color(&AppColorScheme::onSurfaceVariant), 1, w));
  statsRow->addLayout(last, 1);
  column->addLayout(statsRow);
  return w;
}

// Stacks header and content and takes both over as children, since the callers created them under
// the section.
QWidget* highlightCardContent(QWidget* head, QWidget* content, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  head->setParent(w);
  content->setParent(w);
  column->addWidget(head);
  column->addWidget(content);
  // Takes up surplus height: when the cards stand side by side and one is taller, the other's
  // content stays at the top instead of spreading out.
  column->addStretch(1);
  return w;
}

}  // namespace

// Builds both cards completely from the dashboard. Nothing here refreshes them later, so new data
// needs a new section.
PerformanceHighlightsSection::PerformanceHighlightsSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                           QWidget* parent)
    : QWidget(parent) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();

  QWidget* studentContent = nullptr;
  // Stays empty when there is no student, and the card then receives no action.
  std::function<void()> openStudent;
  if (!d.studentOfThePeriod) {
    // The rule is assembled around a formatted 3 so that the digit follows the language. It
    // explains a choice the dashboard has already made; no lessons are counted here.
    QString rule = en ? u"Students are ranked once they have at least "_s + f.count(3) +
                            u" lessons with a teacher rating in the period."_s
                      : u"يدخل الطالب الترتيب عندما يكون لديه "_s + f.count(3) +
                            u" حصص على الأقل بتقييم من المعلم خلال الفترة."_s;
    // For a report of one day the explanation also points to the longer periods, where enough
    // rated lessons are more likely.
    if (d.period.kind() == PerformanceReportPeriodKind::day) {
      rule += u' ';
      rule += en ? u"A single day rarely has enough rated lessons to rank students — see the weekly or monthly report."_s
                 : u"نادرًا ما يكفي يوم واحد لترتيب الطلاب؛ راجع التقرير الأسبوعي أو الشهري."_s;
    }
    studentContent = highlightNotEnough(f, rule, this);
  } else {
    const auto& s = *d.studentOfThePeriod;
    studentContent = highlightBody(new ReportAvatarCircle(s.studentName, themetext::color(&AppColorScheme::primary), 44), s.studentName,
                          f.groupOrPrivate(s), f.score(s.result.overallScore), s.pointChange(),
                          {{en ? u"Attendance"_s : u"الحضور"_s, f.score(s.attendance.rate())},
                           {en ? u"Lessons"_s : u"الحصص"_s, f.count(s.sessionCount)}},
                          f, this);
    // Copies the navigator pointer and the id, because the lambda runs long after the constructor,
    // when the dashboard reference may no longer be valid.
    openStudent = [nav, id = s.studentId] {
      // The navigator may be null, in which case a tap does nothing.
      if (nav) PerformanceReportNavigation::openStudent(*nav, id);
    };
  }
  student_ = new PerformanceCard(
      highlightCardContent(highlightHeader(MaterialIcons::emojiEventsRounded, en ? u"Student of the period"_s : u"طالب الفترة"_s, this),
                  studentContent, this),
      openStudent, true, std::nullopt, this);

  QWidget* groupContent = nullptr;
  std::function<void()> openGroup;
  if (!d.bestGroup) {
    groupContent = highlightNotEnough(f,
                             en ? u"A group is ranked once at least "_s + f.count(2) + u" of its students have enough data."_s
                                : u"تدخل المجموعة الترتيب عندما يكون لدى "_s + f.count(2) +
                                      u" من طلابها على الأقل بيانات كافية."_s,
                             this);
  } else {
    const auto& g = *d.bestGroup;
    const QString subtitle = f.students(g.studentCount) + (en ? u" · "_s : u"، "_s) + f.lessons(g.lessonCount);
    std::optional<double> change;
    // The difference in points between this period and the one before: 82 after 78 gives 4.
    // Without a trend it stays absent and the body shows a dash.
    if (g.trend) change = g.trend->currentScore - g.trend->previousScore;
    groupContent = highlightBody(new HighlightGroupMark(this), g.groupName, subtitle, f.score(g.averageScore), change,
                        {{en ? u"Attendance"_s : u"الحضور"_s, f.score(g.attendance.rate())},
                         {en ? u"Students"_s : u"الطلاب"_s, f.count(g.studentCount)}},
                        f, this);
    // openGroup takes the pointer as it is, so there is no null check here, unlike for the
    // student.
    openGroup = [nav, id = g.groupId] { PerformanceReportNavigation::openGroup(nav, id); };
  }
  group_ = new PerformanceCard(
      highlightCardContent(highlightHeader(MaterialIcons::workspacePremiumRounded,
                         en ? u"Best performing group"_s : u"أفضل مجموعة أداءً"_s, this),
                  groupContent, this),
      openGroup, true, std::nullopt, this);

  // Starts stacked; the first resize event picks the direction that fits the real width.
  layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(12);
  // Equal stretch gives both cards the same share once they stand side by side.
  layout_->addWidget(student_, 1);
  layout_->addWidget(group_, 1);
}

// Holds for right-to-left too: Qt mirrors a LeftToRight box on screen, yet direction() still
// returns the value that was set.
bool PerformanceHighlightsSection::isSideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

void PerformanceHighlightsSection::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Judged by the section's own width and not the window's: 719 stacks the cards, 720 puts them
  // side by side.
  const auto wanted = event->size().width() >= 720 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  // The direction is set just when the width crosses the limit, so ordinary resizing does not
  // touch it.
  if (layout_->direction() != wanted) layout_->setDirection(wanted);
}

}  // namespace quorvi
