/*
 * Builds the academic part of a student's report: a card with a title, a strip of four tabs and
 * one view for attendance, exams, homework or notes. The card owns the inputs and the active tab;
 * a tap on the strip goes to selectTab(), which marks the tab and replaces the view. New inputs
 * replace the view and leave the strip in place, while a language change makes both anew. The
 * views are filled once in their constructors from the rows they are given, so a change of data
 * means a new view. The rows, pills and expandable notes they share are built by the helpers and
 * small widgets above them.
 */
#include "features/reports/presentation/widgets/student_general/student_academic_performance_card.h"

#include "core/utils/text_side.h"
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace student_academic_card_detail {

// Wraps a colour that was already chosen. The exam percentage needs this because its colour
// depends on the score and not on one field of the scheme.
StyledText::ColorFn fixed(QColor c) {
  return [c] { return c; };
}

// The pill's icon for an attendance status.
const HugeIcon& statusIcon(const QString& status) {
  // An unknown status gets the clock as well. The result is a reference to a shared icon, not a
  // copy, because content() keeps its address in the row data.
  if (status == u"attended") return HugeIcons::checkmarkCircle01;
  if (status == u"absent") return HugeIcons::userRemove01;
  if (status == u"excused") return HugeIcons::informationCircle;
  return HugeIcons::clock01;
}

// Shared by the attendance and homework rows, which differ only in the content they compute.
// `pillIcon` is dereferenced here, so every content() must set it.
QWidget* rowFrom(const StudentReportRowContent& c, QWidget* host) {
  auto* box = new QVBoxLayout(host);
  box->setContentsMargins(0, 0, 0, 0);
  auto* pill = new StudentReportStatusPill(c.pillLabel, c.pillColor, *c.pillIcon);
  auto* row = new StudentReportItemRow(c.title, c.subtitle, pill, host);
  box->addWidget(row);
  return row;
}

QWidget* column(QWidget* parent, int spacing = 0) {
  auto* w = new QWidget(parent);
  auto* c = new QVBoxLayout(w);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(spacing);
  return w;
}

// The cast is unchecked, so pass only widgets whose layout is a QVBoxLayout, such as those made by
// column().
QVBoxLayout* vbox(QWidget* w) { return static_cast<QVBoxLayout*>(w->layout()); }

// A missing value shows as a dash, which keeps "nothing to average" apart from a real 0 percent.
QString percentOrDash(const std::optional<double>& value, QStringView lang) {
  return value ? ReportFormatUtils::percent(*value, lang) : u"-"_s;
}

// A tab's column; null once it holds the empty state alone.
QVBoxLayout* tabColumn(QWidget* tab, bool empty, const QString& emptyText) {
  auto* c = new QVBoxLayout(tab);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(8);
  if (!empty) return c;
  c->addWidget(new ReportEmptyState(emptyText, tab));
  return nullptr;
}

}  // namespace student_academic_card_detail

// ---- tabs -------------------------------------------------------------

StudentAcademicTabs::StudentAcademicTabs(std::vector<StudentAcademicTabItem> items, StudentAcademicTab selected,
                                         std::function<void(StudentAcademicTab)> onSelected, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), selected_(selected), onSelected_(std::move(onSelected)) {
  setObjectName(u"studentAcademicTabs"_s);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  nameBySelection();
}

// Does not call onSelected_, so the card can call this from inside that callback without starting
// a loop.
void StudentAcademicTabs::setSelected(StudentAcademicTab tab) {
  if (selected_ == tab) return;
  selected_ = tab;
  nameBySelection();
  update();
}

void StudentAcademicTabs::nameBySelection() {
  // The strip draws its labels itself: a reader hears the chosen one.
  for (const StudentAcademicTabItem& item : items_)
    if (item.tab == selected_) setAccessibleName(item.label);
}

// The test for an empty list comes first because the width is divided by the number of items. With
// four items, a strip 360 wide gives 90 for each, and that is compared with kIconMinSegment.
bool StudentAcademicTabs::showsIcons() const {
  return !items_.empty() && width() / int(items_.size()) >= kIconMinSegment;
}

// Both edges are computed from the full width, so rounding never adds up and the last segment ends
// at the inner edge. An inner width of 350 with four items gives edges at 0, 87, 175, 262 and 350.
// visualRect() mirrors the result, which puts item 0 on the right in a right-to-left layout.
// Painting and hit testing both use this method and so agree.
QRect StudentAcademicTabs::segmentRect(int index) const {
  const int n = std::max<int>(1, int(items_.size()));
  const QRect inner = rect().adjusted(4, 4, -4, -4);
  const int x0 = inner.left() + inner.width() * index / n;
  const int x1 = inner.left() + inner.width() * (index + 1) / n;
  return QStyle::visualRect(layoutDirection(), rect(), QRect(x0, inner.top(), x1 - x0, inner.height()));
}

