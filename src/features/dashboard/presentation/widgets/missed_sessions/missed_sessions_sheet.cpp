/*
 * Shows the unrecorded lessons in a bottom sheet and reports which one the user picked. States
 * from the cubit reach showState, which chooses one of three stacked pages and hands the lessons
 * to the list model; the model sorts them and puts a header before each day, and the delegate
 * paints the rows. Rows hold no child widgets, so eventFilter works out from the mouse position
 * whether a release means pick or openMoreActions. A pick goes through finish, which stores the
 * lesson in a slot shared with show and then closes the sheet. Menu actions go to the apply
 * callback and do not close it.
 */
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/sessions/presentation/widgets/session_type_badge.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidgetAction>

#include <algorithm>

namespace quorvi {

namespace {

// A lesson's row is 72 + 8 = 80 pixels high, and the lower 8 are an empty gap that belongs to the
// row. Painting, hit testing and menu placement each take the gap off the row's rectangle to get
// the card, so a change has to reach all of them.
constexpr int kMissedTileHeight = 72;
constexpr int kMissedTileGap = 8;
constexpr int kMissedHeaderHeight = 34;
constexpr int kMissedTimeBlockWidth = 58;
constexpr int kMissedMoreWidth = 40;
constexpr int kMissedMenuRowHeight = 48;
constexpr QRgb kMissedAmber = 0xFFF59E0B;
constexpr QRgb kMissedGreen = 0xFF22A55B;

constexpr MaterialIcon kMissedIconGroup{0xe7ef, MaterialIconStyle::rounded};
constexpr MaterialIcon kMissedIconPerson{0xe7fd, MaterialIconStyle::rounded};
constexpr MaterialIcon kMissedIconRecord{0xe174, MaterialIconStyle::rounded};
constexpr MaterialIcon kMissedIconMore{0xe5d4, MaterialIconStyle::rounded};
constexpr MaterialIcon kMissedIconPause{0xe035, MaterialIconStyle::filled};
constexpr MaterialIcon kMissedIconCancel{0xe5c9, MaterialIconStyle::rounded};
constexpr MaterialIcon kMissedIconCheck{0xe5ca, MaterialIconStyle::rounded};

QFont missedSheetFont(int pixelSize, bool bold = false) {
  QFont f = AppTheme::current().font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

QString missedText(const QWidget* w, QStringView ar, QStringView en) { return AppLocalizations::of(w).pick(ar, en); }

// An empty group id counts as none, the same test the alert uses to choose the editor.
bool missedIsGroupLesson(const Session& s) { return s.groupId && !s.groupId->isEmpty(); }

/// The more-actions button's area of a row (at the row's end).
QRect missedMoreRect(const QRect& card, Qt::LayoutDirection dir) {
  // Painting, clicks, tooltips and the menu's position share this rectangle, so the visible icon
  // and the active area cannot drift apart. In a card with x from 0 to 299 it covers 255 to 294
  // left-to-right and 5 to 44 when mirrored.
  return QStyle::visualRect(dir, card, QRect(card.right() - kMissedMoreWidth - 4, card.top(), kMissedMoreWidth,
                                             card.height()));
}

// Paints both kinds of row straight from the model's Row instead of through data(). Positions are
// worked out left-to-right and mirrored with QStyle::visualRect just before drawing, so one set of
// numbers serves both directions. A rectangle that is already mirrored must not go through
// visualRect again.
class MissedSessionsDelegate final : public QStyledItemDelegate {
public:
  MissedSessionsDelegate(MissedSessionsListModel* model, QListView* view)
      : QStyledItemDelegate(view), model_(model), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // A row without a session is a day header. The result is 34 pixels for a header and 80 for a
    // lesson, the same heights showState adds up for the list.
    const bool header = !model_->at(index.row()).session;
    return {280, header ? kMissedHeaderHeight : kMissedTileHeight + kMissedTileGap};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const MissedSessionsListModel::Row& row = model_->at(index.row());
    const auto& scheme = AppTheme::current().scheme;
    const Qt::LayoutDirection dir = view_->layoutDirection();
    const QString lang = AppLocalizations::of(view_).localeName();
    const int startAlign = Qt::AlignLeft | Qt::AlignVCenter;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (!row.session) {
      const QRect r = option.rect.adjusted(4, 8, -4, 0);
      p->setFont(missedSheetFont(13, true));
      p->setPen(scheme.onSurfaceVariant);
      p->drawText(QStyle::visualRect(dir, option.rect, r), startAlign, row.header);
      // This early return needs its own restore to match the save above, or the header's pen and
      // font would leak into the next row.
      p->restore();
      return;
    }
    const Session& s = *row.session;
    const QRect card = option.rect.adjusted(0, 0, 0, -kMissedTileGap);
    QPainterPath cardPath;
    // The half-pixel inset puts the 1-pixel outline on whole pixels, which keeps it sharp under
    // antialiasing.
    cardPath.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p->fillPath(cardPath, scheme.surfaceContainerLow);
    p->setPen(QPen(scheme.outlineVariant, 1));
    p->drawPath(cardPath);

    // Time block.
    const QRect time(card.left() + 8, card.top() + 10, kMissedTimeBlockWidth, card.height() - 20);
    QPainterPath timePath;
    timePath.addRoundedRect(QRectF(QStyle::visualRect(dir, card, time)), 10, 10);
    p->fillPath(timePath, AppColorScheme::withOpacity(scheme.primary, 0.08));
    p->setPen(scheme.primary);
    p->setFont(missedSheetFont(14, true));
    const QRect timeTop(time.left(), time.top() + 6, time.width(), 22);
    p->drawText(QStyle::visualRect(dir, card, timeTop), Qt::AlignCenter,
                AppDateFormatter::timeHourMinute(lang, s.scheduledAt));
    p->setFont(missedSheetFont(11));
    const QRect timeBottom(time.left(), time.top() + 28, time.width(), 18);
    p->drawText(QStyle::visualRect(dir, card, timeBottom), Qt::AlignCenter,
                AppDateFormatter::timePeriod(lang, s.scheduledAt));

    // The "Record" pill and the more button at the end.
    const QString recordLabel = lang == u"en" ? QStringLiteral("Record") : QStringLiteral(u"سجّل");
    const QFont pillFont = missedSheetFont(12, true);
    // The extra 40 pixels are 28 before the text (8 margin, 18 icon, 2 gap) and 12 of slack and
    // end margin. A 40-pixel label gives a pill of 80 and a text area of 80 - 34 = 46.
    const int pillWidth = QFontMetrics(pillFont).horizontalAdvance(recordLabel) + 40;
    const QRect more = missedMoreRect(card, dir);
    // The more rectangle comes back mirrored already, so the icon is centred in it directly.
    const QRectF moreIcon(more.center().x() - 11.0, more.center().y() - 11.0, 22.0, 22.0);
    MaterialIconPainter::paint(*p, moreIcon, kMissedIconMore, scheme.onSurfaceVariant, dir);
    // The pill is laid out from the card's end and leaves 4 pixels before the more button. It is
    // only painted: a click on it counts as a click on the card.
    const QRect pill(card.right() - kMissedMoreWidth - 8 - pillWidth, card.center().y() - 15, pillWidth, 30);
    const QRect pillRect = QStyle::visualRect(dir, card, pill);
    QPainterPath pillPath;
    pillPath.addRoundedRect(QRectF(pillRect), 15, 15);
    p->fillPath(pillPath, AppColorScheme::withOpacity(scheme.primary, 0.12));
    const QRect pillIcon(pill.left() + 8, pill.top() + 6, 18, 18);
    MaterialIconPainter::paint(*p, QRectF(QStyle::visualRect(dir, card, pillIcon)), kMissedIconRecord, scheme.primary,
                               dir);
    p->setFont(pillFont);
    p->setPen(scheme.primary);
    const QRect pillText(pill.left() + 28, pill.top(), pill.width() - 34, pill.height());
    p->drawText(QStyle::visualRect(dir, card, pillText), Qt::AlignCenter, recordLabel);

    // Title, type badge and the second line.
    const int textStart = time.right() + 12;
    const int textEnd = pill.left() - 8;
    // What remains between the time block and the pill goes to the title and its badge. In a
    // narrow sheet this could turn negative, hence the limit at 0.
    const int textWidth = std::max(0, textEnd - textStart);
    const QSizeF badge = SessionTypeBadge::pillSize(s.sessionType, lang);
    const int badgeWidth = badge.isEmpty() ? 0 : int(badge.width()) + 6;
    const QFont titleFont = missedSheetFont(15, true);
    // The badge's width is taken off before the title is shortened, so a long title never pushes
    // the badge into the pill. With 200 pixels and a badge of 40 + 6, the title gets 154.
    const QString title = QFontMetrics(titleFont).elidedText(model_->titleOf(s), Qt::ElideRight,
                                                             std::max(0, textWidth - badgeWidth));
    p->setFont(titleFont);
    p->setPen(scheme.onSurface);
    // The rectangle shrinks to the shortened title, so the badge follows the text instead of
    // standing at the far end. A 100-pixel title takes 102 and the badge starts right after it.
    // The 2 extra pixels keep the last letter from being cut.
    const int titleWidth = std::min(textWidth - badgeWidth, QFontMetrics(titleFont).horizontalAdvance(title) + 2);
    const QRect titleRect(textStart, card.top() + 12, std::max(0, titleWidth), 24);
    p->drawText(QStyle::visualRect(dir, card, titleRect), startAlign, title);
    if (badgeWidth > 0) {
      const QRect badgeRect(titleRect.right() + 6, titleRect.center().y() - int(badge.height() / 2),
                            int(badge.width()), int(badge.height()));
      SessionTypeBadge::paintPill(*p, QRectF(QStyle::visualRect(dir, card, badgeRect)), s.sessionType, lang, dir);
    }
    const bool group = missedIsGroupLesson(s);
    const QRect kindIcon(textStart, card.top() + 42, 16, 16);
    MaterialIconPainter::paint(*p, QRectF(QStyle::visualRect(dir, card, kindIcon)),
                               group ? kMissedIconGroup : kMissedIconPerson, scheme.onSurfaceVariant, dir);
    QString second = group ? (lang == u"en" ? QStringLiteral("Group") : QStringLiteral(u"مجموعة"))
                           : (lang == u"en" ? QStringLiteral("Individual") : QStringLiteral(u"فردي"));
    // A missing or zero duration leaves only the kind of lesson, without the separating dot.
    if (s.durationMinutes && *s.durationMinutes > 0) {
      second += QStringLiteral(" · ") +
                AppDateFormatter::durationLabel(lang, std::chrono::minutes(*s.durationMinutes));
    }
    const QFont secondFont = missedSheetFont(12);
    p->setFont(secondFont);
    p->setPen(scheme.onSurfaceVariant);
    // Starts 20 pixels in, to clear the 16-pixel icon and a gap of 4.
    const QRect secondRect(textStart + 20, card.top() + 40, std::max(0, textWidth - 20), 20);
    p->drawText(QStyle::visualRect(dir, card, secondRect), startAlign,
                QFontMetrics(secondFont).elidedText(second, Qt::ElideRight, secondRect.width()));
    p->restore();
  }

private:
  MissedSessionsListModel* model_;
  QListView* view_;
};

/// One item of a row's menu: icon, gap, label.
class MissedSessionMenuRow final : public QWidget {
public:
  MissedSessionMenuRow(const MaterialIcon& icon, QColor color, const QString& label, QWidget* parent)
      : QWidget(parent), icon_(icon), color_(color), label_(label) {
    setFixedHeight(kMissedMenuRowHeight);
    // The label starts at 52 (16 margin, 24 icon, 12 gap) and ends 12 before the edge, so 72
    // covers both and leaves 8 spare. The label is drawn without shortening and relies on this
    // width.
    setMinimumWidth(QFontMetrics(missedSheetFont(14)).horizontalAdvance(label) + 72);
    // The row has no mouse handlers of its own, so Qt passes mouse events on to the menu, which
    // triggers the action. Tracking makes moves without a pressed button go the same way.
    setMouseTracking(true);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Qt::LayoutDirection dir = layoutDirection();
    if (underMouse()) p.fillRect(rect(), AppColorScheme::withOpacity(AppTheme::current().scheme.onSurface, 0.06));
    MaterialIconPainter::paint(p, QRectF(QStyle::visualRect(dir, rect(), QRect(16, 12, 24, 24))), icon_, color_, dir);
    p.setFont(missedSheetFont(14));
    p.setPen(AppTheme::current().scheme.onSurface);
    p.drawText(QStyle::visualRect(dir, rect(), QRect(52, 0, width() - 64, height())),
               Qt::AlignLeft | Qt::AlignVCenter, label_);
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

private:
  MaterialIcon icon_;
  QColor color_;
  QString label_;
};

/// The green check of the all-recorded view; scales in once.
class MissedAllRecordedMark final : public QWidget {
public:
  explicit MissedAllRecordedMark(QWidget* parent) : QWidget(parent) { setFixedSize(88, 88); }
  void play() {
    // With reduced motion the mark jumps to its final size, and no animation is created.
    if (ReduceMotion::enabled()) {
      scale_ = 1.0;
      update();
      return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(600);
    // The elastic curve goes past 1.0 and swings back, so scale_ is briefly larger than its end
    // value.
    animation->setEasingCurve(QEasingCurve::OutElastic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      scale_ = v.toDouble();
      update();
    });
    // The animation deletes itself when it ends, so each play can create a new one.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle the mark grows from its centre; the circle and icon below are
    // given around (0, 0) for that reason.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale_, scale_);
    const QColor green(kMissedGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(green, 0.12));
    p.drawEllipse(QPointF(0, 0), 44, 44);
    MaterialIconPainter::paint(p, QRectF(-28, -28, 56, 56), kMissedIconCheck, green, layoutDirection());
  }

private:
  double scale_ = 1.0;
};

}  // namespace

// ---- MissedSessionsListModel --------------------------------------------------

MissedSessionsListModel::MissedSessionsListModel(TitleOf titleOf, QObject* parent)
    : QAbstractListModel(parent), titleOf_(std::move(titleOf)) {}

QString MissedSessionsListModel::dayHeader(const QDateTime& start, const QDate& today, const QString& languageCode) {
  // Counts in local days. With today the 10th, a lesson on the 8th is 2 days back and gets weekday
  // and date, while the 9th gives 1 and gets the relative wording. Today gives 0 and later days
  // are negative, so both are relative too.
  const QDate day = start.toLocalTime().date();
  if (day.daysTo(today) > 1) return AppDateFormatter::weekdayDate(languageCode, start);
  return AppDateFormatter::relativeDate(languageCode, start, today);
}

// Turns a flat list into rows: newest lesson first, with a header wherever the local day changes.
// Two lessons on the 9th and one on the 8th become header, lesson, lesson, header, lesson, so 5
// rows. An empty list gives no rows at all.
void MissedSessionsListModel::setSessions(std::vector<Session> sessions, const QDate& today,
                                          const QString& languageCode) {
  // The headers rely on this order, since a day whose lessons were apart would get several
  // headers. The stable sort keeps lessons with the same start in the order they came.
  std::stable_sort(sessions.begin(), sessions.end(),
                   [](const Session& a, const Session& b) { return a.scheduledAt > b.scheduledAt; });
  std::vector<Row> rows;
  rows.reserve(sessions.size() + 8);
  QDate previous;
  for (Session& s : sessions) {
    const QDate day = s.scheduledAt.toLocalTime().date();
    // The test for an empty list gives the first lesson its header even if its date is invalid and
    // so equals the unset previous. The header is made before the session is moved into its row,
    // because it reads the start time.
    if (rows.empty() || day != previous) rows.push_back({dayHeader(s.scheduledAt, today, languageCode), std::nullopt});
    previous = day;
    rows.push_back({QString(), std::move(s)});
  }
  // The rows are complete before the reset begins, so the view never sees a half-built list. A
  // reset makes old indexes invalid, and for that reason the sheet passes session ids around and
  // looks the row up again.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Searches from the top and skips headers. An id that has left the list gives -1, which callers
// must test before they use at().
int MissedSessionsListModel::rowOfKey(const QString& key) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].session && QStringLiteral("missed-session-") + rows_[i].session->id == key) return int(i);
  }
  return -1;
}

