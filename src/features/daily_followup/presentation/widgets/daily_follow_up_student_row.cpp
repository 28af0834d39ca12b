/*
 * Draws a lesson's students as painted rows and turns mouse input on them into calls of the
 * owner's actions. The model holds the reports, the roster filter sits between it and the view,
 * and a delegate paints the shown rows through the static functions of DailyFollowUpStudentRow.
 * Painting and hit testing both take their rectangles from geometryFor, so a button reacts where
 * it is drawn, in both layout directions. Row numbers in the view and the delegate are filtered
 * rows; shownStudent maps them back before the model is read.
 */
#include "features/daily_followup/presentation/widgets/daily_follow_up_student_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>
#include <QToolTip>

namespace quorvi {

namespace {

constexpr MaterialIcon kRowChatIcon{0xe0b7};
constexpr MaterialIcon kRowEditIcon{0xe3c9};
constexpr QRgb kRowGreen = 0xFF1C9A66;
constexpr QRgb kRowGrey = 0xFF7D889D;
// Fixed line heights rather than font metrics: geometryFor stacks the name, 4 pixels of space and
// the pills as 22 + 4 + 24 = 50, which must stay within the 52 left in a 76 pixel card after 12 of
// padding above and below.
constexpr int kRowNameLine = 22;
constexpr int kRowPillHeight = 24;
constexpr int kRowPillGap = 6;

// The Arabic text comes before the English one although the flag asks for English, so swapped
// arguments still compile and show the wrong language.
QString rowPick(bool english, QStringView arabic, QStringView en) { return (english ? en : arabic).toString(); }

// Serves both to draw the name and to measure where it is cut; two different fonts would elide it
// at the wrong width.
QFont rowNameFont() { return themetext::roleFont(&AppTextTheme::titleSmall, 15, 700); }
QFont rowPillFont(bool bold) { return themetext::roleFont(&AppTextTheme::labelSmall, 12, bold ? 700 : 500); }

// Bridges the view and the static row painter. It is a child of the list, so the plain back
// pointer holds while the view asks it to paint.
class DailyFollowUpStudentDelegate final : public QStyledItemDelegate {
public:
  explicit DailyFollowUpStudentDelegate(DailyFollowUpStudentList* list) : QStyledItemDelegate(list), list_(list) {}

  // Counts rows in the model the view shows, so the last match of a filter is the short one. The
  // heights must add up to what the list's own sizeHint gives: three rows are 84 + 84 + 76 = 244
  // in both.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // The gap lies under a row; the last has none, so the list ends with it.
    const bool last = index.model() && index.row() == index.model()->rowCount() - 1;
    return {std::max(1, list_->viewport()->width()),
            DailyFollowUpStudentRow::kHeight - (last ? DailyFollowUpStudentRow::kGap : 0)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const DailyStudentReportData* report = list_->shownStudent(index.row());
    if (!report) return;
    // Hover is kept once for the whole list; a row the pointer is not on gets a point outside its
    // rectangles, so its card and buttons stay unlit.
    const QPoint hover = option.rect.contains(list_->hoverPoint()) ? list_->hoverPoint() : QPoint(-1, -1);
    DailyFollowUpStudentRow::paint(*painter, option.rect, *report, list_->studentModel()->english(),
                                   list_->layoutDirection(), hover);
  }

private:
  DailyFollowUpStudentList* list_;
};

}  // namespace

// The switch has no default, so a compiler with switch warnings points here when the enum gains a
// value. notRecorded, or a number outside the enum, leaves the switch and reaches the last return.
QString dailyFollowUpAttendanceLabel(SessionFollowUpAttendance attendance, bool english) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended: return rowPick(english, u"حاضر", u"Present");
    case SessionFollowUpAttendance::absent: return rowPick(english, u"غائب", u"Absent");
    case SessionFollowUpAttendance::excused: return rowPick(english, u"بعذر", u"Excused");
    case SessionFollowUpAttendance::late: return rowPick(english, u"متأخر", u"Late");
    case SessionFollowUpAttendance::notRecorded: break;
  }
  return rowPick(english, u"لم يُسجل", u"Not recorded");
}

