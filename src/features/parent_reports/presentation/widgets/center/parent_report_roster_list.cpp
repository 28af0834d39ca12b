/*
 * Shows students as a searchable list of cards and turns taps on them into preview or fix-number
 * callbacks. Items enter ParentReportRosterModel, pass through ParentReportRosterFilter and reach
 * ParentReportRosterList, whose delegate maps a row back to its source item to paint it. The
 * buttons are painted rather than being widgets, so the delegate and the mouse handlers both take
 * their rectangles from geometryFor. A change of the busy set travels as dataChanged to
 * updateSpinner, which runs the animation that repaints the viewport. The list asks for the full
 * height of its rows and leaves scrolling to whatever encloses it.
 */
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "core/utils/search_text.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/navigation/status_avatar.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVariantAnimation>

#include <cmath>

namespace quorvi {

namespace {

constexpr MaterialIcon kRosterPreviewIcon{0xe8f4, MaterialIconStyle::filled};
constexpr MaterialIcon kRosterWarningIcon{0xe002, MaterialIconStyle::filled};

// These sizes, in pixels, feed both the height sums in rowHeight and the rectangles in
// geometryFor. The delegate also uses the line heights directly, so a line moved in one place must
// move in the other.
constexpr int kRosterAvatar = 40;
constexpr int kRosterEndColumn = 84;
constexpr int kRosterNameLine = 22;
constexpr int kRosterDetailLine = 20;
constexpr int kRosterWarningLine = 22;
constexpr int kRosterPreviewSize = 32;
constexpr int kRosterSendHeight = 30;
constexpr int kRosterSpinner = 22;

// The Arabic text comes before the English one in the arguments, although the flag is true for
// English.
QString rosterPick(bool english, QStringView arabic, QStringView en) { return (english ? en : arabic).toString(); }

// Measuring and painting go through the same font functions, so elision and badge widths are
// computed for the font that is drawn.
QFont rosterNameFont() { return themetext::roleFont(&AppTextTheme::titleSmall, 15, 700); }
QFont rosterDetailFont() { return themetext::roleFont(&AppTextTheme::bodySmall, 12.5); }
QFont rosterWarningFont() { return themetext::roleFont(&AppTextTheme::labelSmall, 12, 500); }
QFont rosterBadgeFont() { return themetext::roleFont(&AppTextTheme::labelSmall, 11, 700); }
QFont rosterButtonFont() { return themetext::roleFont(&AppTextTheme::labelLarge, 13, 700); }

QString rosterWarningText(bool english) {
  return rosterPick(english, u"لا يوجد رقم واتساب مسجل لولي الأمر", u"No parent WhatsApp number on file");
}
QString rosterFixText(bool english) { return rosterPick(english, u"تعديل الرقم", u"Fix number"); }

// The warning line: its icon, its message and the link right behind it, in
// left-to-right coordinates of `line`.
struct RosterWarningParts {
  QRect icon;
  QRect message;
  QRect link;
};

RosterWarningParts rosterWarningLayout(const QRect& line, bool english) {
  const QFontMetrics metrics(rosterWarningFont());
  RosterWarningParts parts;
  parts.icon = QRect(line.left(), line.top() + (line.height() - 14) / 2, 14, 14);
  const int linkWidth = metrics.horizontalAdvance(rosterFixText(english)) + 8;
  const int room = std::max(0, line.width() - 18 - linkWidth - 6);
  const int messageWidth = std::min(room, metrics.horizontalAdvance(rosterWarningText(english)) + 2);
  // QRect::right() is left + width - 1, so the 5 here leaves a gap of 4 after the icon: 14 + 4
  // gives the 18 subtracted from the room. In the same way the 7 below leaves a gap of 6.
  parts.message = QRect(parts.icon.right() + 5, line.top(), messageWidth, line.height());
  parts.link = QRect(parts.message.right() + 7, line.top(), linkWidth, line.height());
  return parts;
}

// Flips a rectangle horizontally inside `within` for right-to-left and returns it unchanged
// otherwise. Inside a width of 400, a box at 12 that is 40 wide moves to 400 - 12 - 40 = 348.
// Applying it twice with the same bounds undoes it, so each rectangle must be mirrored just once.
QRect rosterMirrored(const QRect& r, const QRect& within, Qt::LayoutDirection direction) {
  return QStyle::visualRect(direction, within, r);
}

void rosterPaintSpinnerArc(QPainter& p, const QRectF& box, qreal phase, const QColor& color) {
  QPen pen(color, 2.5);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // Qt measures arc angles in sixteenths of a degree, counter-clockwise when positive. The minus
  // sign therefore turns the arc clockwise: phase 0.25 gives -1440, which is -90 degrees.
  const int start = int(-phase * 360 * 16);
  // The inset of 2 leaves room for half of the 2.5 wide pen, so the stroke stays within the box.
  // The arc spans 260 degrees and leaves a gap that makes the turning visible.
  p.drawArc(box.adjusted(2, 2, -2, -2), start, 260 * 16);
}

// Paints a whole row, buttons included, and holds no row state of its own: it reads language, busy
// state and spinner phase from the list and its model at paint time.
class ParentReportRosterRowDelegate final : public QStyledItemDelegate {
public:
  explicit ParentReportRosterRowDelegate(ParentReportRosterList* list) : QStyledItemDelegate(list), list_(list) {}

