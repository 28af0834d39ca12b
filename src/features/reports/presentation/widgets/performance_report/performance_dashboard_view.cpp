/*
 * Builds the performance report as one scrollable column out of a fixed set of inputs. The
 * constructor lays out the period bar, the optional progress bar and error line, then an empty
 * section layout that addSections fills in an order chosen from the dashboard's contents and the
 * period's kind. Each section gets an object name, and the lookup methods find sections by that
 * name later. Nothing here rebuilds the column after construction, so new data or a changed
 * refresh state needs a new view.
 */
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"

#include "core/theme/screen_scaling.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_activity_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_group_comparison_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_highlights_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_lessons_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_overview_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_period_bar.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"
#include "features/reports/presentation/widgets/performance_report/performance_summary_text.h"
#include "features/reports/presentation/widgets/performance_report/performance_trend_section.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::alpha;
using report_ui::scheme;

namespace {

// Most-improved beside decline when the width in design units allows.
class ViewSideBySide final : public QWidget {
public:
  // Takes over two sections and starts them as a column; resizeEvent turns them into a row once
  // the width is known. The equal stretch of 1 gives each section half of the row.
  ViewSideBySide(QWidget* first, QWidget* second, QWidget* parent) : QWidget(parent) {
    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(16);
    first->setParent(this);
    second->setParent(this);
    layout_->addWidget(first, 1, Qt::AlignTop);
    layout_->addWidget(second, 1, Qt::AlignTop);
  }
  [[nodiscard]] bool isRow() const { return layout_->direction() == QBoxLayout::LeftToRight; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const double factor = ScreenScaling::instance().widthFactor();
    // The width is compared in design units, so the switch point moves with the scale: at a factor
    // of 1.25 a row needs 875 pixels, since 875 / 1.25 = 700, while 874 gives 699.2 and keeps the
    // column. A factor of zero or less counts as 1 to avoid a bad division.
    const bool row = event->size().width() / (factor > 0 ? factor : 1.0) >=
                     PerformanceDashboardView::kSideBySideDesignWidth;
    const auto wanted = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Most resizes don't cross the threshold; returning here spares the layout a needless
    // direction change on each of them.
    if (layout_->direction() == wanted) return;
    layout_->setDirection(wanted);
    for (int i = 0; i < layout_->count(); ++i) {
      // In a row the top alignment keeps the shorter section at its own height instead of
      // stretching it to match its neighbour. Back in a column the alignment is cleared and each
      // section fills its cell.
      if (auto* item = layout_->itemAt(i)) item->setAlignment(row ? Qt::AlignTop : Qt::Alignment());
    }
  }

private:
  QBoxLayout* layout_;
};

// The summary paragraph in its tinted box.
class ViewSummaryBox final : public QWidget {
public:
  ViewSummaryBox(const QString& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    // The icon's colour is a function rather than a value, so a repaint after a theme change picks
    // up the new primary colour.
    row->addWidget(new PerformanceIcon(PerformanceIcons::menuBook, 22, [] { return scheme().primary; }, this), 0,
                   Qt::AlignTop);
    auto* paragraph = report_ui::text(text, 14, 400, themetext::color(&AppColorScheme::onSurface), 0, this);
    paragraph->setHeightFactor(1.75);
    row->addWidget(paragraph, 1);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A scheme may leave surfaceContainerLow unset, in which case the plain surface colour is the
    // base under the 6% primary tint. Both are read at paint time, not stored.
    const QColor base = scheme().surfaceContainerLow.isValid() ? scheme().surfaceContainerLow : scheme().surface;
    p.setBrush(themetext::flatten(alpha(scheme().primary, 0.06), base));
    p.drawRoundedRect(QRectF(rect()), 16, 16);
  }
};

}  // namespace

