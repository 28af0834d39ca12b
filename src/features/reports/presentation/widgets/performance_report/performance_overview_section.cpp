/*
 * Turns a PerformanceDashboard into key figures: two lead figures on a coloured panel and four
 * counts on a card below. The constructor builds the Figure values, chooses and orders them by the
 * kind of period, then makes one cell per figure. Tap actions are settled on the Figure before its
 * cell copies them. After construction only the width changes the layout: resizeEvent passes two
 * or four columns to placeGrid. The panel and the grid host paint their separators from the cells'
 * current geometry.
 */
#include "features/reports/presentation/widgets/performance_report/performance_overview_section.h"

#include "core/utils/text_side.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_colors.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_summary_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::alpha;
using report_ui::scheme;

// The height is fixed from the font at full size, so text that is later drawn smaller does not
// change the height of its row.
PerformanceFitText::PerformanceFitText(QString text, double size, int weight, std::function<QColor()> color,
                                       Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), size_(size), weight_(weight), color_(std::move(color)),
      alignment_(alignment) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(QFontMetrics(fontAt(size_)).height());
}

QFont PerformanceFitText::fontAt(double size) const {
  return themetext::roleFont(&AppTextTheme::bodyMedium, size, weight_);
}

// Asks for the width of the text at full size; a layout that grants less makes paintEvent scale
// the text down.
QSize PerformanceFitText::sizeHint() const {
  const QFontMetrics m(fontAt(size_));
  return {m.horizontalAdvance(text_), m.height()};
}

// The small minimum width lets a layout squeeze the widget below its text width, which is what
// gives the scaling in paintEvent a chance to act.
QSize PerformanceFitText::minimumSizeHint() const { return {10, height()}; }

void PerformanceFitText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  double size = size_;
  QFont f = fontAt(size);
  const int w = QFontMetrics(f).horizontalAdvance(text_);
  // Scales in one step, taking text width as proportional to font size: a text 200 px wide at size
  // 38 in a 100 px widget is drawn at 38 * 100 / 200 = 19. The size never goes below 6, so a very
  // long text can still be wider than the widget.
  if (w > width() && w > 0) {
    size = std::max(6.0, size_ * width() / w);
    f = fontAt(size);
  }
  p.setFont(f);
  p.setPen(color_());
  // visualAlignment turns leading into left or right for the layout direction. AlignAbsolute then
  // stops drawText from mirroring that result a second time in a right-to-left layout.
  p.drawText(rect(), int(visualAlignment(layoutDirection(), alignment_) | Qt::AlignAbsolute | Qt::AlignVCenter), text_);
}

namespace {

// A figure's tappable cell; announced as a button when it reacts.
class OverviewFigureCell : public QWidget {
public:
  // An empty onTap makes a plain cell: no hand cursor, no button description, and mouse events go
  // to the QWidget handlers.
  OverviewFigureCell(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    if (onTap_) {
      setCursor(Qt::PointingHandCursor);
      setAccessibleDescription(u"button"_s);
    }
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release and only while the pointer is still inside the cell, so dragging out before
    // letting go cancels the tap.
    if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      // The action runs from a local copy because it may lead to this cell being destroyed, and
      // onTap_ with it. Nothing after the call touches a member.
      const auto action = onTap_;
      action();
      return;
    }
    QWidget::mouseReleaseEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (onTap_) {
      // Accepting the press makes this cell the receiver of the matching release. The QWidget
      // default ignores the press and passes it on to the parent.
      event->accept();
      return;
    }
    QWidget::mousePressEvent(event);
  }

private:
  std::function<void()> onTap_;
};

// The primary-coloured panel of the lead figures, with thin separators.
class OverviewLeadPanel : public QWidget {
public:
  explicit OverviewLeadPanel(QWidget* parent) : QWidget(parent) {}
  // Must be in layout order, as the separators are placed before every cell but the first.
  std::vector<QWidget*> cells;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(scheme().primary);
    p.drawRoundedRect(QRectF(rect()), 20, 20);
    p.setPen(QPen(alpha(scheme().onPrimary, 0.18), 1));
    for (std::size_t i = 1; i < cells.size(); ++i) {
      // Cell 0 is the rightmost one in a right-to-left layout, so the line goes on the right of
      // cell i there and on its left otherwise. QRect::right() is the last pixel inside the cell,
      // hence the + 1 to reach the gap.
      const int x = layoutDirection() == Qt::RightToLeft ? cells[i]->geometry().right() + 1 : cells[i]->geometry().left() - 1;
      p.drawLine(QPointF(x + 0.5, 16), QPointF(x + 0.5, height() - 16));
    }
  }
};