  // The index comes from the filtered model, so "last" means the last row that passes the search.
  // The heights returned here must add up to ParentReportRosterList::sizeHint, which drops one gap
  // in the same way.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const bool warning = !index.data(ParentReportRosterModel::PhoneUsableRole).toBool();
    const bool detail = !index.data(ParentReportRosterModel::DetailRole).toString().isEmpty();
    // The gap lies under a row; the last has none, so the list ends with it.
    const bool last = index.model() && index.row() == index.model()->rowCount() - 1;
    return {std::max(1, list_->viewport()->width()),
            ParentReportRosterList::rowHeight(warning, detail) - (last ? ParentReportRosterList::kGap : 0)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* model = list_->rosterModel();
    // The index counts filtered rows while itemAt counts source rows. If a search leaves only
    // source row 5, it is painted as row 0 and would show the wrong student without this mapping.
    const QModelIndex source = list_->filterModel()->mapToSource(index);
    const ParentReportGroupBatchItem* item = model->itemAt(source.row());
    if (!item) return;
    const bool english = model->english();
    const ParentReportRosterRowText text = ParentReportRosterModel::rowText(*item, english);
    const bool busy = model->isBusy(item->studentId);
    const bool warningLine = !text.phoneUsable;
    const Qt::LayoutDirection direction = list_->layoutDirection();
    // Uses the layout that the mouse handlers get through rowGeometry. The rectangles come back
    // already mirrored, so they are painted as they are; only pieces placed inside g.text below
    // still need mirroring.
    const ParentReportRosterList::RowGeometry g =
        ParentReportRosterList::geometryFor(option.rect, warningLine, !text.detail.isEmpty(), direction, english);
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter& p = *painter;
    // The view lends the same painter to one row after another, so pen, brush, font and direction
    // are put back by the restore at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(direction);

    // The card.
    p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.7), 1));
    p.setBrush(QuorviSurfaces::card(s));
    // The half-pixel inset centres the 1 pixel outline on whole pixels, which keeps it crisp and
    // inside the card.
    p.drawRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), ParentReportRosterList::kRadius,
                      ParentReportRosterList::kRadius);

    // The avatar.
    const StatusToneColorPair tone = StatusToneColors::colors(text.tone, s);
    p.setPen(Qt::NoPen);
    p.setBrush(tone.background);
    p.drawEllipse(QRectF(g.avatar));
    QFont initialsFont = AppTheme::current().font();
    initialsFont.setPixelSize(15);
    initialsFont.setWeight(QFont::ExtraBold);
    p.setFont(initialsFont);
    p.setPen(tone.foreground);
    p.drawText(QRectF(g.avatar), Qt::AlignCenter, initialsFrom(item->studentName));

    // The name, and the badge behind it once sent.
    const Qt::Alignment start = Qt::AlignVCenter | startSide(direction);
    QRect nameRect(g.text.left(), g.text.top(), g.text.width(), kRosterNameLine);
    QString badge;
    int badgeWidth = 0;
    if (item->delivered) {
      badge = rosterPick(english, u"اتبعت", u"Sent");
      badgeWidth = QFontMetrics(rosterBadgeFont()).horizontalAdvance(badge) + 16;
    }
    const QFontMetrics nameMetrics(rosterNameFont());
    // The badge is reserved before the name is elided, so a long name gives way to it. With a text
    // width of 200 and a badge of 40, the name has 200 - 48 = 152; a name measuring 90 is drawn 91
    // wide and the badge starts at 99.
    const int nameRoom = std::max(0, nameRect.width() - (badgeWidth ? badgeWidth + 8 : 0));
    const QString name = nameMetrics.elidedText(item->studentName, Qt::ElideRight, nameRoom);
    const int nameWidth = std::min(nameRoom, nameMetrics.horizontalAdvance(name) + 1);
    p.setFont(rosterNameFont());
    p.setPen(s.onSurface);
    // The name's box is only as wide as its text and is mirrored within the name line, so the
    // badge placed after it follows on its left in right-to-left.
    const QRect nameDrawn = rosterMirrored(QRect(nameRect.left(), nameRect.top(), nameWidth, kRosterNameLine), nameRect, direction);
    p.drawText(nameDrawn, int(start) | Qt::TextSingleLine, name);
    if (!badge.isEmpty()) {
      const StatusToneColorPair ok = StatusToneColors::colors(StatusTone::success, s);
      const QRect pill = rosterMirrored(QRect(nameRect.left() + nameWidth + 8, nameRect.top() + 2, badgeWidth, kRosterNameLine - 4),
                                  nameRect, direction);
      p.setPen(Qt::NoPen);
      p.setBrush(ok.background);
      p.drawRoundedRect(QRectF(pill), pill.height() / 2.0, pill.height() / 2.0);
      p.setFont(rosterBadgeFont());
      p.setPen(ok.foreground);
      p.drawText(pill, Qt::AlignCenter, badge);
    }

    // QRect::bottom() is the last pixel inside the rectangle, so adding 1 gives the first one
    // below the name. From here y moves down only for lines that are present, matching the text
    // height in geometryFor.
    int y = nameRect.bottom() + 1;
    if (!text.detail.isEmpty()) {
      const QRect detailRect(g.text.left(), y, g.text.width(), kRosterDetailLine);
      p.setFont(rosterDetailFont());
      p.setPen(s.onSurfaceVariant);
      p.drawText(detailRect, int(start) | Qt::TextSingleLine,
                 QFontMetrics(rosterDetailFont()).elidedText(text.detail, Qt::ElideRight, detailRect.width()));
      y += kRosterDetailLine;
    }
    // A busy row hides the warning but keeps its space, since the geometry above was asked for
    // with warningLine. The name and figures therefore stay in place while the preview is
    // prepared, and mouseReleaseEvent ignores the link in the same state.
    if (warningLine && !busy) {
      const QRect line(g.text.left(), y, g.text.width(), kRosterWarningLine);
      const RosterWarningParts parts = rosterWarningLayout(line, english);
      const QColor amber = StatusToneColors::colors(StatusTone::warning, s).foreground;
      MaterialIconPainter::paint(p, rosterMirrored(parts.icon, line, direction), kRosterWarningIcon, amber, direction);
      p.setFont(rosterWarningFont());
      p.setPen(amber);
      p.drawText(rosterMirrored(parts.message, line, direction), int(start) | Qt::TextSingleLine,
                 QFontMetrics(rosterWarningFont()).elidedText(rosterWarningText(english), Qt::ElideRight, parts.message.width()));
      QFont link = rosterWarningFont();
      link.setWeight(QFont::Bold);
      link.setUnderline(true);
      p.setFont(link);
      p.setPen(s.primary);
      p.drawText(rosterMirrored(parts.link, line, direction), int(Qt::AlignCenter) | Qt::TextSingleLine, rosterFixText(english));
    }

    // The end: a spinner while the preview is prepared, else the buttons.
    if (busy) {
      rosterPaintSpinnerArc(p, QRectF(g.spinner), list_->spinnerPhase(), s.primary);
    } else {
      // State_MouseOver covers the whole row, so the cursor position decides whether the preview
      // button itself is hovered. The circle follows the pointer because mouseMoveEvent repaints
      // the viewport on every move.
      const bool hovered = (option.state & QStyle::State_MouseOver) &&
                           g.previewButton.contains(list_->viewport()->mapFromGlobal(QCursor::pos()));
      if (hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColorScheme::withOpacity(s.primary, 0.08));
        p.drawEllipse(QRectF(g.previewButton));
      }
      MaterialIconPainter::paint(p, QRectF(g.previewButton), kRosterPreviewIcon, s.primary, direction);
      const bool canSend = text.phoneUsable;
      p.setPen(Qt::NoPen);
      p.setBrush(canSend ? s.primary : AppColorScheme::withOpacity(s.onSurface, 0.12));
      p.drawRoundedRect(QRectF(g.sendButton), 10, 10);
      p.setFont(rosterButtonFont());
      p.setPen(canSend ? s.onPrimary : AppColorScheme::withOpacity(s.onSurface, 0.38));
      p.drawText(g.sendButton, Qt::AlignCenter, rosterPick(english, u"إرسال", u"Send"));
    }
    p.restore();
  }