// The inputs are moved into in_, so everything below must read in_ and not the emptied parameter.
PerformanceDashboardView::PerformanceDashboardView(Inputs inputs, QWidget* parent)
    : QWidget(parent), in_(std::move(inputs)) {
  // Lets the view itself take the focus by click or Tab, so that F5 reaches keyPressEvent even
  // when no child has the focus.
  setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll_);

  auto* page = new QWidget(scroll_);
  page->setAutoFillBackground(false);
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(16, 16, 16, 32);
  content_ = new QWidget(page);
  content_->setMaximumWidth(kMaxContentWidth);
  // Centred once the cap is reached: the stretches share what is left.
  centre->addStretch(1);
  // With 1000 against 1 + 1 the content takes nearly all the width until its cap. In a 1232 pixel
  // viewport the margins leave 1200: the content stops at 960 and each stretch gets 120.
  centre->addWidget(content_, 1000);
  centre->addStretch(1);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  bar_ = new PerformancePeriodBar(in_.period, in_.onPeriodChanged, in_.clock, in_.picker, content_);
  column->addWidget(bar_);
  if (in_.refreshing) {
    auto* progress = new QProgressBar(content_);
    // An equal minimum and maximum of 0 puts QProgressBar in its busy state, as there is no known
    // amount of progress to show.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(3);
    progress->setObjectName(u"refreshProgress"_s);
    progress_ = progress;
    column->addWidget(progress);
  }
  if (in_.errorText) {
    auto* line = report_ui::text(*in_.errorText, 12, 400, themetext::color(&AppColorScheme::error), 0, content_);
    error_ = line;
    column->addWidget(line);
  }
  sections_ = new QVBoxLayout();
  sections_->setSpacing(20);
  sections_->setContentsMargins(0, 8, 0, 0);
  // The section layout joins the column while still empty, so widgets added to it later are
  // parented to content_ straight away.
  column->addLayout(sections_);
  // Takes up the spare height when the report is shorter than the viewport; without it the
  // sections would be spread apart.
  column->addStretch(1);
  // Given to the scroll area before the sections: set after them, it would
  // measure the whole report at once, before the view has its width.
  scroll_->setWidget(page);
  addSections();
}

// The name doubles as the lookup key for section() and sectionNames(), so it should be unique
// within one report.
void PerformanceDashboardView::add(QWidget* section, const QString& name) {
  section->setObjectName(name);
  sections_->addWidget(section);
}