// The card of the count grid: separators between rows and cells.
class OverviewGridHost : public QWidget {
public:
  explicit OverviewGridHost(QWidget* parent) : QWidget(parent) {}
  // Points to the section's own list and stays null until the section has filled it; nothing is
  // painted before that.
  std::vector<QWidget*>* cells = nullptr;

protected:
  void paintEvent(QPaintEvent*) override {
    if (cells == nullptr) return;
    QPainter p(this);
    p.setPen(QPen(alpha(scheme().outlineVariant, 0.45), 1));
    for (QWidget* c : *cells) {
      const QRect g = c->geometry();
      // The first row starts at the top of the host and gets no line. With a first row 80 px high
      // and a spacing of 1, the second row starts at 81 and its line is drawn at 80, in the gap.
      if (g.top() > 2) p.drawLine(g.left(), g.top() - 1, g.right(), g.top() - 1);
      const bool rtl = layoutDirection() == Qt::RightToLeft;
      const int edge = rtl ? g.right() + 1 : g.left() - 1;
      // Skips the cells on the leading outer edge, which is the right edge in a right-to-left
      // layout, so lines appear only between cells.
      if ((rtl && g.right() < width() - 3) || (!rtl && g.left() > 2)) p.drawLine(edge, g.top(), edge, g.bottom());
    }
  }
};

}  // namespace

// Copies the dashboard once into shared ownership, so the tap actions do not depend on the
// caller's object after construction.
PerformanceOverviewSection::PerformanceOverviewSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                       QWidget* parent)
    : PerformanceOverviewSection(std::make_shared<const PerformanceDashboard>(d), std::move(nav), parent) {}