private:
  // Not owned: the list is this delegate's QObject parent and deletes it.
  ParentReportRosterList* list_;
};

}  // namespace

// ---- Model -------------------------------------------------------------------

void ParentReportRosterModel::setItems(const std::vector<ParentReportGroupBatchItem>& items) {
  // Updates rows in place when the same students come in the same order, and resets the model
  // otherwise. The size test has to come first, because this form of std::equal reads as many
  // elements from items_ as there are in items.
  const bool sameStudents = items.size() == items_.size() &&
                            std::equal(items.begin(), items.end(), items_.begin(),
                                       [](const ParentReportGroupBatchItem& a, const ParentReportGroupBatchItem& b) {
                                         return a.studentId == b.studentId;
                                       });
  if (!sameStudents) {
    beginResetModel();
    items_ = items;
    endResetModel();
    return;
  }
  // All names are compared before anything is written, so a rename leads to one full reset rather
  // than a partly updated list.
  for (size_t i = 0; i < items.size(); ++i) {
    // A renamed student may now pass or fail the search: start over.
    if (items_[i].studentName != items[i].studentName) {
      beginResetModel();
      items_ = items;
      endResetModel();
      return;
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    // Unchanged rows send no signal; each dataChanged makes the list schedule a new layout and
    // look at its spinner again.
    if (items_[i] == items[i]) continue;
    items_[i] = items[i];
    const QModelIndex at = index(int(i));
    Q_EMIT dataChanged(at, at);
  }
}

void ParentReportRosterModel::setEnglish(bool english) {
  if (english_ == english) return;
  english_ = english;
  // Texts are built when they are read, so announcing the whole range is enough to refresh them.
  // An empty model is skipped, as its last row would be -1.
  if (!items_.empty()) Q_EMIT dataChanged(index(0), index(int(items_.size()) - 1));
}

void ParentReportRosterModel::setBusy(const QSet<QString>& studentIds) {
  if (busy_ == studentIds) return;
  // The ids found in just one of the two sets. Going from {a, b} to {b, c} gives {a, c}: a stops,
  // c starts and b is left alone.
  const QSet<QString> changed = (busy_ - studentIds) + (studentIds - busy_);
  // Stored before the signals go out, because updateSpinner runs from dataChanged and must see the
  // new set. Ids without a row are kept too and count once setItems brings that student.
  busy_ = studentIds;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (changed.contains(items_[i].studentId)) Q_EMIT dataChanged(index(int(i)), index(int(i)));
  }
}

