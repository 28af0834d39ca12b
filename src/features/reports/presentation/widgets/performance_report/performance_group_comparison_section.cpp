/*
 * Builds the group comparison of a performance report: a header, one painted row per group and a
 * closing note on how groups enter the ranking. The section's constructor turns the dashboard's
 * groups into rows of finished display texts and hands them to a list view that keeps them in its
 * own model. The delegate paints a row from that data, while the view reads the same data to
 * decide whether a tap means the group or its top student. Row height and strip position come from
 * the row type itself, so painting, sizing and hit testing depend on the same numbers. A dashboard
 * without groups ends early with an empty note.
 */
#include "features/reports/presentation/widgets/performance_report/performance_group_comparison_section.h"

#include "core/utils/text_side.h"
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
#include <QListView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using perf_ui::pick;
using report_ui::alpha;
using report_ui::scheme;

namespace {

// Small secondary text in the muted surface colour, at most two lines unless the caller says
// otherwise.
StyledText* groupCmpMuted(const QString& text, QWidget* parent, int lines = 2) {
  return report_ui::text(text, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), lines, parent);
}


// What one row shows, formatted before the list exists so that painting needs no dashboard. The
// optional members also decide the layout: an average adds the score bar and a top student adds
// the strip.
struct GroupCmpRow {
  struct Top {
    QString studentId;
    QString name;
    QString score;
    std::optional<double> change;
    QString spoken;
  };
  QString groupId;
  QString name;
  QString badge;
  // True for rank 1 alone; gives the badge, score and bar the full primary colour.
  bool first = false;
  // Absent for an unranked group, whose score text is then a phrase drawn in a smaller, muted
  // font.
  std::optional<double> average;
  QString scoreText;
  QString meta;
  std::optional<double> change;
  std::optional<Top> top;

  // Adds up the vertical steps of the delegate's paint: 12 above, 20 for the name, 12 for the bar
  // with its gap, 6 and 16 for the meta line, 40 for the strip with its gap, 12 below. A full row
  // gives 118 and one without average or top student 66. A change to a step in paint needs the
  // same change here, or contents overlap or leave a hole.
  [[nodiscard]] int height() const { return 12 + 20 + (average ? 12 : 0) + 6 + 16 + (top ? 40 : 0) + 12; }
  // The top-student strip within a row's rectangle.
  [[nodiscard]] QRect stripIn(const QRect& r) const {
    // Measured from the bottom, so it holds with or without a score bar. QRect::bottom() is the
    // last pixel inside, hence the + 1: in a row 119 high starting at 0 the strip covers 75 to 106
    // and leaves 12 pixels under it. The 48 and 40 keep it clear of the badge and the chevron. The
    // result is for left-to-right; callers mirror it themselves.
    return {r.left() + 48, r.bottom() - 12 - 32 + 1, r.width() - 48 - 40, 32};
  }
};

// A read-only flat list: the rows are set once at construction, so no change signals are needed.
class GroupCmpModel final : public QAbstractListModel {
public:
  GroupCmpModel(std::vector<GroupCmpRow> rows, QObject* parent) : QAbstractListModel(parent), rows_(std::move(rows)) {}
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
    // A valid parent means a request for the children of a row, and rows have none.
    return parent.isValid() ? 0 : int(rows_.size());
  }
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const auto& r = rows_[std::size_t(index.row())];
    // The delegate paints from row() instead; this text serves whoever asks for the standard
    // roles, such as assistive tools.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return r.badge + u' ' + r.name + u' ' + r.scoreText;
    return {};
  }
  // Not range checked: `i` must come from a valid index of this model.
  [[nodiscard]] const GroupCmpRow& row(int i) const { return rows_[std::size_t(i)]; }

private:
  std::vector<GroupCmpRow> rows_;
};