// Four items ask for 360 by 44 and accept 160 by 44; below the hint, the labels shrink in
// paintEvent().
QSize StudentAcademicTabs::sizeHint() const { return {int(items_.size()) * 90, 44}; }
QSize StudentAcademicTabs::minimumSizeHint() const { return {int(items_.size()) * 40, 44}; }

void StudentAcademicTabs::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = report_ui::scheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(QRectF(rect()), 14, 14);
  const bool icons = showsIcons();
  for (int i = 0; i < int(items_.size()); ++i) {
    const StudentAcademicTabItem& item = items_[std::size_t(i)];
    const QRect seg = segmentRect(i);
    const bool on = item.tab == selected_;
    if (on) {
      p.setBrush(s.primary);
      p.drawRoundedRect(QRectF(seg), 11, 11);
    }
    const QColor ink = on ? s.onPrimary : s.onSurfaceVariant;
    QFont font = themetext::font(&AppTextTheme::labelLarge, 13, on ? 800 : 600)();
    // A zero side means no icon, either because the segments are too narrow or because the item
    // has none. The gap and the drawing below follow from it, so a null icon is never
    // dereferenced.
    const int iconSide = icons && item.icon ? 16 : 0;
    const int gap = iconSide ? 6 : 0;
    // The label gets what is left after 12 pixels of padding, the icon and the gap: a segment of
    // 88 with an icon leaves 88 - 12 - 16 - 6 = 54.
    const int room = std::max(10, seg.width() - 12 - iconSide - gap);
    // One line, scaled down to fit the segment.
    QFontMetricsF fm(font);
    const qreal needed = fm.horizontalAdvance(item.label);
    if (needed > room && needed > 0) {
      // The size is multiplied by room / needed but held at 6 points or more. The metrics are then
      // taken again, because the centring below needs the width in the new font.
      font.setPointSizeF(std::max(6.0, font.pointSizeF() * room / needed));
      fm = QFontMetricsF(font);
    }
    const qreal textW = std::min<qreal>(fm.horizontalAdvance(item.label), room);
    // Icon, gap and label are centred as one block. With a text width of 50 the block is 72 wide,
    // so around x = 100 it starts at 64. Left to right, the icon sits at 64 and the text at 86;
    // right to left, the text sits at 64 and the icon at 64 + 72 - 16 = 120.
    const qreal total = iconSide + gap + textW;
    const qreal start = seg.center().x() - total / 2.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal iconX = rtl ? start + total - iconSide : start;
    const qreal textX = rtl ? start : start + iconSide + gap;
    if (iconSide) HugeIconPainter::paint(p, QRectF(iconX, seg.center().y() - iconSide / 2.0, iconSide, iconSide), *item.icon, ink);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(textX, seg.top(), textW + 1, seg.height()), Qt::AlignCenter, item.label);
  }
}

// Only reports the tab; selected_ changes when the owner calls setSelected(). A tap on the current
// tab is reported too, and a tap in the 4 pixel margin hits no segment. The tab is copied first
// and the loop is left right after the callback.
void StudentAcademicTabs::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < int(items_.size()); ++i) {
    if (segmentRect(i).contains(event->position().toPoint())) {
      const StudentAcademicTab tab = items_[std::size_t(i)].tab;
      if (onSelected_) onSelected_(tab);
      return;
    }
  }
}

// ---- expandable text --------------------------------------------------

StudentExpandableText::StudentExpandableText(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  setObjectName(u"studentExpandableText"_s);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The height depends on how the text wraps, so the layout has to ask heightForWidth() for it.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Measuring and painting both take their font from here; different fonts would break the lines in
// different places and make the computed height wrong.
QFont StudentExpandableText::bodyFont() const { return themetext::font(&AppTextTheme::bodyMedium, 13, 400)(); }
QFont StudentExpandableText::toggleFont() const { return themetext::font(&AppTextTheme::labelSmall, 12, 700)(); }

QString StudentExpandableText::toggleText() const {
  const bool en = report_ui::isEnglish(this);
  if (expanded_) return en ? u"Show less"_s : u"عرض أقل"_s;
  return en ? u"Show more"_s : u"عرض المزيد"_s;
}

// Lays the text out at `width` without drawing it. The line count covers the whole text even when
// it is collapsed, so the overflow test gives the same answer in both states; only the height
// depends on expanded_. A width of zero or less returns the default Measure.
StudentExpandableText::Measure StudentExpandableText::measure(int width) const {
  Measure m;
  if (width <= 0) return m;
  QTextLayout layout(text_, bodyFont());
  QTextOption option;
  // The wrap mode, the direction and the line width must match those in paintEvent(), or the drawn
  // lines would not fit the height measured here.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  int shownHeight = 0;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    height += line.height();
    ++m.lines;
    // Remembers the height at the moment the last allowed line is added, while the loop goes on to
    // count the rest.
    if (m.lines == kMaxLines) shownHeight = int(std::ceil(height));
  }
  layout.endLayout();
  const bool over = m.lines > kMaxLines;
  m.bodyHeight = (over && !expanded_) ? shownHeight : int(std::ceil(height));
  return m;
}