// Takes a source row, not a filtered one, and returns null outside the range. The pointer leads
// into items_, so it must not be kept across a call to setItems.
const ParentReportGroupBatchItem* ParentReportRosterModel::itemAt(int row) const {
  if (row < 0 || row >= int(items_.size())) return nullptr;
  return &items_[size_t(row)];
}

// The list is flat: a valid parent is a row, and rows have no children.
int ParentReportRosterModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(items_.size());
}

QVariant ParentReportRosterModel::data(const QModelIndex& index, int role) const {
  const ParentReportGroupBatchItem* item = itemAt(index.row());
  if (!item) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return item->studentName;
    case StudentIdRole: return item->studentId;
    case DetailRole: return rowText(*item, english_).detail;
    case DeliveredRole: return item->delivered;
    case PhoneUsableRole: return ReportShareService::isUsablePhone(item->parentPhone);
    case BusyRole: return busy_.contains(item->studentId);
    case ToneRole: return int(rowText(*item, english_).tone);
    default: return {};
  }
}

// Derives the tone in order of precedence: delivered gives success, then a missing usable number
// gives error, then no lessons gives warning. A delivered student without a usable number thus has
// a success avatar and still shows the warning line, since phoneUsable is set separately. An
// absent aggregate counts as no lessons.
ParentReportRosterRowText ParentReportRosterModel::rowText(const ParentReportGroupBatchItem& item, bool english) {
  ParentReportRosterRowText out;
  out.phoneUsable = ReportShareService::isUsablePhone(item.parentPhone);
  const bool hasLessons = item.aggregate && item.aggregate->sessionsCount > 0;
  if (item.delivered) {
    out.tone = StatusTone::success;
  } else if (out.phoneUsable) {
    out.tone = hasLessons ? StatusTone::neutral : StatusTone::warning;
  } else {
    out.tone = StatusTone::error;
  }
  // The detail stays empty only without an aggregate, because detailLine returns some text for
  // every aggregate. An empty detail is what tells the layout to leave the line out.
  if (item.aggregate) out.detail = detailLine(*item.aggregate, english);
  return out;
}