// Headers answer with their text and an empty key. The lesson title is asked for on each call and
// not stored, so it follows the names known at that moment.
QVariant MissedSessionsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = at(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return row.session ? titleOf(*row.session) : row.header;
    case KeyRole:
      return row.session ? QStringLiteral("missed-session-") + row.session->id : QString();
    case IsHeaderRole:
      return !row.session;
    default:
      return {};
  }
}

// ---- MissedSessionsSheet ------------------------------------------------------

MissedSessionsSheet::MissedSessionsSheet(Context context, QWidget* parent) : QWidget(parent), ctx_(std::move(context)) {
  // Builds all three pages at once and only switches between them later. The order of the
  // addWidget calls on stack_ fixes the indexes 0, 1 and 2 that showState uses: progress, list,
  // all recorded. The first page added is the current one, so without a cubit the sheet stays on
  // the progress page.
  setObjectName(QStringLiteral("missed-sessions-sheet"));
  if (!ctx_.clock) ctx_.clock = [] { return QDateTime::currentDateTime(); };
  setLayoutDirection(AppLocalizations::of(this).layoutDirection());
  stack_ = new QStackedLayout(this);

  // Waiting for the first result.
  auto* progress = new QWidget(this);
  auto* progressColumn = new QVBoxLayout(progress);
  progressColumn->addStretch();
  progressColumn->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke,
                                                progress),
                            0, Qt::AlignCenter);
  progressColumn->addStretch();
  progress->setMinimumHeight(160);
  stack_->addWidget(progress);

  // The list.
  auto* listPage = new QWidget(this);
  auto* listColumn = new QVBoxLayout(listPage);
  listColumn->setContentsMargins(20, 4, 20, 16);
  listColumn->setSpacing(6);
  auto* headerRow = new QHBoxLayout();
  title_ = new QLabel(missedText(this, u"حصص غير مسجلة", u"Unrecorded Sessions"), listPage);
  title_->setFont(missedSheetFont(18, true));
  pill_ = new QLabel(listPage);
  pill_->setObjectName(QStringLiteral("missed-sessions-count-pill"));
  pill_->setFont(missedSheetFont(13, true));
  pill_->setAlignment(Qt::AlignCenter);
  pill_->setMinimumWidth(28);
  pill_->setFixedHeight(24);
  // The style follows the theme through ThemeApplier instead of being set once. The radius of 12
  // is half the fixed height of 24, which gives the pill round ends.
  ThemeApplier::followStyleSheet(pill_, [](const AppTheme& t) { return QString(QStringLiteral("QLabel{background:%1;color:%2;border-radius:12px;padding:0px 10px;}")
                           .arg(t.scheme.errorContainer.name(), t.scheme.onErrorContainer.name())); });
  headerRow->addWidget(title_);
  headerRow->addWidget(pill_);
  headerRow->addStretch();
  listColumn->addLayout(headerRow);
  auto* hint = new QLabel(
      missedText(this, u"اضغط على الحصة لتسجيل الحضور والمتابعة", u"Tap a lesson to record attendance and follow-up"),
      listPage);
  hint->setFont(missedSheetFont(13));
  ThemeApplier::followStyleSheet(hint, [](const AppTheme& t) { return QString(QStringLiteral("color:%1;").arg(t.scheme.onSurfaceVariant.name())); });
  hint->setWordWrap(true);
  listColumn->addWidget(hint);
  model_ = new MissedSessionsListModel(ctx_.titleOf, this);
  list_ = new QListView(listPage);
  list_->setObjectName(QStringLiteral("missed-sessions-list"));
  list_->setModel(model_);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
  // Tracking lets the viewport see moves without a pressed button.
  list_->setMouseTracking(true);
  list_->setItemDelegate(new MissedSessionsDelegate(model_, list_));
  // A QListView gets its mouse and help events on the viewport, so the filter has to sit there and
  // not on the list.
  list_->viewport()->installEventFilter(this);
  listColumn->addWidget(list_, 1);
  stack_->addWidget(listPage);

  // All recorded.
  allRecorded_ = new QWidget(this);
  auto* doneColumn = new QVBoxLayout(allRecorded_);
  doneColumn->setContentsMargins(24, 16, 24, 20);
  doneColumn->setSpacing(10);
  auto* mark = new MissedAllRecordedMark(allRecorded_);
  doneColumn->addWidget(mark, 0, Qt::AlignHCenter);
  auto* wellDone = new QLabel(missedText(this, u"أحسنت!", u"Well done!"), allRecorded_);
  wellDone->setFont(missedSheetFont(20, true));
  wellDone->setAlignment(Qt::AlignCenter);
  doneColumn->addWidget(wellDone);
  auto* doneText = new QLabel(missedText(this, u"تم تسجيل جميع الحصص غير المسجلة بنجاح.",
                                         u"All unrecorded sessions have been marked successfully."),
                              allRecorded_);
  doneText->setFont(missedSheetFont(14));
  doneText->setAlignment(Qt::AlignCenter);
  doneText->setWordWrap(true);
  ThemeApplier::followStyleSheet(doneText, [](const AppTheme& t) { return QString(QStringLiteral("color:%1;").arg(t.scheme.onSurfaceVariant.name())); });
  doneColumn->addWidget(doneText);
  close_ = new AppButton(missedText(this, u"إغلاق", u"Close"), AppButtonVariant::primary, AppButtonSize::md,
                         allRecorded_);
  close_->setFullWidth(true);
  close_->setOnPressed([this] { finish(std::nullopt); });
  doneColumn->addSpacing(6);
  doneColumn->addWidget(close_);
  stack_->addWidget(allRecorded_);
  // The signal comes only when the page really changes, so further states that keep this page do
  // not replay the mark. It is connected before the first showState below, so a sheet that opens
  // on this page plays it too.
  connect(stack_, &QStackedLayout::currentChanged, mark, [this, mark](int index) {
    if (stack_->widget(index) == allRecorded_) mark->play();
  });

  if (ctx_.unrecorded) {
    // Comes last because showState uses the stack, the pill, the model and the list. The present
    // state is then shown by hand, so an already loaded list appears at once.
    subscription_ = ctx_.unrecorded->listen([this](const UnrecordedSessionsState& s) { showState(s); });
    showState(ctx_.unrecorded->state());
  }
}