PerformanceOverviewSection::PerformanceOverviewSection(std::shared_ptr<const PerformanceDashboard> shared,
                                                       PerformanceNavigatorPtr nav, QWidget* parent)
    : QWidget(parent) {
  // This reference is for use during construction only. Lambdas that run later must capture
  // shared, or copy the value they need, as attendance does with the period.
  const PerformanceDashboard& d = *shared;
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  // Chooses the text at once, so the titles captured by the actions keep the language the section
  // was built in.
  auto pick = [en](const char16_t* ar, const char16_t* e) { return QString::fromUtf16(en ? e : ar); };
  const auto& o = d.overview;
  const auto kind = d.period.kind();

  const QString footnote = en ? u"Students are ranked once they have at least "_s + f.count(3) +
                                    u" lessons with a teacher rating in the period."_s
                              : u"يدخل الطالب الترتيب عندما يكون لديه "_s + f.count(3) +
                                    u" حصص على الأقل بتقييم من المعلم خلال الفترة."_s;
  // The actions hold the dashboard and build their lists when tapped: a
  // list can hold every student of the period.
  auto allStudents = [nav, shared, title = pick(u"جميع الطلاب", u"All students"), footnote] {
    if (nav)
      PerformanceReportNavigation::openStudentList(*nav, PerformanceReportNavigation::items(shared->students), title,
                                                   footnote, true);
  };
  auto attendance = [nav, period = d.period] {
    if (nav) PerformanceReportNavigation::openAttendance(*nav, period);
  };

  Figure average{pick(u"متوسط الأداء", u"Average performance"), f.score(o.averageScore), allStudents, o.averageScore};
  if (!o.averageScore) average.note = pick(u"لا توجد بيانات كافية", u"Not enough data");
  // The change is a difference in points: a current score of 82 after 75 gives 7. Without a trend
  // it stays empty.
  if (o.trend) average.change = o.trend->currentScore - o.trend->previousScore;

  Figure rate{pick(u"نسبة الحضور", u"Attendance rate"), f.score(o.attendanceRate), attendance, o.attendanceRate};
  if (!o.attendanceRate) rate.note = pick(u"لا توجد بيانات", u"No data");
  rate.change = o.attendanceRateChange;

  // The students with lessons in the period, not every student of the account.
  const QString studentsLabel = pick(u"طلاب لديهم حصص", u"Students with lessons");
  // The count is stored as text for display and as a number for isActive(), which cannot read the
  // formatted text.
  Figure students{studentsLabel, f.count(o.studentCount), allStudents, std::nullopt, o.studentCount,
                  f.count(o.rankableCount) + pick(u" ببيانات كافية", u" with enough data")};
  const QString g = f.count(d.lessonStatistics.groupLessons);
  const QString pv = f.count(d.lessonStatistics.privateLessons);
  Figure lessons{kind == PerformanceReportPeriodKind::day ? pick(u"حصص اليوم", u"Lessons today") : pick(u"الحصص", u"Lessons"),
                 f.count(o.lessonCount), attendance, std::nullopt, o.lessonCount,
                 en ? g + u" group · "_s + pv + u" private"_s : g + u" مجموعة، "_s + pv + u" خاصة"_s};
  Figure improving{pick(u"تحسّن أداؤهم", u"Improving"), f.count(o.improvedCount),
                   [nav, shared, title = pick(u"الأكثر تحسنًا", u"Most improved")] {
                     if (nav) PerformanceReportNavigation::openStudentList(
                         *nav, PerformanceReportNavigation::items(shared->mostImproved, PerformanceStudentRowMode::change),
                         title);
                   },
                   std::nullopt, o.improvedCount, {}, std::nullopt, Tone::positive};
  Figure followUp{pick(u"يحتاجون متابعة", u"Need follow-up"), f.count(o.attentionCount),
                  [nav, shared, title = pick(u"متابعة مقترحة", u"Follow-up recommended")] {
                    if (nav) PerformanceReportNavigation::openStudentList(
                        *nav, PerformanceReportNavigation::attentionItems(shared->attentionStudents), title);
                  },
                  std::nullopt, o.attentionCount, {}, std::nullopt, Tone::caution};
  const int evaluations = PerformanceSummaryText::evaluationsCount(d.activity);
  Figure evaluated{pick(u"التقييمات المسجلة", u"Evaluations recorded"), f.count(evaluations),
                   [nav, shared, title = pick(u"تم تقييمهم", u"Evaluated")] {
                     if (nav)
                       PerformanceReportNavigation::openStudentList(
                           *nav, PerformanceReportNavigation::items(shared->activity.evaluatedStudents), title);
                   },
                   std::nullopt, evaluations};

  // A day leads with attendance and shows the recorded evaluations in place of the improving
  // count; longer periods lead with the average and leave the evaluations out. The order here is
  // also the order of the cells.
  if (kind == PerformanceReportPeriodKind::day) {
    lead_ = {rate, average};
    grid_ = {lessons, students, followUp, evaluated};
  } else {
    lead_ = {average, rate};
    grid_ = {students, lessons, improving, followUp};
  }
  // An inactive count cannot be tapped.
  for (auto& fig : grid_) {
    // Has to happen before the cells are built, since each takes its own copy of onTap. A count of
    // 0 loses its action; figures without a count remain active.
    if (!fig.isActive()) fig.onTap = {};
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* panel = new OverviewLeadPanel(this);
  auto* panelRow = new QHBoxLayout(panel);
  panelRow->setContentsMargins(4, 4, 4, 4);
  panelRow->setSpacing(2);
  // Returns a function rather than a colour, so the scheme is read when the colour is asked for
  // and not when the section is built.
  const auto onPrimary = [](double a) { return [a] { return alpha(scheme().onPrimary, a); }; };
  for (const Figure& fig : lead_) {
    auto* cell = new OverviewFigureCell(fig.onTap, panel);
    cell->setAccessibleName(fig.label + u' ' + fig.value);
    auto* c = new QVBoxLayout(cell);
    c->setContentsMargins(14, 14, 14, 14);
    c->setSpacing(8);
    c->addWidget(report_ui::text(fig.label, 13, 500, onPrimary(0.8), 1, cell));
    c->addWidget(new PerformanceFitText(fig.value, 38, 800, onPrimary(1.0), Qt::AlignLeading, cell));
    c->addWidget(new PerformanceScoreBar(fig.score, onPrimary(1.0), onPrimary(0.2), 6, cell));
    // A note takes the place of the change chip, so a figure without data explains itself even if
    // a change value is set.
    if (!fig.note.isEmpty()) {
      c->addWidget(report_ui::text(fig.note, 12, 400, onPrimary(0.8), 2, cell));
    } else {
      c->addWidget(new PerformanceChangeChip(fig.change, true, [] { return scheme().onPrimary; }, cell), 0, Qt::AlignLeading);
    }
    // Takes up spare height below, keeping the contents at the top when the neighbouring cell is
    // taller.
    c->addStretch(1);
    panelRow->addWidget(cell, 1);
    panel->cells.push_back(cell);
    cells_.push_back(cell);
  }
  column->addWidget(panel);

  gridHost_ = new OverviewGridHost(this);
  gridLayout_ = new QGridLayout(gridHost_);
  gridLayout_->setContentsMargins(0, 0, 0, 0);
  gridLayout_->setSpacing(1);
  for (const Figure& fig : grid_) {
    auto* cell = new OverviewFigureCell(fig.onTap, gridHost_);
    cell->setAccessibleName(fig.label + u' ' + fig.value);
    auto* c = new QVBoxLayout(cell);
    c->setContentsMargins(14, 12, 14, 12);
    c->setSpacing(4);
    c->addWidget(report_ui::text(fig.label, 12, 600, themetext::color(&AppColorScheme::onSurfaceVariant), 1, cell));
    const bool active = fig.isActive();
    const Tone tone = fig.tone;
    // Captures active and tone by value because fig is only a loop reference, while the colour is
    // asked for at every paint. An inactive count ignores its tone: zero follow-ups are drawn in
    // the muted colour, not in the caution colour.
    c->addWidget(new PerformanceFitText(fig.value, 24, 800, [active, tone] {
      if (!active) return scheme().onSurfaceVariant;
      switch (tone) {
        case Tone::caution: return PerformanceColors::caution();
        case Tone::positive: return PerformanceColors::positive();
        default: return scheme().onSurface;
      }
    }, Qt::AlignLeading, cell));
    if (!fig.note.isEmpty()) {
      c->addWidget(report_ui::text(fig.note, 11, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 2, cell));
    }
    c->addStretch(1);
    gridCells_.push_back(cell);
    cells_.push_back(cell);
  }
  // The list is handed over by address, so the host sees the member itself and not a copy. The
  // cast is needed because gridHost_ is declared as a plain QWidget.
  static_cast<OverviewGridHost*>(gridHost_)->cells = &gridCells_;
  // columns_ starts at 0, so this first call does place the cells; a later resize may switch to
  // four columns.
  placeGrid(2);
  column->addWidget(new PerformanceCard(gridHost_, {}, false, QMargins(0, 0, 0, 0), this));
}

// Moves the existing cells to a new column count without recreating them. It returns early for an
// unchanged count, so most steps of a window resize cost nothing.
void PerformanceOverviewSection::placeGrid(int columns) {
  if (columns == columns_) return;
  columns_ = columns;
  for (QWidget* c : gridCells_) gridLayout_->removeWidget(c);
  // Covers all four possible columns: going from 4 to 2, columns 2 and 3 must drop to stretch 0 or
  // they would keep a share of the width while empty.
  for (int i = 0; i < 4; ++i) gridLayout_->setColumnStretch(i, i < columns ? 1 : 0);
  for (std::size_t i = 0; i < gridCells_.size(); ++i) {
    // Fills row by row: cell 3 lands in row 1, column 1 with two columns, and in row 0, column 3
    // with four.
    gridLayout_->addWidget(gridCells_[i], int(i) / columns, int(i) % columns);
  }
  gridHost_->update();
}

void PerformanceOverviewSection::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A width of 559 gives two rows of two, 560 a single row of four.
  placeGrid(event->size().width() >= 560 ? 4 : 2);
}

}  // namespace quorvi