int StudentExpandableText::heightForWidth(int width) const {
  const Measure m = measure(width);
  int h = m.bodyHeight;
  // Room for the toggle and its 4 pixel gap is added whenever the text overflows, expanded or not,
  // since "Show less" needs a place too. The test measures again instead of reading overflows_,
  // because a layout may ask about a width the widget does not have yet.
  if (m.lines > kMaxLines) h += QFontMetrics(toggleFont()).height() + 4;
  // An empty text or a zero width still takes the height of one line.
  return std::max(h, QFontMetrics(bodyFont()).height());
}

QSize StudentExpandableText::sizeHint() const {
  // Assumes at least 120 pixels, so that a widget not yet laid out does not report the tall height
  // of a very narrow column.
  const int w = std::max(120, width());
  return {w, heightForWidth(w)};
}

QSize StudentExpandableText::minimumSizeHint() const { return {60, QFontMetrics(bodyFont()).height()}; }

void StudentExpandableText::resizeEvent(QResizeEvent*) {
  // Refreshes overflows_ for the new width. toggle(), toggleRect() and paintEvent() rely on this
  // flag, so a narrower column can bring the toggle up and a wider one can remove it.
  const bool over = measure(width()).lines > kMaxLines;
  if (over != overflows_) {
    overflows_ = over;
    updateGeometry();
  }
  // A new width may wrap the text into another number of lines, so the layout is asked again when
  // the present height no longer fits.
  if (height() != heightForWidth(width())) updateGeometry();
}

// Without overflow the rectangle is empty, so no tap can hit it. Otherwise it starts 4 pixels
// below the text, the same gap heightForWidth() reserves: a text 54 high puts the toggle at y =
// 58. visualRect() moves it to the right edge in a right-to-left layout.
QRect StudentExpandableText::toggleRect() const {
  if (!overflows_) return {};
  const QFontMetrics fm(toggleFont());
  const int w = fm.horizontalAdvance(toggleText()) + 4;
  const QRect r(0, measure(width()).bodyHeight + 4, w, fm.height());
  return QStyle::visualRect(layoutDirection(), rect(), r);
}

void StudentExpandableText::toggle() {
  if (!overflows_) return;
  expanded_ = !expanded_;
  // The height changes with the state, so the layout must be told as well as the painter.
  // overflows_ stays as it is, because the line count ignores expanded_.
  updateGeometry();
  update();
}

void StudentExpandableText::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && toggleRect().contains(event->position().toPoint())) toggle();
}

void StudentExpandableText::changeEvent(QEvent* event) {
  // The toggle's label and the direction are read while painting, so a repaint is enough to pick
  // up the change.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

void StudentExpandableText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const AppColorScheme& s = report_ui::scheme();
  const QFont font = bodyFont();
  QTextLayout layout(text_, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  option.setAlignment(Qt::AlignLeading);
  layout.setTextOption(option);
  layout.beginLayout();
  // A QTextLine is only a handle into `layout`, so the layout has to outlive this vector.
  std::vector<QTextLine> lines;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width());
    lines.push_back(line);
  }
  layout.endLayout();
  p.setPen(s.onSurface);
  p.setFont(font);
  const bool cut = !expanded_ && int(lines.size()) > kMaxLines;
  const int shown = cut ? kMaxLines : int(lines.size());
  qreal y = 0;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < shown; ++i) {
    QTextLine& line = lines[std::size_t(i)];
    if (cut && i == shown - 1) {
      // The last shown line carries the rest of the text, elided by hand.
      const QString rest = text_.mid(line.textStart()).simplified();
      const QString elided = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width());
      const int align = startSide(rtl) | Qt::AlignTop;
      p.drawText(QRectF(0, y, width(), line.height()), align, elided);
    } else {
      // The lines were laid out without positions, so each one is placed here at the running y
      // before it is drawn.
      line.setPosition(QPointF(0, y));
      line.draw(&p, QPointF(0, 0));
    }
    y += line.height();
  }
  if (overflows_) {
    p.setFont(toggleFont());
    p.setPen(s.primary);
    p.drawText(toggleRect(), Qt::AlignCenter, toggleText());
  }
}

// ---- rows -------------------------------------------------------------