QString ParentReportRosterModel::detailLine(const ParentReportPeriodAggregate& aggregate, bool english) {
  // Also guards the division below against a count of zero.
  if (aggregate.sessionsCount <= 0) return rosterPick(english, u"بيانات ناقصة", u"Incomplete data");
  // The figures stay in plain digits in both languages.
  QStringList parts;
  parts << QString::number(aggregate.sessionsCount) + rosterPick(english, u" حصص", u" sessions");
  // std::round takes halves away from zero.
  const long percent = std::lround(double(aggregate.presentCount) / double(aggregate.sessionsCount) * 100.0);
  parts << (english ? QString::number(percent) + QStringLiteral("% attendance")
                    : QStringLiteral("حضور ") + QString::number(percent) + u'%');
  // Recitation is left out when there is no average, so it can be told apart from an average of
  // zero. The ratio is shown out of ten: 0.85 reads "Recitation 8.5".
  if (aggregate.recitationAverageRatio) {
    parts << rosterPick(english, u"تسميع ", u"Recitation ") +
                 QString::number(*aggregate.recitationAverageRatio * 10, 'f', 1);
  }
  return parts.join(QStringLiteral("  ·  "));
}

// ---- Filter ------------------------------------------------------------------

void ParentReportRosterFilter::setQuery(const QString& query) {
  // Normalised once here, since filterAcceptsRow hands the stored query to matchesNormalized for
  // each row. Comparing after trimming means that a trailing space typed into the search does not
  // filter again.
  const QString next = SearchText::normalize(query.trimmed());
  if (next == query_) return;
  query_ = next;
  invalidateFilter();
}

bool ParentReportRosterFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (query_.isEmpty()) return true;
  // Matches on the student's name, which is what the model returns for DisplayRole. This is why
  // setItems treats a rename differently from new figures.
  const QModelIndex at = sourceModel()->index(sourceRow, 0, sourceParent);
  return SearchText::matchesNormalized(at.data(Qt::DisplayRole).toString(), query_);
}

// ---- List --------------------------------------------------------------------