MissedSessionsSheet::~MissedSessionsSheet() = default;

AppBottomSheet* MissedSessionsSheet::show(QWidget* context, Context sheetContext,
                                          std::function<void(const std::optional<Session>&)> finished) {
  auto* content = new MissedSessionsSheet(std::move(sheetContext));
  content->setLocale(context ? context->locale() : QLocale());
  // The slot is shared by the content and the sheet's finished handler, so neither has to outlive
  // the other. It starts empty and only finish writes to it. A sheet closed in any other way
  // therefore reports nullopt, the same as the Close button.
  auto picked = std::make_shared<std::optional<Session>>();
  content->finished_ = [picked](const std::optional<Session>& s) { *picked = s; };
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxWidth = kMaxWidth;
  options.maxHeightFactor = kMaxHeightFactor;
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, options);
  // The result is handed over when the sheet reports that it has finished, not at the moment of
  // the pick.
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [picked, done = std::move(finished)](const QVariant&) {
    if (done) done(*picked);
  });
  return sheet;
}

QString MissedSessionsSheet::titleText() const { return title_->text(); }
QString MissedSessionsSheet::pillText() const { return pill_->text(); }

void MissedSessionsSheet::showState(const UnrecordedSessionsState& state) {
  // Neither lessons nor an error means that no result has arrived yet.
  if (!state.sessions && !state.error) {
    view_ = View::progress;
    stack_->setCurrentIndex(0);
    return;
  }
  if (state.sessions && !state.sessions->empty()) {
    view_ = View::list;
    pill_->setText(ArabicNumerals::localize(QString::number(state.sessions->size()),
                                            AppLocalizations::of(this).localeName()));
    // Today is read from the clock for each state, so the day headers are right again after
    // midnight once a new state comes in.
    model_->setSessions(*state.sessions, ctx_.clock().date(), AppLocalizations::of(this).localeName());
    // The sheet grows with its rows up to its height limit; the list scrolls beyond.
    int rowsHeight = 0;
    // Stops once the limit is reached, because the clamp below would cut a larger sum anyway. One
    // header and two lessons give 34 + 80 + 80 = 194.
    for (int i = 0; i < model_->rowCount() && rowsHeight < kMaxListHeight; ++i) {
      rowsHeight += model_->at(i).session ? kMissedTileHeight + kMissedTileGap : kMissedHeaderHeight;
    }
    // The lower bound is one header and one card, 34 + 72 = 106. std::clamp needs kMaxListHeight
    // to be no smaller than that.
    list_->setMinimumHeight(std::clamp(rowsHeight, kMissedHeaderHeight + kMissedTileHeight, kMaxListHeight));
    stack_->setCurrentIndex(1);
    return;
  }
  view_ = View::allRecorded;
  stack_->setCurrentIndex(2);
}