StudentReportRowContent StudentAttendanceSessionRow::content(const SessionData& row,
                                                             const QMap<QString, QString>& groupNames,
                                                             const QWidget* context) {
  using namespace student_academic_card_detail;
  // Texts follow the language of `context`; the constructor passes the row itself.
  const AppLocalizations& l10n = AppLocalizations::of(context);
  return StudentReportRowContent{
      .title = StudentReportViewData::sessionLabel(row, groupNames, l10n),
      .subtitle = StudentReportViewData::formatDate(report_ui::languageCode(context), row.scheduledAt),
      .pillLabel = StudentReportViewData::attendanceStatusLabel(row.status, l10n),
      .pillColor = StudentReportViewData::attendanceStatusColor(row.status, report_ui::scheme()),
      .pillIcon = &statusIcon(row.status),
  };
}

StudentAttendanceSessionRow::StudentAttendanceSessionRow(const SessionData& row,
                                                         const QMap<QString, QString>& groupNames, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"studentAttendanceSessionRow"_s);
  student_academic_card_detail::rowFrom(content(row, groupNames, this), this);
}

StudentReportRowContent StudentHomeworkRow::content(const SessionData& row, const QMap<QString, QString>& groupNames,
                                                    const QWidget* context) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  const bool en = l10n.isEnglish();
  // The homework field holds either one of two marks, "done" and "not_done", or the text of the
  // task. It is trimmed before the comparison, so spaces around a mark do not turn it into a task.
  const QString homework = row.homework.value_or(QString()).trimmed();
  const QString label = StudentReportViewData::sessionLabel(row, groupNames, l10n);
  const QString date = StudentReportViewData::formatDate(report_ui::languageCode(context), row.scheduledAt);
  const AppColorScheme& s = report_ui::scheme();
  if (homework == u"done")
    return {label, date, en ? u"Done"_s : u"تم الواجب"_s, StudentReportViewData::kGreen, &HugeIcons::checkmarkCircle01};
  if (homework == u"not_done")
    return {label, date, en ? u"Not done"_s : u"لم ينجز"_s, s.error, &HugeIcons::userRemove01};
  // Any other text is the task itself and becomes the title, while the lesson and date move to the
  // subtitle. A task "Page 12" for the lesson "Group A" reads "Page 12" above "Group A · " and the
  // date, with the pill for assigned work.
  return {homework, label + u" · "_s + date, en ? u"Assigned"_s : u"واجب مطلوب"_s, s.primary, &HugeIcons::clipboardList};
}

StudentHomeworkRow::StudentHomeworkRow(const SessionData& row, const QMap<QString, QString>& groupNames,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"studentHomeworkRow"_s);
  student_academic_card_detail::rowFrom(content(row, groupNames, this), this);
}

// Whole scores lose their decimals: 18.0 gives "18" and 17.5 gives "17.5". The finite test comes
// first because converting infinity or NaN to an integer is undefined. Fifteen digits hide binary
// noise, so 0.1 + 0.2 shows as "0.3".
QString StudentExamResultRow::scoreText(double score) {
  if (std::isfinite(score) && score == std::floor(score)) return QString::number(qint64(score));
  return QString::number(score, 'g', 15);
}

StudentExamResultRow::StudentExamResultRow(const StudentExamResult& result, QWidget* parent) : QWidget(parent) {
  using namespace student_academic_card_detail;
  setObjectName(u"studentExamResultRow"_s);
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  const AppColorScheme& s = report_ui::scheme();
  // Three cases, tested in this order: absent, not graded, graded. Absence wins even if a score is
  // present, and the last branch may dereference the score because the second has ruled out a
  // missing one.
  QWidget* trailing = nullptr;
  if (result.score.isAbsent) {
    // The same text in both languages.
    trailing = new StudentReportStatusPill(u"غائب ❌"_s, themetext::color(&AppColorScheme::error), HugeIcons::userRemove01);
  } else if (!result.score.score) {
    auto* t = report_ui::text(en ? u"Not graded"_s : u"غير مرصود"_s, 11, 400,
                              themetext::color(&AppColorScheme::onSurfaceVariant), 1);
    t->setObjectName(u"examNotGraded"_s);
    trailing = t;
  } else {
    trailing = column(nullptr, 2);
    const double score = *result.score.score;
    auto* value = report_ui::text(scoreText(score) + u" / "_s + QString::number(result.exam.maxScore), 13, 800,
                                  themetext::color(&AppColorScheme::onSurface), 1, trailing);
    value->setObjectName(u"examScore"_s);
    // Keeps the score before the maximum, as in "18 / 20", when the interface runs right to left.
    value->setForceLeftToRight(true);
    value->setHorizontalAlignment(Qt::AlignHCenter);
    vbox(trailing)->addWidget(value);
    // Guards the division: with a maximum below 1 only the raw score is shown, without a
    // percentage.
    if (result.exam.maxScore >= 1) {
      // 18 of 20 gives 90 and is green, 9 of 20 gives 45 and takes the error colour; exactly 50
      // counts as green.
      const double pct = score / double(result.exam.maxScore) * 100.0;
      auto* percent = report_ui::text(ReportFormatUtils::percent(pct, lang), 11, 700,
                                      fixed(pct >= 50 ? StudentReportViewData::kGreen : s.error), 1, trailing);
      percent->setObjectName(u"examPercent"_s);
      percent->setHorizontalAlignment(Qt::AlignHCenter);
      vbox(trailing)->addWidget(percent);
    }
  }
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(new StudentReportItemRow(result.exam.name, StudentReportViewData::formatDate(lang, result.exam.date),
                                          trailing, this));
}

