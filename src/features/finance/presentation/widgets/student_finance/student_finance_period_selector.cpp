/*
 * Draws a month switcher with two arrows around a label, and builds the sheet that lists the
 * months to pick from. An arrow works out the neighbouring month from the current selection and
 * the clock, a tile in the sheet supplies its own month or none, and both end in the same
 * callback. Nothing here changes the selection by itself: the owner receives the month through the
 * callback and has to pass it back with setPeriods() before the label shows it. The bar is built
 * anew by rebuild() whenever the selection, the language or the layout direction changes.
 */
#include "features/finance/presentation/widgets/student_finance/student_finance_period_selector.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/transparent_scroll_area.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// Compared with the width of the whole window, not of the selector, and inclusive: 1024 counts as
// wide, 1023 as narrow.
constexpr int kStudentFinancePeriodSheetWideFrom = 1024;

// The month list's own surface: all corners rounded on a wide screen, only
// the top ones on a narrow one.
class StudentFinancePeriodSheetPanel final : public QWidget {
public:
  StudentFinancePeriodSheetPanel(bool wide, QWidget* parent) : QWidget(parent), wide_(wide) {}

protected:
  void paintEvent(QPaintEvent*) override {
    // Read at each paint, so a repaint after a theme change picks up the new card colour.
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    constexpr qreal radius = 24;
    QPainterPath path;
    if (wide_) {
      path.addRoundedRect(r, radius, radius);
    } else {
      // Runs clockwise from the bottom left. Each arcTo gets the full square around its corner
      // circle (side 2 * radius), and the sweep is -90 because Qt counts positive angles
      // counter-clockwise: the first arc goes from 180 (left) to 90 (top), the second from 90 to 0
      // (right). The bottom corners stay square.
      path.moveTo(r.left(), r.bottom());
      path.lineTo(r.left(), r.top() + radius);
      path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
      path.lineTo(r.right() - radius, r.top());
      path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
      path.lineTo(r.right(), r.bottom());
      path.closeSubpath();
    }
    p.fillPath(path, QuorviSurfaces::card(scheme));
  }

private:
  bool wide_;
};

QString studentFinancePeriodText(const FinancePeriod& period, const QString& language) {
  // The period has no day, so the first stands in for it. startOfDay() gives the first moment that
  // exists on that date, even where a clock change skips midnight.
  return AppDateFormatter::monthYear(language, QDate(period.year, period.month, 1).startOfDay());
}

}  // namespace

// An empty `clock` is replaced by the system time, so clock_ can be called without a check.
// `onChanged` may be empty; the arrows then do nothing.
StudentFinancePeriodSelector::StudentFinancePeriodSelector(std::vector<FinancePeriod> availablePeriods,
                                                           std::optional<FinancePeriod> selected,
                                                           StudentFinancePeriodAction onChanged, QWidget* parent,
                                                           std::function<QDateTime()> clock)
    : QWidget(parent),
      periods_(std::move(availablePeriods)),
      selected_(selected),
      onChanged_(std::move(onChanged)),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("student-finance-period-selector"));
  // Must be installed before the first rebuild(), which fetches it through layout() and casts it
  // to QHBoxLayout without a check.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

// Redraws without running onChanged_, so an owner can answer the callback with it and start no
// loop. The periods are not drawn here; they are read when the list is next opened, and a sheet
// that is already open keeps the copy it was built from.
void StudentFinancePeriodSelector::setPeriods(std::vector<FinancePeriod> availablePeriods,
                                              std::optional<FinancePeriod> selected) {
  periods_ = std::move(availablePeriods);
  selected_ = selected;
  rebuild();
}

void StudentFinancePeriodSelector::previous() {
  // selected_ stays as it is: until the owner calls setPeriods(), a second tap asks for the same
  // month again.
  if (onChanged_) onChanged_(shift(selected_, -1, clock_()));
}

void StudentFinancePeriodSelector::next() {
  if (onChanged_) onChanged_(shift(selected_, 1, clock_()));
}

void StudentFinancePeriodSelector::openList() {
  showStudentFinancePeriodFilterSheet(this, periods_, onChanged_, selected_);
}

FinancePeriod StudentFinancePeriodSelector::baseMonth(const std::optional<FinancePeriod>& selected,
                                                      const QDateTime& now) {
  // Gives the arrows a starting point while all months are shown: with a clock in March 2025,
  // previous() asks for February 2025 and next() for April 2025.
  return selected ? *selected : FinancePeriod::fromDate(now);
}

FinancePeriod StudentFinancePeriodSelector::shift(const std::optional<FinancePeriod>& selected, int delta,
                                                  const QDateTime& now) {
  const FinancePeriod base = baseMonth(selected, now);
  // Counting from day 1 keeps addMonths() from having to shorten a date, as the first exists in
  // every month, and QDate carries the year: January 2025 with delta -1 goes from 2025-01-01 to
  // 2024-12-01 and returns {2024, 12}.
  const QDate moved = QDate(base.year, base.month, 1).addMonths(delta);
  return FinancePeriod{moved.year(), moved.month()};
}

void StudentFinancePeriodSelector::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The label and the arrow texts are plain strings picked when the bar is built, so a new
  // language needs a new bar.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) rebuild();
}