// Draws a change as an icon and a short text, pushed to the end edge of `area` and centred
// vertically. It leaves its own font and pen on the painter, so callers must set theirs again
// afterwards.
void groupCmpChip(QPainter& p, const QRect& area, std::optional<double> change, const PerformanceFormat& f, bool rtl,
                  Qt::LayoutDirection dir) {
  if (!change) return;
  // The icon, the colour and the "no change" wording follow the rounded value, so they cannot
  // disagree: 0.4 and -0.4 both give 0, 0.5 gives 1 and -0.5 gives -1. A value that is not finite
  // counts as 0, because llround has no defined result for it.
  const long long n = std::isfinite(*change) ? std::llround(*change) : 0;
  const MaterialIcon icon = n >= 1 ? PerformanceIcons::arrowUpward : n < 0 ? PerformanceIcons::arrowDownward : PerformanceIcons::remove;
  const QColor c = n >= 1 ? PerformanceColors::positive() : n < 0 ? scheme().error : PerformanceColors::neutral();
  const QString text = n == 0 ? (f.isEnglish() ? u"No change"_s : u"دون تغيير"_s) : f.signedChange(*change);
  const QFont font = themetext::roleFont(&AppTextTheme::bodyMedium, 12, 700);
  const int tw = QFontMetrics(font).horizontalAdvance(text);
  // 14 for the icon and 2 between it and the text.
  const int w = tw + 16;
  // The end edge is the left one in a right-to-left layout. right() is inclusive, so the + 1 makes
  // the last pixel of the chip fall on it.
  const int x = rtl ? area.left() : area.right() - w + 1;
  const int y = area.top() + (area.height() - 16) / 2;
  MaterialIconPainter::paint(p, QRectF(rtl ? x + w - 14 : x, y + 1, 14, 14), icon, c, dir);
  p.setFont(font);
  p.setPen(c);
  p.drawText(rtl ? QRect(x, y, tw, 16) : QRect(x + 16, y, tw, 16), Qt::AlignVCenter, text);
}