ParentReportRosterList::ParentReportRosterList(Actions actions, QWidget* parent)
    : QListView(parent), actions_(std::move(actions)), model_(new ParentReportRosterModel(this)),
      filter_(new ParentReportRosterFilter(this)), spin_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("ParentReportRosterList"));
  filter_->setSourceModel(model_);
  setModel(filter_);
  setItemDelegate(new ParentReportRosterRowDelegate(this));
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalScrollBar()->setSingleStep(24);
  // Without tracking, move events arrive only while a button is held, and the cursor shape,
  // tooltip and hover circle would not follow the pointer.
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // Lays the rows out again on resize, so the delegate's width hint follows the viewport.
  setResizeMode(QListView::Adjust);
  // One pass from 0 to 1 is one full turn of the spinner in 900 ms. The loop count of -1 repeats
  // it until updateSpinner stops it.
  spin_->setStartValue(0.0);
  spin_->setEndValue(1.0);
  spin_->setDuration(900);
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    phase_ = v.toReal();
    viewport()->update();
  });
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
    // Figures arriving add a line to a row.
    scheduleDelayedItemsLayout();
    updateSpinner();
  });
  // A reset sends no dataChanged, so the spinner is checked here as well: the new students may
  // include a busy one, or no longer do.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { updateSpinner(); });
  // The roster scrolls as a whole: the list is as tall as the rows it shows.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // These signals come from the filter, because typing a search adds and removes rows there while
  // the source model stays the same. updateGeometry makes the enclosing layout ask for sizeHint
  // again.
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(filter_, signal, this, [this] { updateGeometry(); });
  connect(filter_, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
  connect(filter_, &QAbstractItemModel::layoutChanged, this, [this] { updateGeometry(); });
  connect(filter_, &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
}

// Adds up the filtered rows and takes off the gap that the last one does not have. Three rows give
// three times rowHeight minus one kGap; with no rows only the frame is left.
QSize ParentReportRosterList::sizeHint() const {
  int height = 0;
  const int rows = filter_->rowCount();
  for (int row = 0; row < rows; ++row) {
    const QModelIndex at = filter_->index(row, 0);
    height += rowHeight(!at.data(ParentReportRosterModel::PhoneUsableRole).toBool(),
                        !at.data(ParentReportRosterModel::DetailRole).toString().isEmpty());
  }
  if (rows > 0) height -= kGap;
  return {QListView::sizeHint().width(), height + 2 * frameWidth()};
}

// The minimum height equals the full height, so a layout cannot squeeze the list. With its scroll
// bars off, a shorter list would cut rows off.
QSize ParentReportRosterList::minimumSizeHint() const { return {QListView::minimumSizeHint().width(), sizeHint().height()}; }

void ParentReportRosterList::updateSpinner() {
  bool anyBusy = false;
  // Goes through the roster's students rather than the busy set, so a busy id without a row does
  // not keep the animation running. Rows hidden by the search still count.
  for (const ParentReportGroupBatchItem& item : model_->items()) {
    if (model_->isBusy(item.studentId)) {
      anyBusy = true;
      break;
    }
  }
  if (anyBusy && spin_->state() != QAbstractAnimation::Running) spin_->start();
  if (!anyBusy && spin_->state() == QAbstractAnimation::Running) spin_->stop();
}

// The tallest of text, end column and avatar decides, plus padding and the gap below. With the
// present sizes the text needs at most 22 + 20 + 22 = 64 and the end column 32 + 4 + 30 = 66, so
// rows are equally high with or without the optional lines. The flags start to matter once the
// text outgrows 66.
int ParentReportRosterList::rowHeight(bool warningLine, bool hasDetail) {
  const int textHeight = kRosterNameLine + (hasDetail ? kRosterDetailLine : 0) + (warningLine ? kRosterWarningLine : 0);
  const int endHeight = kRosterPreviewSize + 4 + kRosterSendHeight;
  return std::max({textHeight, endHeight, kRosterAvatar}) + 2 * kPadding + kGap;
}

// Lays the row out left to right and mirrors every rectangle within itemRect at the end, so no
// step in between has to think about direction. The flags must match the row's data, or the
// painted lines and the clickable link drift apart.
ParentReportRosterList::RowGeometry ParentReportRosterList::geometryFor(const QRect& itemRect, bool warningLine,
                                                                      bool hasDetail, Qt::LayoutDirection direction,
                                                                      bool english) {
  RowGeometry g;
  // The card's height, whether or not the gap lies under it.
  QRect card(itemRect.topLeft(), QSize(itemRect.width(), rowHeight(warningLine, hasDetail) - kGap));
  const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const QRect avatar(inner.left(), inner.top() + (inner.height() - kRosterAvatar) / 2, kRosterAvatar, kRosterAvatar);
  // Ends exactly at the inner right edge: the + 1 makes up for QRect::right() lying inside the
  // rectangle.
  const QRect end(inner.right() - kRosterEndColumn + 1, inner.top(), kRosterEndColumn, inner.height());
  const int endHeight = kRosterPreviewSize + 4 + kRosterSendHeight;
  const int endTop = end.top() + (end.height() - endHeight) / 2;
  const QRect preview(end.left() + (kRosterEndColumn - kRosterPreviewSize) / 2, endTop, kRosterPreviewSize, kRosterPreviewSize);
  // preview.bottom() + 5 leaves the 4 pixel gap counted in endHeight, so the two buttons together
  // are centred in the column.
  const QRect send(end.left() + 4, preview.bottom() + 5, kRosterEndColumn - 8, kRosterSendHeight);
  const QRect spinner(end.left() + (kRosterEndColumn - kRosterSpinner) / 2, end.top() + (end.height() - kRosterSpinner) / 2, kRosterSpinner,
                      kRosterSpinner);
  const int textHeight = kRosterNameLine + (hasDetail ? kRosterDetailLine : 0) + (warningLine ? kRosterWarningLine : 0);
  // The 13 leaves 12 pixels after the avatar, and as much stays free before the end column. On a
  // very narrow row the width stops at 0 instead of going negative.
  const QRect text(avatar.right() + 13, inner.top() + (inner.height() - textHeight) / 2,
                   std::max(0, end.left() - 12 - (avatar.right() + 13)), textHeight);
  QRect fix;
  if (warningLine) {
    // The warning is the last text line, so it is measured up from the bottom and lands right with
    // or without the detail line. Without a warning, fix stays an empty rectangle that contains no
    // point.
    const QRect line(text.left(), text.bottom() - kRosterWarningLine + 1, text.width(), kRosterWarningLine);
    fix = rosterMirrored(rosterWarningLayout(line, english).link, itemRect, direction);
  }
  g.card = rosterMirrored(card, itemRect, direction);
  g.avatar = rosterMirrored(avatar, itemRect, direction);
  g.text = rosterMirrored(text, itemRect, direction);
  g.previewButton = rosterMirrored(preview, itemRect, direction);
  g.sendButton = rosterMirrored(send, itemRect, direction);
  g.spinner = rosterMirrored(spinner, itemRect, direction);
  g.fixLink = fix;
  return g;
}

// Takes a filtered row and answers in viewport coordinates, the same ones mouse positions use. An
// invalid row gives empty rectangles.
ParentReportRosterList::RowGeometry ParentReportRosterList::rowGeometry(int row) const {
  const QModelIndex index = filter_->index(row, 0);
  if (!index.isValid()) return {};
  const bool warning = !index.data(ParentReportRosterModel::PhoneUsableRole).toBool();
  const bool detail = !index.data(ParentReportRosterModel::DetailRole).toString().isEmpty();
  return geometryFor(visualRect(index), warning, detail, layoutDirection(), model_->english());
}

void ParentReportRosterList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  if (!index.isValid()) return;
  const QString id = index.data(ParentReportRosterModel::StudentIdRole).toString();
  const RowGeometry g = rowGeometry(index.row());
  // The item also covers the gap under the card, and a tap there does nothing.
  if (!g.card.contains(at)) return;
  const bool busy = index.data(ParentReportRosterModel::BusyRole).toBool();
  const bool phoneUsable = index.data(ParentReportRosterModel::PhoneUsableRole).toBool();
  // Checked before the rest of the card, since the link lies inside it and would otherwise open
  // the preview.
  if (!busy && !phoneUsable && g.fixLink.contains(at)) {
    if (actions_.fixNumber) actions_.fixNumber(id);
    return;
  }
  if (busy) return;
  // A disabled Send swallows its tap.
  if (g.sendButton.contains(at) && !phoneUsable) return;
  // Everything else on the card leads here, including the preview button and an enabled Send: Send
  // opens the preview and does not send by itself. The id was copied out of the model earlier, so
  // the callback may change the roster.
  if (actions_.preview) actions_.preview(id);
}