// Runs once, at the end of the constructor, when sections_ and content_ exist. The dashboard
// pointer is dereferenced without a check and must not be null.
void PerformanceDashboardView::addSections() {
  const PerformanceDashboard& d = *in_.dashboard;
  // Sections whose actions open long lists hold the shared dashboard, not copies.
  const auto& shared = in_.dashboard;
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  const auto nav = in_.navigator;
  QWidget* host = content_;

  // Without students only the note and the lessons remain. The early return also skips the
  // summary, which leaves summaryText() empty.
  if (d.students.empty()) {
    add(new PerformanceEmptyNote(en ? u"No students available for this period."_s : u"لا يوجد طلاب في هذه الفترة."_s,
                                 {}, host),
        u"emptyStudents"_s);
    add(new PerformanceLessonsSection(d, nav, host), u"lessons"_s);
    return;
  }
  // The two lists are created without a parent; ViewSideBySide becomes their owner.
  auto pair = [&] {
    add(new ViewSideBySide(new PerformanceMostImprovedSection(shared, nav), new PerformanceDeclineSection(shared, nav), host),
        u"pair"_s);
  };
  auto summary = [&] {
    auto* w = new QWidget(host);
    auto* c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(10);
    c->addWidget(new PerformanceSectionHeader(en ? u"Period summary"_s : u"ملخص الفترة"_s, std::nullopt, {}, {}, w));
    // The same string feeds the box and summaryText(), so the getter returns exactly what is
    // shown.
    summary_ = PerformanceSummaryText::build(d, f).join(u' ');
    c->addWidget(new ViewSummaryBox(summary_, w));
    add(w, u"summary"_s);
  };

  // A day puts activity right after the overview and has neither the group comparison nor the note
  // about missing scores.
  if (d.period.kind() == PerformanceReportPeriodKind::day) {
    add(new PerformanceOverviewSection(shared, nav, host), u"overview"_s);
    add(new PerformanceActivitySection(shared, nav, host), u"activity"_s);
    add(new PerformanceHighlightsSection(d, nav, host), u"highlights"_s);
    add(new PerformanceAttentionSection(shared, nav, host), u"attention"_s);
    // On a day the pair appears only if there is a trend or at least one improved or declined
    // student. The longer periods below add it unconditionally.
    if (d.overview.trend || !d.mostImproved.empty() || !d.declined.empty()) pair();
    add(new PerformanceTrendSection(d, host), u"trend"_s);
    add(new PerformanceLessonsSection(d, nav, host), u"lessons"_s);
    add(new PerformanceAttendanceSection(d, nav, host), u"attendance"_s);
    summary();
    return;
  }
  add(new PerformanceOverviewSection(shared, nav, host), u"overview"_s);
  // The note is added to the sections that follow and replaces none of them, so the rest of the
  // report still appears when nobody can be ranked.
  if (d.overview.rankableCount == 0) {
    add(new PerformanceEmptyNote(en ? u"No student has enough rated lessons for a performance score yet."_s
                                    : u"لا يوجد طالب لديه حصص مقيّمة كافية لحساب درجة الأداء بعد."_s,
                                 en ? u"Not enough data to calculate a reliable performance score."_s
                                    : u"لا توجد بيانات كافية لحساب درجة أداء موثوقة."_s,
                                 host),
        u"noAssessments"_s);
  }
  add(new PerformanceHighlightsSection(d, nav, host), u"highlights"_s);
  add(new PerformanceAttentionSection(shared, nav, host), u"attention"_s);
  add(new PerformanceGroupComparisonSection(d, nav, host), u"groups"_s);
  pair();
  add(new PerformanceTrendSection(d, host), u"trend"_s);
  add(new PerformanceLessonsSection(d, nav, host), u"lessons"_s);
  add(new PerformanceActivitySection(shared, nav, host), u"activity"_s);
  add(new PerformanceAttendanceSection(d, nav, host), u"attendance"_s);
  summary();
}

QStringList PerformanceDashboardView::sectionNames() const {
  QStringList names;
  for (int i = 0; i < sections_->count(); ++i) {
    // A layout item that holds no widget returns null here and is passed over.
    if (auto* w = sections_->itemAt(i)->widget()) names << w->objectName();
  }
  return names;
}

// Returns null for a section this report left out, such as "groups" on a day, so callers must
// check the result.
QWidget* PerformanceDashboardView::section(const QString& name) const {
  for (int i = 0; i < sections_->count(); ++i) {
    if (auto* w = sections_->itemAt(i)->widget(); w && w->objectName() == name) return w;
  }
  return nullptr;
}

QString PerformanceDashboardView::errorLine() const {
  // The cast relies on error_ being set only from the text label made in the constructor.
  return error_ != nullptr ? static_cast<StyledText*>(error_)->text() : QString();
}

bool PerformanceDashboardView::pairSideBySide() const {
  auto* pair = section(u"pair"_s);
  // The cast holds because only addSections hands out the name "pair", and only to a
  // ViewSideBySide. That class has no Q_OBJECT, so qobject_cast is not an option.
  return pair != nullptr && static_cast<ViewSideBySide*>(pair)->isRow();
}

QString PerformanceDashboardView::summaryText() const { return summary_; }

void PerformanceDashboardView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    if (in_.onRefresh) in_.onRefresh();
    // F5 is consumed even when no refresh callback was given, so it doesn't travel on to the
    // parent widget.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PerformanceDashboardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
}

}  // namespace quorvi