void MissedSessionsSheet::finish(const std::optional<Session>& session) {
  // The slot must be filled before the sheet closes, because the finished handler reads it.
  if (finished_) finished_(session);
  AppBottomSheet::closeEnclosing(this);
}

void MissedSessionsSheet::pick(const QString& sessionId) {
  // The row is looked up by id at the moment of the pick. A lesson that has left the list in the
  // meantime is ignored, and the sheet stays open.
  const int row = model_->rowOfKey(QStringLiteral("missed-session-") + sessionId);
  if (row < 0) return;
  // This refers into the model's row; finish copies it into the slot before it closes the sheet.
  finish(model_->at(row).session);
}

// Builds the menu and, if exec is true, pops it up; with false it is returned without being shown.
// The call does not wait for a choice, which arrives later through the triggered signal. An
// unknown id gives null.
QMenu* MissedSessionsSheet::openMoreActions(const QString& sessionId, bool exec) {
  const int row = model_->rowOfKey(QStringLiteral("missed-session-") + sessionId);
  if (row < 0) return nullptr;
  // Taken as a copy because the model may be reset while the menu is open, which would destroy the
  // row it came from.
  const Session session = *model_->at(row).session;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("missed-session-more-") + sessionId);
  menu->setLayoutDirection(layoutDirection());
  // The menu deletes itself when it closes, so callers must not keep the returned pointer beyond
  // that.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Each action carries its status as data, so the one triggered handler serves all items. The row
  // widget paints the label, and the action's text repeats it.
  const auto addItem = [&](const MaterialIcon& icon, QColor color, const QString& label, const QString& status) {
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(new MissedSessionMenuRow(icon, color, label, menu));
    action->setText(label);
    action->setData(status);
    menu->addAction(action);
  };
  addItem(kMissedIconPause, QColor(kMissedAmber), missedText(this, u"تأجيل", u"Postpone"), SessionStatus::kPostponed);
  addItem(kMissedIconCancel, AppTheme::current().scheme.error, missedText(this, u"إلغاء", u"Cancel"),
          SessionStatus::kCancelled);
  QPointer<MissedSessionsSheet> self(this);
  // The sheet passes itself as the row widget, as rows have none of their own. The status change
  // is left to apply, and the sheet stays open.
  connect(menu, &QMenu::triggered, this, [self, session](QAction* action) {
    if (self && self->ctx_.apply) self->ctx_.apply(self, session, action->data().toString());
  });
  if (exec) {
    const QRect item = list_->visualRect(model_->index(row));
    // Takes the gap off the row as the painting does, so the menu opens just below the visible
    // button.
    const QRect more = missedMoreRect(item.adjusted(0, 0, 0, -kMissedTileGap), layoutDirection());
    menu->popup(list_->viewport()->mapToGlobal(more.bottomLeft()));
  }
  return menu;
}