// Tints both the avatar and the attendance pill. The colours are opaque; paint() thins them with
// withOpacity for the grounds and uses them as they are for the text.
QColor dailyFollowUpAttendanceColor(SessionFollowUpAttendance attendance) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended: return QColor::fromRgba(0xFF1C9A66);
    case SessionFollowUpAttendance::absent: return QColor::fromRgba(0xFFD33A3A);
    case SessionFollowUpAttendance::excused: return QColor::fromRgba(0xFF3B82F0);
    case SessionFollowUpAttendance::late: return QColor::fromRgba(0xFFE08E0B);
    case SessionFollowUpAttendance::notRecorded: break;
  }
  return QColor::fromRgba(kRowGrey);
}

// ---- Row ---------------------------------------------------------------------

QString DailyFollowUpStudentRow::avatarText(const QString& studentName) {
  const QString name = studentName.trimmed();
  if (name.isEmpty()) return QStringLiteral("?");
  // Cutting after one QChar could split a surrogate pair or drop a combining mark: for an "e"
  // followed by a combining acute the first boundary is 2, so both units are kept. Without a
  // boundary the finder returns -1 and one unit is taken.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
  const qsizetype end = graphemes.toNextBoundary();
  return name.left(end > 0 ? end : 1);
}

std::vector<DailyFollowUpStudentRow::Pill> DailyFollowUpStudentRow::pills(const DailyStudentReportData& report,
                                                                         bool english) {
  std::vector<Pill> out;
  // Added without a condition, so the result is never empty and an unrecorded attendance still
  // shows as a grey pill.
  out.push_back({dailyFollowUpAttendanceLabel(report.attendance, english),
                 dailyFollowUpAttendanceColor(report.attendance), true});
  for (const ResolvedFollowUpField& field : report.fields) {
    // The limit counts the attendance pill. Fields in the order attendance, homework, blank, quiz,
    // notes give attendance, homework, quiz: the first is skipped as already shown, the blank one
    // takes no place, and notes meets a full list.
    if (out.size() >= 3) break;
    if (field.source == FollowUpFieldSource::canonicalAttendance || field.text.trimmed().isEmpty()) continue;
    // The colour is left invalid; paint() reads it for emphasised pills only and takes theme
    // colours for the others.
    out.push_back({followUpFieldDisplayName(field, english) + QStringLiteral(": ") +
                       followUpFieldDisplayText(field, english),
                   QColor(), false});
  }
  return out;
}

// One test decides both the button's colour in paint() and the branch in mouseReleaseEvent, so the
// grey button is the one that leads to noPhone.
bool DailyFollowUpStudentRow::canSend(const DailyStudentReportData& report) {
  return ReportShareService::isUsablePhone(report.parentPhone);
}

QString DailyFollowUpStudentRow::sendTooltip(bool english) {
  return rowPick(english, u"إرسال لولي الأمر", u"Send to parent");
}
QString DailyFollowUpStudentRow::editTooltip(bool english) { return rowPick(english, u"تعديل", u"Edit"); }