// ---- tab views --------------------------------------------------------

StudentAttendanceTabView::StudentAttendanceTabView(double attendanceRate, const std::vector<SessionData>& rows,
                                                   const QMap<QString, QString>& groupNames,
                                                   std::function<void()> onViewAll, QWidget* parent)
    : QWidget(parent) {
  using namespace student_academic_card_detail;
  setObjectName(u"studentAttendanceTabView"_s);
  const bool en = report_ui::isEnglish(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Leaves before box_, rows_ and ring_ are made. That is why arrange() and resizeEvent() test
  // box_ first.
  if (rows.empty()) {
    outer->addWidget(new ReportEmptyState(en ? u"No sessions recorded yet"_s : u"لا توجد حصص مسجلة حتى الآن"_s, this));
    return;
  }
  rows_ = column(this);
  // Only a list longer than the preview gets the "View all" label and its callback; otherwise the
  // header receives an empty text and an empty function. The exam and homework views follow the
  // same rule.
  const bool more = int(rows.size()) > kPreview;
  vbox(rows_)->addWidget(new StudentReportPreviewHeader(en ? u"Recent Sessions"_s : u"آخر الحصص"_s,
                                                        more ? (en ? u"View all"_s : u"عرض الكل"_s) : QString(),
                                                        more ? std::move(onViewAll) : std::function<void()>(), rows_));
  for (int i = 0; i < std::min<int>(kPreview, int(rows.size())); ++i)
    vbox(rows_)->addWidget(new StudentAttendanceSessionRow(rows[std::size_t(i)], groupNames, rows_));
  const AppColorScheme& s = report_ui::scheme();
  ring_ = new StudentReportRing(attendanceRate, en ? u"Commitment Rate"_s : u"نسبة الالتزام"_s, s.primary,
                                report_ui::alpha(s.error, 0.85), 96, this);
  auto* holder = new QWidget(this);
  // A plain QBoxLayout, because arrange() switches its direction between stacked and side by side.
  box_ = new QBoxLayout(QBoxLayout::TopToBottom, holder);
  box_->setContentsMargins(0, 0, 0, 0);
  box_->setSpacing(12);
  outer->addWidget(holder);
  // The width is not known yet, so the view starts stacked and the first resize may put the ring
  // beside the rows.
  arrange(false);
}

// Empties the layout and fills it again, since the ring's alignment differs between the two
// directions. Deleting a layout item taken with takeAt() leaves its widget alive, so rows_ and
// ring_ are reused. The rows take the spare space and the ring keeps its own size.
void StudentAttendanceTabView::arrange(bool beside) {
  if (!box_) return;
  beside_ = beside;
  while (box_->count() > 0) delete box_->takeAt(0);
  box_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  box_->addWidget(rows_, 1);
  box_->addWidget(ring_, 0, beside ? Qt::AlignVCenter : Qt::AlignHCenter);
}

void StudentAttendanceTabView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At 329 pixels the ring sits below the rows, at 330 beside them. The layout is rebuilt only
  // when the width crosses that limit, not on every resize.
  const bool beside = width() >= 330;
  if (box_ && beside != beside_) arrange(beside);
}

StudentExamsTabView::StudentExamsTabView(const std::vector<StudentExamResult>& exams, const StudentExamsStats& stats,
                                         std::function<void()> onViewAll, QWidget* parent)
    : QWidget(parent) {
  using namespace student_academic_card_detail;
  setObjectName(u"studentExamsTabView"_s);
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  QVBoxLayout* c = tabColumn(this, exams.empty(), en ? u"No exams yet"_s : u"لا توجد اختبارات بعد"_s);
  // Null means that tabColumn() has already added the empty state and there is nothing more to
  // build.
  if (!c) return;
  // The colours are passed as functions, not as values, and an average or highest score that is
  // missing shows as a dash.
  c->addWidget(new StudentReportMiniStats(
      {{themetext::color(&AppColorScheme::onSurface), en ? u"Exams"_s : u"عدد الاختبارات"_s, ReportFormatUtils::amount(stats.count, lang)},
       {themetext::color(&AppColorScheme::primary), en ? u"Average score"_s : u"متوسط الدرجات"_s, percentOrDash(stats.average, lang)},
       {[] { return StudentReportViewData::kGreen; }, en ? u"Highest score"_s : u"أعلى درجة"_s, percentOrDash(stats.highest, lang)}},
      this));
  const bool more = int(exams.size()) > kPreview;
  c->addWidget(new StudentReportPreviewHeader(en ? u"Recent Exams"_s : u"آخر الاختبارات"_s,
                                              more ? (en ? u"View all"_s : u"عرض الكل"_s) : QString(),
                                              more ? std::move(onViewAll) : std::function<void()>(), this));
  for (int i = 0; i < std::min<int>(kPreview, int(exams.size())); ++i)
    c->addWidget(new StudentExamResultRow(exams[std::size_t(i)], this));
}