void ParentReportRosterList::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (index.isValid() && !index.data(ParentReportRosterModel::BusyRole).toBool()) {
    const RowGeometry g = rowGeometry(index.row());
    const bool phoneUsable = index.data(ParentReportRosterModel::PhoneUsableRole).toBool();
    // Shows the hand exactly where a release would act: on the card, except on a disabled Send.
    // Busy rows keep the arrow, as their taps are ignored.
    if (g.card.contains(at) && !(g.sendButton.contains(at) && !phoneUsable)) shape = Qt::PointingHandCursor;
    if (g.previewButton.contains(at)) {
      QToolTip::showText(event->globalPosition().toPoint(),
                         rosterPick(model_->english(), u"معاينة", u"Preview"), viewport(), g.previewButton);
    }
  }
  viewport()->setCursor(shape);
  // Repaints so that the delegate checks the pointer against the preview button again; moving
  // within one row would not otherwise refresh the circle.
  viewport()->update();
}

void ParentReportRosterList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange ||
      event->type() == QEvent::PaletteChange) {
    // Lays out and repaints for the new direction or colours. The language of the rows is held by
    // the model and changes through setEnglish, not through this event.
    scheduleDelayedItemsLayout();
    viewport()->update();
  }
  QListView::changeEvent(event);
}

}  // namespace quorvi