// Places the parts left to right and mirrors them last. For an item 400 wide at x 0, inner spans
// 12 to 387, edit starts at 352, send at 312, and the text starts at 66 and is 312 - 10 - 66 = 236
// wide. Right to left, edit starts at 12 instead.
DailyFollowUpStudentRow::Geometry DailyFollowUpStudentRow::geometryFor(const QRect& itemRect,
                                                                       Qt::LayoutDirection direction) {
  // The card's height, whether or not the gap lies under it.
  const QRect card(itemRect.topLeft(), QSize(itemRect.width(), kHeight - kGap));
  const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const QRect avatar(inner.left(), inner.top() + (inner.height() - kAvatar) / 2, kAvatar, kAvatar);
  const int buttonsTop = inner.top() + (inner.height() - kButton) / 2;
  // QRect::right() is left + width - 1, hence the + 1. For the same reason the 13 after the avatar
  // and the 5 under the name leave gaps of 12 and 4 pixels.
  const QRect edit(inner.right() - kButton + 1, buttonsTop, kButton, kButton);
  const QRect send(edit.left() - 4 - kButton, buttonsTop, kButton, kButton);
  const int textLeft = avatar.right() + 13;
  // On a narrow row the buttons keep their size and the text gives way, down to zero but not to a
  // negative width.
  const int textWidth = std::max(0, send.left() - 10 - textLeft);
  const int textTop = inner.top() + (inner.height() - (kRowNameLine + 4 + kRowPillHeight)) / 2;
  const QRect name(textLeft, textTop, textWidth, kRowNameLine);
  const QRect pills(textLeft, name.bottom() + 5, textWidth, kRowPillHeight);
  // Mirrors inside the whole item, so the card, which is as wide as the item, stays in place. Left
  // to right the rectangles come back unchanged.
  const auto mirror = [&](const QRect& r) { return QStyle::visualRect(direction, itemRect, r); };
  return {mirror(card), mirror(avatar), mirror(name), mirror(pills), mirror(send), mirror(edit)};
}

// hover must be in the same coordinates as itemRect. The save and restore pair matters because the
// view goes on to paint other rows with the same painter.
void DailyFollowUpStudentRow::paint(QPainter& p, const QRect& itemRect, const DailyStudentReportData& report,
                                    bool english, Qt::LayoutDirection direction, const QPoint& hover) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const Geometry g = geometryFor(itemRect, direction);
  const bool rtl = direction == Qt::RightToLeft;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setLayoutDirection(direction);

  const bool rowHovered = g.card.contains(hover);
  p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.7), 1));
  p.setBrush(rowHovered ? themetext::flatten(AppColorScheme::withOpacity(s.primary, 0.04), QuorviSurfaces::card(s))
                        : QuorviSurfaces::card(s));
  // A one pixel pen is centred on its path, so the half pixel inset keeps the whole border inside
  // the card.
  p.drawRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);

  // The avatar, tinted with the attendance colour.
  const QColor tone = dailyFollowUpAttendanceColor(report.attendance);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(tone, 0.16));
  p.drawEllipse(QRectF(g.avatar));
  QFont initial = AppTheme::current().font();
  initial.setPixelSize(17);
  initial.setWeight(QFont::ExtraBold);
  p.setFont(initial);
  p.setPen(tone);
  p.drawText(QRectF(g.avatar), Qt::AlignCenter, avatarText(report.studentName));

  // Without AlignAbsolute, Qt takes AlignLeft as the start side, so the layout direction set on
  // the painter above moves the name to the right edge in a right-to-left row.
  const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;
  p.setFont(rowNameFont());
  p.setPen(s.onSurface);
  p.drawText(g.name, int(start) | Qt::TextSingleLine,
             QFontMetrics(rowNameFont()).elidedText(report.studentName, Qt::ElideRight, g.name.width()));

  // The pills, from the start edge; the last that does not fit is cut.
  int used = 0;
  for (const Pill& pill : pills(report, english)) {
    const int room = g.pills.width() - used;
    // With under 40 pixels left, 20 of them side padding, hardly any text would fit, so this pill
    // and those after it are dropped.
    if (room < 40) break;
    const QFont font = rowPillFont(pill.emphasised);
    const QFontMetrics metrics(font);
    const int textRoom = room - 20;
    const QString text = metrics.elidedText(pill.text, Qt::ElideRight, textRoom);
    // In a strip of 236 pixels, a first pill with 40 of text is 60 wide; used becomes 66 with the
    // gap, and the second pill may take up to 170.
    const int width = std::min(room, metrics.horizontalAdvance(text) + 20);
    const QRect logical(used, 0, width, g.pills.height());
    // The strip is already mirrored but the offsets in it are not, so right to left they count
    // back from its right edge: the pill at offset 0 ends at g.pills.right().
    const QRect at = rtl ? QRect(g.pills.right() - logical.right(), g.pills.top(), width, g.pills.height())
                         : logical.translated(g.pills.topLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(pill.emphasised ? AppColorScheme::withOpacity(pill.color, 0.14) : s.surfaceContainerHigh);
    p.drawRoundedRect(QRectF(at), at.height() / 2.0, at.height() / 2.0);
    p.setFont(font);
    p.setPen(pill.emphasised ? pill.color : s.onSurfaceVariant);
    p.drawText(at, int(Qt::AlignCenter) | Qt::TextSingleLine, text);
    used += width + kRowPillGap;
  }

  // Send (green with a usable parent phone, grey otherwise), then Edit.
  const QColor send = QColor::fromRgba(canSend(report) ? kRowGreen : kRowGrey);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(send, g.sendButton.contains(hover) ? 0.2 : 0.12));
  p.drawEllipse(QRectF(g.sendButton));
  MaterialIconPainter::paint(p, QRectF(g.sendButton).adjusted(8, 8, -8, -8), kRowChatIcon, send, direction);
  p.setBrush(AppColorScheme::withOpacity(s.primary, g.editButton.contains(hover) ? 0.16 : 0.08));
  p.drawEllipse(QRectF(g.editButton));
  MaterialIconPainter::paint(p, QRectF(g.editButton).adjusted(8, 8, -8, -8), kRowEditIcon, s.primary, direction);
  p.restore();
}