// A rate that is already set wins. Otherwise it is counted from the marked homework only: 3 done
// and 1 not done give 75, and tasks that are merely assigned do not lower it. With nothing marked
// there is no rate, which the view shows as a dash instead of 0 percent.
std::optional<double> StudentHomeworkTabView::shownCompletion(const StudentHomeworkStats& stats) {
  if (stats.completionRate) return stats.completionRate;
  const int counted = stats.done + stats.notDone;
  if (counted > 0) return double(stats.done) / double(counted) * 100.0;
  return std::nullopt;
}

StudentHomeworkTabView::StudentHomeworkTabView(const std::vector<SessionData>& rows, const StudentHomeworkStats& stats,
                                               const QMap<QString, QString>& groupNames,
                                               std::function<void()> onViewAll, QWidget* parent)
    : QWidget(parent) {
  using namespace student_academic_card_detail;
  setObjectName(u"studentHomeworkTabView"_s);
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  QVBoxLayout* c = tabColumn(this, rows.empty(), en ? u"No homework yet"_s : u"لا توجد واجبات بعد"_s);
  if (!c) return;
  c->addWidget(new StudentReportMiniStats(
      {{themetext::color(&AppColorScheme::onSurface), en ? u"Homework"_s : u"عدد الواجبات"_s, ReportFormatUtils::amount(stats.total, lang)},
       {[] { return StudentReportViewData::kGreen; }, en ? u"Completed"_s : u"المكتمل"_s, ReportFormatUtils::amount(stats.done, lang)},
       {themetext::color(&AppColorScheme::error), en ? u"Not completed"_s : u"غير المكتمل"_s, ReportFormatUtils::amount(stats.notDone, lang)},
       {themetext::color(&AppColorScheme::primary), en ? u"Completion rate"_s : u"نسبة الإنجاز"_s, percentOrDash(shownCompletion(stats), lang)}},
      this));
  const bool more = int(rows.size()) > kPreview;
  c->addWidget(new StudentReportPreviewHeader(en ? u"Recent Homework"_s : u"آخر الواجبات"_s,
                                              more ? (en ? u"View all"_s : u"عرض الكل"_s) : QString(),
                                              more ? std::move(onViewAll) : std::function<void()>(), this));
  for (int i = 0; i < std::min<int>(kPreview, int(rows.size())); ++i)
    c->addWidget(new StudentHomeworkRow(rows[std::size_t(i)], groupNames, this));
}

namespace student_academic_card_detail {

// Five amber stars, filled up to the rating.
class RatingStars final : public QWidget {
public:
  RatingStars(int rating, QWidget* parent) : QWidget(parent), rating_(rating) {
    setObjectName(u"ratingStars"_s);
    // Five slots of 20 pixels; paintEvent() places the stars by the same slot width.
    setFixedSize(5 * 20, 18);
  }
  [[nodiscard]] int rating() const { return rating_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 1; i <= 5; ++i) {
      // Star 1 takes the leftmost slot, or the rightmost one in a right-to-left layout: its centre
      // is at x = 9 or at 4 * 20 + 9 = 89.
      const int slot = rtl ? 5 - i : i - 1;
      const QPointF c(slot * 20 + 9, 9);
      QPainterPath star;
      // Ten corners, 36 degrees apart, alternate between the outer radius 8 and the inner radius
      // 3.6. The first angle is -90 degrees, which points up because y grows downwards.
      for (int k = 0; k < 10; ++k) {
        const double r = (k % 2 == 0) ? 8.0 : 3.6;
        const double a = -M_PI / 2 + k * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (k == 0) star.moveTo(pt); else star.lineTo(pt);
      }
      star.closeSubpath();
      p.setPen(QPen(StudentReportViewData::kAmber, 1.3));
      // A rating of 3 fills stars 1 to 3 and leaves two outlines. Zero or less fills none, and
      // more than 5 fills all five.
      p.setBrush(i <= rating_ ? QBrush(StudentReportViewData::kAmber) : QBrush(Qt::NoBrush));
      p.drawPath(star);
    }
  }

private:
  int rating_;
};