// Paints a whole row by hand, without the base class drawing text, selection or focus.
class GroupCmpDelegate final : public QStyledItemDelegate {
public:
  GroupCmpDelegate(PerformanceFormat format, QObject* parent) : QStyledItemDelegate(parent), f_(std::move(format)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cast is unchecked: the view must hold a GroupCmpModel directly, with no proxy model
    // between.
    const auto& r = static_cast<const GroupCmpModel*>(index.model())->row(index.row());
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = scheme();
    const QRect rect = option.rect;
    const Qt::LayoutDirection dir = option.direction;
    const bool rtl = dir == Qt::RightToLeft;
    if (option.state.testFlag(QStyle::State_MouseOver)) p.fillRect(rect, alpha(s.onSurface, 0.04));
    // Flips a left-to-right rectangle within the row. In a row from 0 to 399, a box at 10 with
    // width 28 moves to 362 and ends at 389, again 10 pixels from its edge. Positions below are
    // therefore written once, for left-to-right.
    auto mirrored = [&](QRect local) {
      return rtl ? QRect(rect.right() - (local.left() - rect.left()) - local.width() + 1, local.top(), local.width(), local.height())
                 : local;
    };
    const Qt::Alignment start = startSide(rtl);
    const Qt::Alignment end = endSide(rtl);
    // Rank badge.
    const QRectF badge = mirrored(QRect(rect.left() + 10, rect.top() + 12, 28, 28));
    p.setPen(Qt::NoPen);
    // Container colours may be unset in a scheme; the plain surface colour stands in for them,
    // here and below.
    p.setBrush(r.first ? s.primary : (s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface));
    p.drawEllipse(badge);
    p.setPen(r.first ? s.onPrimary : s.onSurfaceVariant);
    p.setFont(themetext::roleFont(&AppTextTheme::bodyMedium, 12, 700));
    p.drawText(badge, Qt::AlignCenter, r.badge);
    // Chevron at the end.
    MaterialIconPainter::paint(p, QRectF(mirrored(QRect(rect.right() - 30, rect.top() + (rect.height() - 20) / 2, 20, 20))),
                               PerformanceIcons::chevronRight, alpha(s.onSurfaceVariant, 0.6), dir);
    // The same 48 and 40 as in stripIn, so name, bar and strip share their edges.
    const int left = rect.left() + 48;
    const int width = rect.width() - 48 - 40;
    int y = rect.top() + 12;
    // Name and score.
    const QFont nameFont = themetext::roleFont(&AppTextTheme::bodyMedium, 14, 600);
    const QFont scoreFont = r.average ? themetext::roleFont(&AppTextTheme::bodyMedium, 14, 700)
                                      : themetext::roleFont(&AppTextTheme::bodySmall, 12, 400);
    // The score is measured first and takes what it needs; the name is elided into the rest, less
    // a gap of 8.
    const int scoreW = QFontMetrics(scoreFont).horizontalAdvance(r.scoreText) + 4;
    p.setFont(scoreFont);
    p.setPen(r.average ? (r.first ? s.primary : s.onSurface) : s.onSurfaceVariant);
    p.drawText(mirrored(QRect(left + width - scoreW, y, scoreW, 20)), int(end | Qt::AlignVCenter), r.scoreText);
    p.setFont(nameFont);
    p.setPen(s.onSurface);
    p.drawText(mirrored(QRect(left, y, width - scoreW - 8, 20)), int(start | Qt::AlignVCenter),
               QFontMetrics(nameFont).elidedText(r.name, Qt::ElideRight, width - scoreW - 8));
    y += 20;
    if (r.average) {
      y += 6;
      // Held as a QRectF, whose right() is left plus width, so the fill below needs no correction
      // by one pixel.
      const QRectF track = mirrored(QRect(left, y, width, 6));
      p.setPen(Qt::NoPen);
      p.setBrush(s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface);
      p.drawRoundedRect(track, 3, 3);
      // Scores run from 0 to 100; values outside are held at the ends so the fill cannot leave its
      // track.
      const double fraction = std::clamp(*r.average / 100.0, 0.0, 1.0);
      if (fraction > 0) {
        // At least 6 wide, the height of the bar, so that the rounded ends keep their shape: 1% of
        // a 200 pixel track would be just 2. A score of 0 draws no fill at all.
        const double w = std::max(6.0, track.width() * fraction);
        p.setBrush(r.first ? s.primary : alpha(s.primary, 0.55));
        p.drawRoundedRect(QRectF(rtl ? track.right() - w : track.left(), track.top(), w, 6), 3, 3);
      }
      y += 6;
    }
    y += 6;
    p.setFont(themetext::roleFont(&AppTextTheme::bodySmall, 12, 400));
    p.setPen(s.onSurfaceVariant);
    // 86 pixels at the end belong to the change chip and 4 separate the two.
    p.drawText(mirrored(QRect(left, y, width - 90, 16)), int(start | Qt::AlignVCenter),
               QFontMetrics(p.font()).elidedText(r.meta, Qt::ElideRight, width - 90));
    groupCmpChip(p, mirrored(QRect(left + width - 86, y, 86, 16)), r.change, f_, rtl, dir);
    if (r.top) {
      // Already mirrored, so the parts inside the strip choose their side by `rtl` and must not
      // pass through mirrored() again.
      const QRect strip = mirrored(r.stripIn(rect));
      p.setPen(Qt::NoPen);
      p.setBrush(s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface);
      p.drawRoundedRect(QRectF(strip), 10, 10);
      const QRect trophy = rtl ? QRect(strip.right() - 26, strip.top() + 7, 18, 18) : QRect(strip.left() + 8, strip.top() + 7, 18, 18);
      MaterialIconPainter::paint(p, QRectF(trophy), MaterialIcons::emojiEventsRounded, PerformanceColors::caution(), dir);
      const QFont bold = themetext::roleFont(&AppTextTheme::bodyMedium, 13, 700);
      p.setFont(bold);
      p.setPen(s.onSurface);
      const int scoreW2 = QFontMetrics(bold).horizontalAdvance(r.top->score) + 4;
      // Leaves 34 on the trophy's side, which is 8 before it, its 18 and 8 after it, and 8 on the
      // other side.
      const QRect inner = strip.adjusted(rtl ? 8 : 34, 0, rtl ? -34 : -8, 0);
      // From the end inwards come the chip with 80, a gap of 4, the score, a gap of 8 and then the
      // name. With 300 inside and a score 40 wide, the name gets 300 - 84 - 40 - 8 = 168.
      const QRect chipArea = rtl ? QRect(inner.left(), inner.top(), 80, inner.height())
                                 : QRect(inner.right() - 79, inner.top(), 80, inner.height());
      groupCmpChip(p, chipArea, r.top->change, f_, rtl, dir);
      const QRect scoreRect = rtl ? QRect(inner.left() + 84, inner.top(), scoreW2, inner.height())
                                  : QRect(inner.right() - 84 - scoreW2, inner.top(), scoreW2, inner.height());
      // The chip changed font and pen, so both are set again for the score and the name.
      p.setFont(bold);
      p.setPen(s.onSurface);
      p.drawText(scoreRect, Qt::AlignCenter, r.top->score);
      const int nameW = inner.width() - 84 - scoreW2 - 8;
      const QRect nameRect = rtl ? QRect(inner.right() - nameW + 1, inner.top(), nameW, inner.height())
                                 : QRect(inner.left(), inner.top(), nameW, inner.height());
      p.drawText(nameRect, int(start | Qt::AlignVCenter), QFontMetrics(bold).elidedText(r.top->name, Qt::ElideRight, nameW));
    }
    // The divider lies on the last pixel line of the row, the one that sizeHint adds; the final
    // row has none.
    if (index.row() + 1 < index.model()->rowCount()) {
      const QColor base = s.outlineVariant.isValid() ? s.outlineVariant : s.onSurface;
      p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), alpha(base, 0.4));
    }
    p.restore();
  }
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The extra pixel is for the divider. The list's constructor adds up the same sum for its
    // fixed height, so the two must change together.
    return {option.rect.width(), static_cast<const GroupCmpModel*>(index.model())->row(index.row()).height() + 1};
  }

private:
  // A copy of its own, since the delegate lives on after the section's constructor and its local
  // format are gone.
  PerformanceFormat f_;
};