// ---- Model -------------------------------------------------------------------

void DailyFollowUpStudentModel::setStudents(const std::vector<DailyStudentReportData>& students) {
  // The reset passes through the filter to the view, which drops its old indexes. Pointers that
  // studentAt gave out before this call must not be used after it.
  beginResetModel();
  students_ = students;
  endResetModel();
}

void DailyFollowUpStudentModel::setEnglish(bool english) {
  if (english_ == english) return;
  english_ = english;
  // With no rows there is no valid index to name, hence the test. Labels are built while painting,
  // so reporting the rows as changed is enough to redraw them in the new language.
  if (!students_.empty()) Q_EMIT dataChanged(index(0), index(int(students_.size()) - 1));
}

// Points into the model's own vector, so a caller that may trigger setStudents has to copy the
// report first.
const DailyStudentReportData* DailyFollowUpStudentModel::studentAt(int row) const {
  if (row < 0 || row >= int(students_.size())) return nullptr;
  return &students_[size_t(row)];
}

int DailyFollowUpStudentModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a student row, and those have no children in a flat list.
  return parent.isValid() ? 0 : int(students_.size());
}

QVariant DailyFollowUpStudentModel::data(const QModelIndex& index, int role) const {
  const DailyStudentReportData* student = studentAt(index.row());
  if (!student) return {};
  switch (role) {
    case Qt::DisplayRole: return student->studentName;
    // The rows have no child widgets to describe them, so assistive tools get the name and
    // attendance from here.
    case Qt::AccessibleTextRole:
      return student->studentName + QStringLiteral(", ") + dailyFollowUpAttendanceLabel(student->attendance, english_);
    case StudentIdRole: return student->studentId;
    default: return {};
  }
}

// ---- List --------------------------------------------------------------------