// The last evaluated lesson: its label and date, the stars, the note.
class EvaluationBlock final : public QWidget {
public:
  EvaluationBlock(const SessionData& row, const QMap<QString, QString>& groupNames, QWidget* parent)
      : QWidget(parent) {
    setObjectName(u"evaluationBlock"_s);
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const bool en = l10n.isEnglish();
    auto* c = new QVBoxLayout(this);
    c->setContentsMargins(12, 12, 12, 12);
    c->setSpacing(8);
    auto* top = new QHBoxLayout();
    // The lesson label has the stretch and takes the free width, which pushes the date to the far
    // end of the line.
    top->addWidget(report_ui::text(StudentReportViewData::sessionLabel(row, groupNames, l10n), 13, 700,
                                   themetext::color(&AppColorScheme::onSurface), 1, this), 1);
    top->addWidget(report_ui::text(StudentReportViewData::formatDate(report_ui::languageCode(this), row.scheduledAt),
                                   11, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this));
    c->addLayout(top);
    // A lesson can be in this list without a score, so a missing one gets its own text instead of
    // five empty stars, which would look like a rating of zero.
    if (!row.performanceScore) {
      auto* t = report_ui::text(en ? u"Not rated yet"_s : u"لم يتم التقييم بعد"_s, 11, 400,
                                themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
      t->setObjectName(u"notRated"_s);
      c->addWidget(t);
    } else {
      c->addWidget(new RatingStars(int(*row.performanceScore), this));
    }
    // A missing note and one made only of spaces are treated alike: no text widget is added.
    const QString note = row.notes.value_or(QString()).trimmed();
    if (!note.isEmpty()) c->addWidget(new StudentExpandableText(note, this));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QuorviSurfaces::card(report_ui::scheme()));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
  }
};

}  // namespace student_academic_card_detail

StudentNotesTabView::StudentNotesTabView(const Student& student, const std::vector<SessionData>& evaluatedRows,
                                         const QMap<QString, QString>& groupNames, const NotesEditor& notesEditor,
                                         QWidget* parent)
    : QWidget(parent) {
  using namespace student_academic_card_detail;
  setObjectName(u"studentNotesTabView"_s);
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  auto* c = new QVBoxLayout(this);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(8);
  // The first row is taken as the latest lesson, so the caller has to pass the rows newest first.
  const SessionData* latest = evaluatedRows.empty() ? nullptr : &evaluatedRows.front();
  std::vector<const SessionData*> notes;
  // Starts after the latest row, whose note already appears in its evaluation block, and stops
  // once kNoteRows notes are found. Rows with blank notes are skipped and do not count towards
  // that limit. The pointers refer into evaluatedRows and are used only inside this constructor.
  for (std::size_t i = latest ? 1 : 0; i < evaluatedRows.size() && int(notes.size()) < kNoteRows; ++i) {
    if (!evaluatedRows[i].notes.value_or(QString()).trimmed().isEmpty()) notes.push_back(&evaluatedRows[i]);
  }
  if (latest) {
    c->addWidget(new StudentReportPreviewHeader(en ? u"Last session evaluation"_s : u"تقييم آخر حصة"_s, {}, {}, this));
    c->addWidget(new EvaluationBlock(*latest, groupNames, this));
  }
  if (!notes.empty()) {
    c->addWidget(new StudentReportPreviewHeader(en ? u"Session notes"_s : u"ملاحظات الحصص"_s, {}, {}, this));
    for (const SessionData* row : notes) {
      auto* date = report_ui::text(StudentReportViewData::formatDate(lang, row->scheduledAt), 11, 400,
                                   themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
      date->setObjectName(u"noteDate"_s);
      c->addWidget(date);
      // `notes` can be dereferenced here because the loop above kept only rows with text in it.
      c->addWidget(new StudentExpandableText(row->notes->trimmed(), this));
    }
  }
  // Shown only when there is neither an evaluated lesson nor a note; the general notes below
  // appear in either case.
  if (!latest && notes.empty()) {
    auto* none = report_ui::text(en ? u"No notes yet"_s : u"لا توجد ملاحظات بعد"_s, 13, 400,
                                 themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
    none->setObjectName(u"noNotes"_s);
    c->addWidget(none);
  }
  c->addWidget(new StudentReportPreviewHeader(en ? u"General notes"_s : u"ملاحظات عامة عن الطالب"_s, {}, {}, this));
  // Both the function and the widget it returns may be null; in either case the heading stands
  // without an editor.
  if (notesEditor) {
    if (QWidget* editor = notesEditor(student, this)) c->addWidget(editor);
  }
}

// ---- card -------------------------------------------------------------

StudentExamsStats StudentAcademicPerformanceCard::examsStats(const std::vector<StudentExamResult>& exams,
                                                            const std::optional<StudentPerformanceResult>& overall) {
  // The count and the highest score come from the given exams even when the average is replaced
  // below, so the three figures need not describe the same set of exams.
  StudentExamsStats stats = StudentExamsStats::from(exams);
  // The all-time score weighs exams as the performance engine does.
  if (overall && overall->examScore) stats.average = overall->examScore;
  return stats;
}

StudentHomeworkStats StudentAcademicPerformanceCard::homeworkStats(
    const std::vector<SessionData>& rows, const std::optional<StudentPerformanceResult>& overall) {
  StudentHomeworkStats stats = StudentHomeworkStats::from(rows);
  // Without an overall result the rate is left empty on purpose of the next step:
  // shownCompletion() then counts it from the done and not done rows.
  stats.completionRate = overall ? overall->homeworkScore : std::nullopt;
  return stats;
}

StudentAcademicPerformanceCard::StudentAcademicPerformanceCard(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(u"studentAcademicPerformanceCard"_s);
  auto* body = new QWidget();
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(12);
  // The title starts empty and gets its text in rebuild(), which also sets it again after a
  // language change. It is item 0 of the column, the strip goes in at 1, and the view is appended
  // after them.
  title_ = report_ui::text(QString(), 16, 700, themetext::color(&AppColorScheme::onSurface), 1, body);
  title_->setObjectName(u"cardTitle"_s);
  column_->addWidget(title_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new StudentReportCard(body, -1, this));
  rebuild();
}

// The active tab survives new inputs, because activeTab_ and the strip are left alone. The view is
// made anew, so a note the user had expanded is collapsed again.
void StudentAcademicPerformanceCard::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  rebuild();
}

void StudentAcademicPerformanceCard::selectTab(StudentAcademicTab tab) {
  // A second tap on the current tab ends here and keeps the view as it is, including any expanded
  // note.
  if (tab == activeTab_) return;
  activeTab_ = tab;
  // Called from a tap on the strip: the strip stays, only the view changes.
  tabs_->setSelected(tab);
  rebuildView();
}

void StudentAcademicPerformanceCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // The strip holds its labels as finished text, so it has to be replaced to change language.
    // Setting tabs_ to null is what makes rebuild() create the new one, and deleteLater() puts off
    // the removal of the old one until control is back in the event loop.
    tabs_->deleteLater();
    tabs_ = nullptr;
    rebuild();
  }
}