// The group rows, one model/view list as tall as its rows: a tap on a row
// opens the group, on its top-student strip the student.
class GroupCmpList final : public QListView {
public:
  GroupCmpList(std::vector<GroupCmpRow> rows, PerformanceNavigatorPtr nav, const PerformanceFormat& f)
      : nav_(std::move(nav)) {
    int total = 0;
    // Must run before the rows are moved into the model, which takes them out of this vector.
    for (const auto& r : rows) total += r.height() + 1;
    model_ = new GroupCmpModel(std::move(rows), this);
    setItemDelegate(new GroupCmpDelegate(f, this));
    setModel(model_);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    // With both scroll bars off, the list has to be exactly as tall as its rows or the last ones
    // could not be reached.
    setFixedHeight(total);
    setStyleSheet(u"QListView{background:transparent;}"_s);
    viewport()->setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
  }
  // Where a tap at `pos` leads: the top student or the group.
  void tapAt(const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return;
    const auto& r = model_->row(index.row());
    const QRect rect = visualRect(index);
    QRect strip = r.stripIn(rect);
    // Repeats the flip of the delegate's mirrored(), so that the strip that takes the tap is the
    // one that was painted.
    if (layoutDirection() == Qt::RightToLeft) {
      strip = QRect(rect.right() - (strip.left() - rect.left()) - strip.width() + 1, strip.top(), strip.width(), strip.height());
    }
    // stripIn returns a rectangle for a row without a strip too, so the top student is checked
    // first.
    if (r.top && strip.contains(pos)) {
      // openStudent takes the navigator itself, hence the null check. A tap on the strip ends here
      // either way and does not fall through to the group.
      if (nav_) PerformanceReportNavigation::openStudent(*nav_, r.top->studentId);
      return;
    }
    PerformanceReportNavigation::openGroup(nav_, r.groupId);
  }
  // Ignored so that the wheel passes on to the parent; the list shows all its rows and has nothing
  // to scroll.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) tapAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
  }

private:
  PerformanceNavigatorPtr nav_;
  // Owned through its QObject parent, this view; kept for typed access to the rows.
  GroupCmpModel* model_;
};

}  // namespace

// Numbers the groups in the order given and compares no scores, so the input must already run from
// best to worst. Groups without an average get no rank and use up no number: averages of 90, none
// and 80 give 1, none and 2. Equal averages get successive ranks.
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
    // Leaves badges() empty, in step with there being no rows.
    return;
  }
  // Parallel to d.groups: the loop reads both with the same index.
  const auto rankOf = ranks(d.groups);
  std::vector<GroupCmpRow> rows;
  rows.reserve(d.groups.size());
  const QString sep = en ? u" · "_s : u"، "_s;
  for (std::size_t i = 0; i < d.groups.size(); ++i) {
    const auto& g = d.groups[i];
    GroupCmpRow r;
    r.groupId = g.groupId;
    r.name = g.groupName;
    // An absent rank never equals 1, so an unranked group cannot be marked first.
    r.first = rankOf[i] == 1;
    r.badge = rankOf[i] ? f.count(*rankOf[i]) : u"—"_s;
    badges_ << r.badge;
    r.average = g.averageScore;
    r.scoreText = g.averageScore ? f.score(g.averageScore) : pick(this, u"لا توجد بيانات كافية", u"Not enough data");
    r.meta = pick(this, u"الحضور", u"Attendance") + u' ' + f.score(g.attendance.rate()) + sep +
             f.students(g.studentCount) + (en ? u" · "_s : u"، "_s) + f.lessons(g.lessonCount);
    // Without a trend the change stays absent and the chip draws nothing, which differs from a
    // change of 0, shown as "No change".
    if (g.trend) r.change = g.trend->currentScore - g.trend->previousScore;
    if (g.topStudent) {
      const auto& st = *g.topStudent;
      r.top = GroupCmpRow::Top{st.studentId, st.studentName, f.score(st.result.overallScore), st.pointChange(),
                               pick(this, u"أفضل طالب في كل مجموعة", u"Top student in each group") + u": "_s +
                                   st.studentName + u' ' + f.score(st.result.overallScore)};
    }
    rows.push_back(std::move(r));
  }
  auto* list = new GroupCmpList(std::move(rows), nav, f);
  column->addWidget(new PerformanceCard(list, {}, false, QMargins(4, 4, 4, 4), this));
  // The 2 is formatted for the language like other counts. It is wording only: in this section a
  // group is ranked when it has an average.
  column->addWidget(groupCmpMuted(en ? u"A group is ranked once at least "_s + f.count(2) + u" of its students have enough data."_s
                             : u"تدخل المجموعة الترتيب عندما يكون لدى "_s + f.count(2) + u" من طلابها على الأقل بيانات كافية."_s,
                          this));
}

}  // namespace quorvi