DailyFollowUpStudentList::DailyFollowUpStudentList(Actions actions, QWidget* parent)
    : DailyFollowUpPaintedList(parent), actions_(std::move(actions)), model_(new DailyFollowUpStudentModel(this)),
      filter_(new ParentReportRosterFilter(this)) {
  setObjectName(QStringLiteral("DailyFollowUpStudentList"));
  filter_->setSourceModel(model_);
  setModel(filter_);
  setItemDelegate(new DailyFollowUpStudentDelegate(this));
  // The last row is shorter by the gap under the others.
  setUniformItemSizes(false);
  // The rows scroll with the summary above them, as one column: the list
  // itself never scrolls, and its height follows the rows it shows.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height is fixed to sizeHint, and a layout asks for that again only after updateGeometry.
  // The filter is watched rather than the source, because typing a query changes the shown rows
  // while the source stays the same.
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(filter_, signal, this, [this] { updateGeometry(); });
  connect(filter_, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
  connect(filter_, &QAbstractItemModel::layoutChanged, this, [this] { updateGeometry(); });
}

// Five rows give 5 * 84 - 8 = 412 plus the frame; the test for zero rows keeps an empty list from
// asking for -8.
QSize DailyFollowUpStudentList::sizeHint() const {
  const int frame = 2 * frameWidth();
  const int rows = filter_->rowCount();
  const int height = rows > 0 ? rows * DailyFollowUpStudentRow::kHeight - DailyFollowUpStudentRow::kGap : 0;
  return {DailyFollowUpPaintedList::sizeHint().width(), height + frame};
}

const DailyStudentReportData* DailyFollowUpStudentList::shownStudent(int row) const {
  const QModelIndex index = filter_->index(row, 0);
  if (!index.isValid()) return nullptr;
  // If the second and fourth of four students match the query, shown row 1 maps to source row 3.
  return model_->studentAt(filter_->mapToSource(index).row());
}

DailyFollowUpStudentRow::Geometry DailyFollowUpStudentList::rowGeometry(int row) const {
  const QModelIndex index = filter_->index(row, 0);
  // Empty rectangles contain no point, so hit tests on an unknown row simply fail.
  if (!index.isValid()) return {};
  return DailyFollowUpStudentRow::geometryFor(visualRect(index), layoutDirection());
}

void DailyFollowUpStudentList::mouseReleaseEvent(QMouseEvent* event) {
  DailyFollowUpPaintedList::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  if (!index.isValid()) return;
  const DailyFollowUpStudentRow::Geometry g = rowGeometry(index.row());
  const DailyStudentReportData* student = shownStudent(index.row());
  // The gap under a card still belongs to its row for indexAt, so a click there has to be dropped
  // here.
  if (!student || !g.card.contains(at)) return;
  // Copied: the action may reload the list under it.
  const DailyStudentReportData report = *student;
  // Send is tested first and returns even when its callback is empty; otherwise the click would
  // fall through to edit.
  if (g.sendButton.contains(at)) {
    if (DailyFollowUpStudentRow::canSend(report)) {
      if (actions_.send) actions_.send(report);
    } else if (actions_.noPhone) {
      actions_.noPhone(report);
    }
    return;
  }
  if (actions_.edit) actions_.edit(report);
}

void DailyFollowUpStudentList::mouseMoveEvent(QMouseEvent* event) {
  DailyFollowUpPaintedList::mouseMoveEvent(event);
  hover_ = event->position().toPoint();
  const QModelIndex index = indexAt(hover_);
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (index.isValid()) {
    const DailyFollowUpStudentRow::Geometry g = rowGeometry(index.row());
    if (g.card.contains(hover_)) shape = Qt::PointingHandCursor;
    const bool english = model_->english();
    if (g.sendButton.contains(hover_)) {
      // The tip is bound to the button's rectangle in viewport coordinates, so Qt hides it once
      // the pointer leaves the button.
      QToolTip::showText(event->globalPosition().toPoint(), DailyFollowUpStudentRow::sendTooltip(english), viewport(),
                         g.sendButton);
    } else if (g.editButton.contains(hover_)) {
      QToolTip::showText(event->globalPosition().toPoint(), DailyFollowUpStudentRow::editTooltip(english), viewport(),
                         g.editButton);
    }
  }
  viewport()->setCursor(shape);
  // Repaints the whole viewport, since the row the pointer came from has to lose its highlight
  // too.
  viewport()->update();
}

void DailyFollowUpStudentList::leaveEvent(QEvent* event) {
  // No move event follows once the pointer is outside, so without this reset the last row would
  // stay lit.
  hover_ = QPoint(-1, -1);
  viewport()->update();
  DailyFollowUpPaintedList::leaveEvent(event);
}


}  // namespace quorvi