QWidget* StudentAcademicPerformanceCard::buildActiveTab() {
  // `inputs_` is read through a const reference, so the callbacks are copied into each view. A
  // view may move its copy away and the next one still finds the original here.
  const Inputs& in = inputs_;
  switch (activeTab_) {
    // The views are created without a parent; rebuildView() gives them one by adding them to the
    // column.
    case StudentAcademicTab::attendance:
      return new StudentAttendanceTabView(in.attendanceRate, in.recordedRows, in.groupNames, in.onViewAllSessions);
    case StudentAcademicTab::exams:
      return new StudentExamsTabView(in.exams, examsStats(in.exams, in.overallPerformance), in.onViewAllExams);
    case StudentAcademicTab::homework:
      return new StudentHomeworkTabView(in.homeworkRows, homeworkStats(in.homeworkRows, in.overallPerformance),
                                        in.groupNames, in.onViewAllHomework);
    case StudentAcademicTab::notes:
      return new StudentNotesTabView(in.student, in.evaluatedRows, in.groupNames, in.notesEditor);
  }
  return nullptr;
}

void StudentAcademicPerformanceCard::rebuild() {
  const bool en = report_ui::isEnglish(this);
  title_->setText(en ? u"Academic Performance"_s : u"الأداء الأكاديمي"_s);
  std::vector<StudentAcademicTabItem> items{
      {StudentAcademicTab::attendance, en ? u"Attended"_s : u"حضور"_s, &HugeIcons::userCheck01},
      {StudentAcademicTab::exams, en ? u"Exams"_s : u"الامتحانات"_s, &HugeIcons::mortarboard01},
      {StudentAcademicTab::homework, en ? u"Homework"_s : u"الواجبات"_s, &HugeIcons::clipboardList},
      {StudentAcademicTab::notes, en ? u"Notes"_s : u"ملاحظات"_s, &HugeIcons::stickyNote01},
  };
  // The items matter only when there is no strip, that is on the first build and after a language
  // change. With new inputs the existing strip stays, along with its selection.
  if (!tabs_) {
    tabs_ = new StudentAcademicTabs(std::move(items), activeTab_, [this](StudentAcademicTab tab) { selectTab(tab); });
    column_->insertWidget(1, tabs_);
  }
  rebuildView();
}

void StudentAcademicPerformanceCard::rebuildView() {
  // Deleting the old view also takes it out of the column, so the new one lands at the end. The
  // strip is not part of the view, so a tap on it can lead here without destroying the widget that
  // is still handling the event.
  delete view_;
  view_ = buildActiveTab();
  column_->addWidget(view_);
}

}  // namespace quorvi