// Handles left releases and tooltips on lesson rows. Headers, empty space, other buttons and other
// events go on to the view; true means the event was used up here.
bool MissedSessionsSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_->viewport()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::ToolTip) {
    // The two event types keep their position in different classes, so the type decides the cast.
    const QPoint pos = event->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(event)->pos()
                                                        : static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = list_->indexAt(pos);
    if (!index.isValid() || !model_->at(index.row()).session) return false;
    // The id is copied, since acting on it may change the model that holds the session.
    const QString id = model_->at(index.row()).session->id;
    // In a row at y 0 to 79 the card covers 0 to 71. A release at 75 falls in the gap, and the
    // contains test below then lets it pass without picking anything.
    const QRect card = list_->visualRect(index).adjusted(0, 0, 0, -kMissedTileGap);
    const bool onMore = missedMoreRect(card, layoutDirection()).contains(pos);
    if (event->type() == QEvent::ToolTip) {
      if (onMore) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           missedText(this, u"خيارات أخرى", u"More options"), list_->viewport());
      } else {
        // Away from the button an earlier tooltip is removed, so it does not linger over the rest
        // of the card.
        QToolTip::hideText();
      }
      return true;
    }
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !card.contains(pos)) return false;
    if (onMore) {
      openMoreActions(id);
    } else {
      // The whole card outside the more button picks the lesson, including the painted pill.
      pick(id);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quorvi