void StudentFinancePeriodSelector::rebuild() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  clearLayoutWidgets(row);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The control stands at the end side of its row. Its arrows are never
  // disabled: they reach months without dues and future months too.
  row->addStretch(1);
  auto* bar = new RangeNavigatorBar(
      selected_ ? studentFinancePeriodText(*selected_, l10n.localeName()) : l10n.pick(u"كل الشهور", u"All months"),
      [this] { previous(); }, [this] { next(); }, l10n.pick(u"الشهر السابق", u"Previous month"),
      l10n.pick(u"الشهر التالي", u"Next month"), nullptr, this);
  // Maximum keeps the bar from growing past its size hint; the stretch before it takes the spare
  // width and pushes it to the end of the row.
  bar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  bar->previousButton()->setObjectName(QStringLiteral("student-finance-period-previous"));
  bar->nextButton()->setObjectName(QStringLiteral("student-finance-period-next"));
  // A tap on the month opens the month list.
  StyledText* label = bar->labelText();
  // eventFilter() recognises the label by this name, so the two literals have to stay the same.
  label->setObjectName(QStringLiteral("student-finance-period-filter-trigger"));
  label->setCursor(Qt::PointingHandCursor);
  // Measured with the label's own font plus 24 pixels of room, so that the layout cannot squeeze a
  // long month name below its text width.
  label->setMinimumWidth(QFontMetrics(label->currentFont()).horizontalAdvance(label->text()) + 24);
  // Each rebuild makes a new label, so the filter has to be installed again each time.
  label->installEventFilter(this);
  row->addWidget(bar);
}

bool StudentFinancePeriodSelector::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release of the left button and swallows it; other buttons and events go on to the
  // base class. The type check comes first because it is what makes the cast to QMouseEvent valid.
  if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"student-finance-period-filter-trigger") {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      openList();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

AppDialogOverlay* showStudentFinancePeriodFilterSheet(QWidget* context, const std::vector<FinancePeriod>& periods,
                                                      StudentFinancePeriodAction onSelected,
                                                      const std::optional<FinancePeriod>& selected,
                                                      std::function<void()> done) {
  std::vector<FinancePeriod> months = periods;
  // The swapped operands turn the ascending operator< into newest first. Duplicates are not
  // removed, so a month given twice gets two tiles.
  std::sort(months.begin(), months.end(), [](const FinancePeriod& a, const FinancePeriod& b) { return b < a; });
  // Without a context or a window the narrow form is used: the drag handle is shown and just the
  // top corners are rounded.
  const bool wide = context && context->window() && context->window()->width() >= kStudentFinancePeriodSheetWideFrom;
  const AppLocalizations& l10n = AppLocalizations::of(context);
  // The months, the action and the selection are captured by value, so the sheet does not depend
  // on the selector's members, which setPeriods() may replace while it is open.
  const auto builder = [months, onSelected, selected, wide, &l10n]() -> QWidget* {
    auto* panel = new StudentFinancePeriodSheetPanel(wide, nullptr);
    panel->setObjectName(QStringLiteral("student-finance-period-sheet"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    column->addWidget(new FilterSheetHeader(FilterSheetHeader::Config{.title = l10n.pick(u"اختر الشهر", u"Select month"),
                                                                      .showHandle = !wide,
                                                                      .glyph = QuorviGlyph::schedule},
                                            panel));
    auto* list = new QWidget();
    auto* options = new QVBoxLayout(list);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(6);
    // The action runs before the close and may lead to the panel being destroyed; the guarded
    // pointer then turns null and the close is skipped.
    QPointer<QWidget> sheet(panel);
    const auto choose = [onSelected, sheet](const std::optional<FinancePeriod>& period) {
      // The action first (choosing the shown month reloads it), then close.
      if (onSelected) onSelected(period);
      if (sheet) closeAppFilterSheet(sheet.data(), true);
    };
    // An empty selection stands for all months, so this tile is marked exactly when no month is
    // selected.
    auto* all = new FilterOptionTile(FilterOptionTile::Config{.label = l10n.pick(u"كل الشهور", u"All months"),
                                                              .selected = !selected,
                                                              .onTap = [choose] { choose(std::nullopt); },
                                                              .icon = MaterialIcons::calendarMonthRounded},
                                     list);
    all->setObjectName(QStringLiteral("student-finance-period-all"));
    options->addWidget(all);
    // An empty optional equals no month, so no tile in this loop is marked while all months are
    // shown. The same goes for a selected month that is not in the list, which the arrows can
    // reach.
    for (const FinancePeriod& month : months) {
      auto* tile = new FilterOptionTile(FilterOptionTile::Config{.label = studentFinancePeriodText(month, l10n.localeName()),
                                                                 .selected = selected == month,
                                                                 .onTap = [choose, month] { choose(month); }},
                                        list);
      // The month is not padded: March 2025 gives "student-finance-period-2025-3".
      tile->setObjectName(QStringLiteral("student-finance-period-%1-%2").arg(month.year).arg(month.month));
      options->addWidget(tile);
    }
    // Keeps the tiles together at the top when the list is shorter than the scroll area.
    options->addStretch(1);
    column->addWidget(transparentScrollArea(list, panel), 1);
    return panel;
  };
  return showAppFilterSheet(context, builder, std::move(done));
}

}  // namespace quorvi
