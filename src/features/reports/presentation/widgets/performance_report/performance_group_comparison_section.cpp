#include "features/reports/presentation/widgets/performance_report/performance_group_comparison_section.h"

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_colors.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_section_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using perf_ui::pick;
using report_ui::alpha;
using report_ui::scheme;

namespace {

class GroupCmpRankBadge final : public QWidget {
public:
  GroupCmpRankBadge(QString text, bool first, QWidget* parent) : QWidget(parent), text_(std::move(text)), first_(first) {
    setFixedSize(28, 28);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const auto& s = scheme();
    p.setBrush(first_ ? s.primary : (s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface));
    p.drawEllipse(QRectF(rect()));
    p.setPen(first_ ? s.onPrimary : s.onSurfaceVariant);
    p.setFont(themetext::roleFont(&AppTextTheme::bodyMedium, 12, 700));
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  QString text_;
  bool first_;
};

StyledText* groupCmpMuted(const QString& text, QWidget* parent, int lines = 2) {
  return report_ui::text(text, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), lines, parent);
}

}  // namespace

std::vector<std::optional<int>> PerformanceGroupComparisonSection::ranks(const std::vector<GroupPeriodPerformance>& groups) {
  std::vector<std::optional<int>> out;
  int ranked = 0;
  for (const auto& g : groups) {
    if (g.averageScore) {
      out.push_back(++ranked);
    } else {
      out.push_back(std::nullopt);
    }
  }
  return out;
}

PerformanceGroupComparisonSection::PerformanceGroupComparisonSection(const PerformanceDashboard& d,
                                                                     PerformanceNavigatorPtr nav, QWidget* parent)
    : QWidget(parent) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  auto* column = perf_ui::sectionColumn(this);
  column->addWidget(new PerformanceSectionHeader(pick(this, u"مقارنة المجموعات", u"Group comparison"),
                                                 int(d.groups.size()), {}, {}, this));
  if (d.groups.empty()) {
    column->addWidget(new PerformanceEmptyNote(
        pick(this, u"لا توجد حصص مجموعات خلال هذه الفترة.", u"No group lessons during this period."), {}, this));
    return;
  }
  const auto rankOf = ranks(d.groups);
  std::vector<QWidget*> rows;
  for (std::size_t i = 0; i < d.groups.size(); ++i) {
    const auto& g = d.groups[i];
    const auto rank = rankOf[i];
    const bool first = rank == 1;
    const QString badge = rank ? f.count(*rank) : u"—"_s;
    badges_ << badge;
    auto* row = perf_ui::tapRow([nav, id = g.groupId] { PerformanceReportNavigation::openGroup(nav, id); }, nullptr);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(10, 10, 10, 10);
    h->setSpacing(10);
    h->addWidget(new GroupCmpRankBadge(badge, first, row), 0, Qt::AlignTop);
    auto* mid = new QVBoxLayout();
    mid->setSpacing(6);
    auto* line1 = new QHBoxLayout();
    line1->addWidget(report_ui::text(g.groupName, 14, 600, themetext::color(&AppColorScheme::onSurface), 1, row), 1);
    if (g.averageScore) {
      line1->addWidget(report_ui::text(f.score(g.averageScore), 14, 700,
                                       first ? themetext::color(&AppColorScheme::primary)
                                             : themetext::color(&AppColorScheme::onSurface),
                                       1, row));
    } else {
      line1->addWidget(groupCmpMuted(pick(this, u"لا توجد بيانات كافية", u"Not enough data"), row, 1));
    }
    mid->addLayout(line1);
    if (g.averageScore) {
      mid->addWidget(new PerformanceScoreBar(g.averageScore, [first] {
        return first ? scheme().primary : alpha(scheme().primary, 0.55);
      }, {}, 6, row));
    }
    auto* meta = new QHBoxLayout();
    const QString sep = en ? u" · "_s : u"، "_s;
    meta->addWidget(groupCmpMuted(pick(this, u"الحضور", u"Attendance") + u' ' + f.score(g.attendance.rate()) + sep +
                              (en ? f.count(g.studentCount) + u" students · "_s + f.count(g.lessonCount) + u" lessons"_s
                                  : f.count(g.studentCount) + u" طالب، "_s + f.count(g.lessonCount) + u" حصة"_s),
                          row),
                    1);
    std::optional<double> change;
    if (g.trend) change = g.trend->currentScore - g.trend->previousScore;
    meta->addWidget(new PerformanceChangeChip(change, false, std::nullopt, row));
    mid->addLayout(meta);
    if (g.topStudent) {
      const auto& s = *g.topStudent;
      auto* strip = perf_ui::tapRow([nav, id = s.studentId] {
        if (nav) PerformanceReportNavigation::openStudent(*nav, id);
      }, row);
      strip->setAccessibleName(pick(this, u"أفضل طالب في كل مجموعة", u"Top student in each group") + u": "_s +
                               s.studentName + u' ' + f.score(s.result.overallScore));
      strip->setStyleSheet(QString());
      auto* sh = new QHBoxLayout(strip);
      sh->setContentsMargins(8, 6, 8, 6);
      sh->setSpacing(8);
      sh->addWidget(new AutoQuorviMaterialIcon(MaterialIcons::emojiEventsRounded, 18, PerformanceColors::caution(), strip));
      sh->addWidget(report_ui::text(s.studentName, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, strip), 1);
      sh->addWidget(report_ui::text(f.score(s.result.overallScore), 13, 700, themetext::color(&AppColorScheme::onSurface), 1, strip));
      sh->addWidget(new PerformanceChangeChip(s.pointChange(), false, std::nullopt, strip));
      strip->setAutoFillBackground(true);
      QPalette pal = strip->palette();
      pal.setColor(QPalette::Window, scheme().surfaceContainerLow.isValid() ? scheme().surfaceContainerLow : scheme().surface);
      strip->setPalette(pal);
      mid->addWidget(strip);
    }
    h->addLayout(mid, 1);
    h->addWidget(new PerformanceRowChevron(row), 0, Qt::AlignVCenter);
    rows.push_back(row);
  }
  column->addWidget(new PerformanceListCard(std::move(rows), this));
  column->addWidget(groupCmpMuted(en ? u"A group is ranked once at least "_s + f.count(2) + u" of its students have enough data."_s
                             : u"تدخل المجموعة الترتيب عندما يكون لدى "_s + f.count(2) + u" من طلابها على الأقل بيانات كافية."_s,
                          this));
}

}  // namespace quorvi
