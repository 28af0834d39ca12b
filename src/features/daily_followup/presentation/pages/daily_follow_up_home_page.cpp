/*
 * Shows the follow-up home: a filter row, a date navigator and a stack with spinner, error, empty
 * notice or the summary card and lesson list. Control runs in a circle: taps call the cubit, the
 * cubit sends a state, and showState turns it into widgets, so the controls do not mark
 * themselves. The view makes the cubit, builds the body on it and starts the load after that, so
 * the body is already listening. The page puts an app bar above the view.
 */
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"

#include "core/bloc/closing_holder.h"
#include "core/di/service_locator.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_locations.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_empty_or_error_state.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_card.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// Green marks completed lessons in the legend and colours the icon and bar once all are done;
// amber marks the pending ones.
constexpr QRgb kHomeGreen = 0xFF1C9A66;
constexpr QRgb kHomeAmber = 0xFFE08E0B;
constexpr MaterialIcon kHomeRefreshIcon{0xe5d5};
constexpr MaterialIcon kHomeCheckCircleIcon{0xe86c};
constexpr MaterialIcon kHomeClipboardIcon{0xe85d};
constexpr int kHomeMaxWidth = 760;

// Turns a count into text with the digits of the widget's current language, so the numbers match
// the words around them.
QString homeDigits(const QWidget* w, qint64 n) {
  return ArabicNumerals::localize(QString::number(n), AppLocalizations::of(w).localeName());
}


}  // namespace

// ---- Summary card ----------------------------------------------------------------

DailyFollowUpHomeSummaryCard::DailyFollowUpHomeSummaryCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DailyFollowUpHomeSummaryCard"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Both counts come from the same list in one pass, so complete_ stays between 0 and total_ and the
// pending figure cannot go negative. The card keeps only the counts, not the lessons.
void DailyFollowUpHomeSummaryCard::setSessions(const std::vector<DailyFollowUpSessionSummary>& sessions) {
  total_ = int(sessions.size());
  complete_ = 0;
  for (const DailyFollowUpSessionSummary& s : sessions) complete_ += DailyFollowUpSessionCard::isComplete(s) ? 1 : 0;
  update();
}

// Built anew at each call, so a language change needs no stored text updated. With 3 of 5 lessons
// done, English reads "3 of 5 sessions complete".
QString DailyFollowUpHomeSummaryCard::lineText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  return l10n.isEnglish()
             ? homeDigits(this, complete_) + QStringLiteral(" of ") + homeDigits(this, total_) +
                   QStringLiteral(" sessions complete")
             : homeDigits(this, complete_) + QStringLiteral(" من ") + homeDigits(this, total_) +
                   QStringLiteral(" حصة مكتملة");
}

// The sum follows the painted rows from top to bottom: padding, icon row, gap, bar, gap, legend,
// padding, 110 in all. The vertical policy is Fixed, so this is the card's height, and a row
// changed in paintEvent must be changed here too.
QSize DailyFollowUpHomeSummaryCard::sizeHint() const { return {360, 14 + 32 + 10 + 8 + 10 + 22 + 14}; }

void DailyFollowUpHomeSummaryCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const Qt::LayoutDirection direction = layoutDirection();
  const bool rtl = direction == Qt::RightToLeft;
  // The icon disc, the icon and the filled part of the bar share this colour, so they turn green
  // together.
  const QColor tone = allDone() ? QColor::fromRgba(kHomeGreen) : s.primary;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setLayoutDirection(direction);
  p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.7), 1));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  const QRect inner = rect().adjusted(16, 14, -16, -14);
  // Rectangles are laid out for left to right and flipped inside the whole card, which keeps the
  // 16 pixel side padding equal in both directions.
  const auto mirror = [&](const QRect& r) { return QStyle::visualRect(direction, rect(), r); };
  const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;

  const QRect icon = mirror(QRect(inner.left(), inner.top(), 32, 32));
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(tone, 0.12));
  p.drawEllipse(QRectF(icon));
  MaterialIconPainter::paint(p, QRectF(icon).adjusted(6, 6, -6, -6),
                             allDone() ? kHomeCheckCircleIcon : kHomeClipboardIcon, tone, direction);
  p.setFont(themetext::roleFont(&AppTextTheme::titleSmall, 15.5, 700));
  p.setPen(s.onSurface);
  p.drawText(mirror(QRect(inner.left() + 44, inner.top(), inner.width() - 44, 32)), int(start) | Qt::TextSingleLine,
             lineText());

  // The track spans the full inner width, so it needs no mirroring; only the filled part depends
  // on direction. Its offset of 42 is the 32 pixel icon row plus a gap of 10.
  const QRectF bar(inner.left(), inner.top() + 42, inner.width(), 8);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.onSurface, 0.08));
  p.drawRoundedRect(bar, 4, 4);
  // Guards the division against an empty list and leaves the bare track when nothing is complete.
  if (total_ > 0 && complete_ > 0) {
    // With 3 of 5 complete on a 400 pixel track the fill is 240 wide. In right to left it starts
    // 240 before the right end, so it grows from the side where reading begins.
    const qreal width = bar.width() * qreal(complete_) / qreal(total_);
    p.setBrush(tone);
    p.drawRoundedRect(rtl ? QRectF(bar.right() - width, bar.top(), width, bar.height())
                          : QRectF(bar.left(), bar.top(), width, bar.height()),
                      4, 4);
  }

  // The legend: completed, then pending.
  const QFont label = themetext::roleFont(&AppTextTheme::bodySmall, 12.5, 500);
  const QFont count = themetext::roleFont(&AppTextTheme::bodySmall, 12.5, 800);
  // Counts from the leading edge in unmirrored coordinates; mirror is applied only when a piece is
  // drawn.
  int x = 0;
  // In the 110 pixel card the bar ends at 64, so the legend row takes 74 to 96 and leaves the
  // bottom padding of 14.
  const int y = int(bar.bottom()) + 10;
  // Draws a dot, a label and a figure, and moves x past them, so the order of the calls is the
  // order on screen. Each width is measured, because label and digits differ between languages.
  const auto legend = [&](QRgb color, const QString& text, int n) {
    // Seven pixels down centres the 8 pixel dot in the 22 pixel row.
    const QRect dot = mirror(QRect(inner.left() + x, y + 7, 8, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(color));
    p.drawEllipse(QRectF(dot));
    x += 14;
    // Two pixels of slack over the measured advance keep the single line from being cut at its
    // box; the figure below gets the same.
    const int tw = QFontMetrics(label).horizontalAdvance(text) + 2;
    p.setFont(label);
    p.setPen(s.onSurfaceVariant);
    p.drawText(mirror(QRect(inner.left() + x, y, tw, 22)), int(start) | Qt::TextSingleLine, text);
    x += tw + 6;
    const QString figure = homeDigits(this, n);
    const int cw = QFontMetrics(count).horizontalAdvance(figure) + 2;
    p.setFont(count);
    p.setPen(s.onSurface);
    p.drawText(mirror(QRect(inner.left() + x, y, cw, 22)), int(start) | Qt::TextSingleLine, figure);
    x += cw + 22;
  };
  legend(kHomeGreen, l10n.pick(u"مكتملة", u"Completed"), complete_);
  // Pending is whatever is not complete, so the two figures add up to the total in the headline.
  legend(kHomeAmber, l10n.pick(u"لسه", u"Pending"), total_ - complete_);
}

// ---- Body ------------------------------------------------------------------------

DailyFollowUpHomeBody::DailyFollowUpHomeBody(std::shared_ptr<DailyFollowUpHomeCubit> cubit,
                                             std::function<void(const QString&)> push, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), push_(std::move(push)) {
  // Widgets are created in dependency order here and most of their texts are filled in by
  // retranslate near the end, which therefore needs every control it touches to exist already.
  setObjectName(QStringLiteral("DailyFollowUpHomeBody"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(16, 8, 16, 12);
  auto* inner = new QWidget(this);
  inner->setMaximumWidth(kHomeMaxWidth);
  // The large stretch gives the inner column nearly all the width until its maximum stops it, then
  // the side stretches share the rest. In a 1032 pixel body, 1000 remain inside the margins: 760
  // for the column and 120 on each side.
  outer->addStretch(1);
  outer->addWidget(inner, 1000);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // The callbacks hold the cubit weakly, so none of them prolongs its life; if it has gone, the
  // tap does nothing.
  std::weak_ptr<DailyFollowUpHomeCubit> weak = cubit_;
  auto* filters = new QHBoxLayout;
  filters->setSpacing(8);
  // The dropdown reports an id alone, so the name is looked up in the current state's options. No
  // id means all groups and passes no name; an id missing from the options is passed on with the
  // name unset.
  dropdown_ = new GroupFilterDropdown(
      {.onChanged =
           [this, weak](std::optional<QString> id) {
             auto c = weak.lock();
             if (!c) return;
             std::optional<QString> name;
             if (id) {
               for (const auto& [optionId, optionName] : c->state().groupOptions)
                 if (optionId == *id) name = optionName;
             }
             c->setGroupFilter(id, name);
           },
       .allLabel = AppLocalizations::of(parent ? parent : this).pick(u"الكل", u"All")},
      inner);
  dropdown_->setObjectName(QStringLiteral("DailyFollowUpGroupFilter"));
  filters->addWidget(dropdown_, 1);
  // A tap on the mode already active is ignored. The chip is not marked here: showState does that
  // when the cubit reports the new mode.
  recent_ = new FilterChoiceChip({.onTap = [weak] {
                                    auto c = weak.lock();
                                    if (c && c->state().browseMode != DailyFollowUpHomeBrowseMode::recent)
                                      c->returnToRecent();
                                  }},
                                 inner);
  recent_->setObjectName(QStringLiteral("DailyFollowUpModeRecent"));
  // Mirrors the Recent chip: browseOlder is called only when the date mode is not yet active.
  byDate_ = new FilterChoiceChip({.onTap = [weak] {
                                    auto c = weak.lock();
                                    if (c && c->state().browseMode != DailyFollowUpHomeBrowseMode::byDate)
                                      c->browseOlder();
                                  }},
                                 inner);
  byDate_->setObjectName(QStringLiteral("DailyFollowUpModeByDate"));
  filters->addWidget(recent_);
  filters->addWidget(byDate_);
  refresh_ = new AppIconButton(kHomeRefreshIcon, 22, AppLocalizations::current().pick(u"تحديث", u"Refresh"),
                               [weak] {
                                 if (auto c = weak.lock()) c->refresh();
                               },
                               inner);
  refresh_->setObjectName(QStringLiteral("DailyFollowUpRefresh"));
  filters->addWidget(refresh_);
  column->addLayout(filters);

  // Made ahead of the navigator because it is handed to it as a constructor argument.
  calendar_ = new AppIconButton(MaterialIcons::calendarTodayRounded, 22, QString(), [this] { pickDate(); }, inner);
  calendar_->setObjectName(QStringLiteral("DailyFollowUpPickDate"));
  // The arrows move by one day through the cubit. The bar's label is filled by showState, its
  // tooltips by retranslate.
  navigator_ = new RangeNavigatorBar(
      QString(),
      [weak] {
        if (auto c = weak.lock()) c->shiftDate(-1);
      },
      [weak] {
        if (auto c = weak.lock()) c->shiftDate(1);
      },
      QString(), QString(), calendar_, inner);
  navigator_->setObjectName(QStringLiteral("DailyFollowUpDateNavigator"));
  column->addWidget(navigator_);

  pages_ = new QStackedWidget(inner);
  loading_ = dailyFollowUpSpinnerPane(pages_);
  pages_->addWidget(loading_);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  failure_ = new AppEmptyState(EmptyIllustrationType::error,
                               l10n.pick(u"تعذر تحميل بيانات المتابعة.", u"Could not load follow-up data."),
                               AppEmptyState::Options{.actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry"),
                                                      .onAction =
                                                          [weak] {
                                                            if (auto c = weak.lock()) c->refresh();
                                                          }},
                               pages_);
  failure_->setObjectName(QStringLiteral("DailyFollowUpHomeFailure"));
  pages_->addWidget(failure_);
  empty_ = new AppEmptyState(EmptyIllustrationType::schedule,
                             l10n.pick(u"لا توجد حصص في هذه الفترة", u"No sessions in this period"), pages_);
  empty_->setObjectName(QStringLiteral("DailyFollowUpHomeEmpty"));
  pages_->addWidget(empty_);
  content_ = new QWidget(pages_);
  auto* c = new QVBoxLayout(content_);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(12);
  summary_ = new DailyFollowUpHomeSummaryCard(content_);
  c->addWidget(summary_);
  // A tapped lesson becomes a location string for push_, which may be empty; then the tap has no
  // effect.
  list_ = new DailyFollowUpHomeList(
      [this](const DailyFollowUpSessionSummary& session) {
        // The home does not reload when the lesson's page closes.
        if (push_) push_(dailyFollowUpSessionLocation(session.sessionId));
      },
      content_);
  c->addWidget(list_, 1);
  pages_->addWidget(content_);
  column->addWidget(pages_, 1);

  // Pull to refresh, on a desktop.
  auto* f5 = new QShortcut(QKeySequence::Refresh, this);
  // The shortcut works while keyboard focus is in the body or one of its children, so it does not
  // act for other parts of the window.
  f5->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f5, &QShortcut::activated, this, [weak] {
    if (auto c = weak.lock()) c->refresh();
  });

  // Texts go in first, then the subscription, then the present state is drawn by hand, so the body
  // is correct even before the cubit sends its next state.
  retranslate();
  cubit_->listen(this, [this](const DailyFollowUpHomeState& state) { showState(state); });
  showState(cubit_->state());
}

DailyFollowUpHomeBody::~DailyFollowUpHomeBody() = default;

// Judged by the page on top of the stack. The content page is the remaining case and is reported
// as "list".
QString DailyFollowUpHomeBody::shownPart() const {
  QWidget* current = pages_->currentWidget();
  if (current == loading_) return QStringLiteral("loading");
  if (current == failure_) return QStringLiteral("failure");
  if (current == empty_) return QStringLiteral("empty");
  return QStringLiteral("list");
}

QDate DailyFollowUpHomeBody::firstPickableDate() { return QDate(2020, 1, 1); }
// Counts 365 days, not a calendar year: from 10 March 2025 it gives 10 March 2026, but a span that
// crosses 29 February ends one day earlier in the calendar.
QDate DailyFollowUpHomeBody::lastPickableDate(const QDateTime& now) { return now.addDays(365).date(); }

// Opens a single calendar dialog and returns at once; the chosen date arrives later through the
// clicked connection. While picker_ is set, another call does nothing.
void DailyFollowUpHomeBody::pickDate() {
  if (picker_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  picker_ = new QDialog(this);
  picker_->setObjectName(QStringLiteral("DailyFollowUpDatePicker"));
  picker_->setWindowTitle(l10n.pick(u"اختيار تاريخ", u"Pick a date"));
  // The dialog deletes itself when it closes, by a pick or by dismissal. The destroyed connection
  // below then resets picker_, without which it could not be opened again.
  picker_->setAttribute(Qt::WA_DeleteOnClose);
  picker_->setLayoutDirection(l10n.layoutDirection());
  auto* column = new QVBoxLayout(picker_);
  auto* calendar = new QCalendarWidget(picker_);
  calendar->setLocale(QLocale(l10n.localeName()));
  const QDate first = firstPickableDate();
  // The cubit's clock is used rather than the system's, as it is for the relative dates in
  // showState.
  const QDate last = lastPickableDate(cubit_->now());
  calendar->setDateRange(first, last);
  // The arrows can take the date past the range; the picker opens on its nearest end.
  calendar->setSelectedDate(std::clamp(cubit_->state().selectedDate.date(), first, last));
  column->addWidget(calendar);
  std::weak_ptr<DailyFollowUpHomeCubit> weak = cubit_;
  // The dialog can be deleted on its own, so the handler reaches it through a pointer that turns
  // null by itself.
  QPointer<QDialog> dialog = picker_;
  // Listens for clicked, not for a changed selection, so setting the initial date or moving with
  // the arrow keys does not close the picker.
  connect(calendar, &QCalendarWidget::clicked, picker_, [weak, dialog](const QDate& date) {
    if (dialog) dialog->accept();
    auto c = weak.lock();
    if (!c || !date.isValid()) return;
    // The calendar yields a day without a time, so the time of the current selection is carried
    // over: 3 May 15:30 with a click on 7 May becomes 7 May 15:30.
    c->selectDate(QDateTime(date, c->state().selectedDate.time()));
  });
  connect(picker_, &QObject::destroyed, this, [this] { picker_ = nullptr; });
  // open() is modal to the window but does not block, unlike exec(), so no nested event loop runs
  // here.
  picker_->open();
}

// Null while no picker is open, so callers must check the result.
QCalendarWidget* DailyFollowUpHomeBody::datePicker() const {
  return picker_ ? picker_->findChild<QCalendarWidget*>() : nullptr;
}

// The single place where a state reaches the widgets. Filters, mode chips and navigator are
// updated before the status is looked at, because they stay visible above the spinner and the
// error as well.
void DailyFollowUpHomeBody::showState(const DailyFollowUpHomeState& state) {
  // Rebuilt only on a change: every state passes here, a load sends three.
  if (state.groupOptions != shownOptions_) {
    shownOptions_ = state.groupOptions;
    QList<GroupFilterOption> options;
    for (const auto& [id, name] : state.groupOptions) options.push_back({id, name});
    dropdown_->setGroups(options);
  }
  // While shownFilter_ is empty the id is handed over whatever it is; after that the dropdown is
  // touched only when the id differs.
  if (!shownFilter_ || *shownFilter_ != state.groupFilterId) {
    shownFilter_ = state.groupFilterId;
    dropdown_->setSelectedGroupId(state.groupFilterId);
  }
  const bool recent = state.browseMode == DailyFollowUpHomeBrowseMode::recent;
  recent_->setSelected(recent);
  byDate_->setSelected(!recent);
  // The date matters only in the date mode, so the navigator is hidden in the recent one. Its
  // label is still kept current below.
  navigator_->setVisible(!recent);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  navigator_->setLabel(AppDateFormatter::relativeDate(l10n.localeName(), state.selectedDate, cubit_->now().date()));
  // Loading and failure return early, so the summary and list keep their earlier data, hidden
  // behind the other page, until a ready state brings new lessons.
  switch (state.status) {
    case DailyFollowUpHomeStatus::loading: pages_->setCurrentWidget(loading_); return;
    case DailyFollowUpHomeStatus::failure: pages_->setCurrentWidget(failure_); return;
    case DailyFollowUpHomeStatus::ready: break;
  }
  // Reached only in the ready state, so the empty notice means a successful read without lessons,
  // not a failed one.
  if (state.sessions.empty()) {
    pages_->setCurrentWidget(empty_);
    return;
  }
  summary_->setSessions(state.sessions);
  list_->homeModel()->setLanguage(l10n.localeName());
  // The list is also told the mode and today's date, taken from the same clock as the navigator's
  // label.
  list_->homeModel()->setSessions(state.sessions, recent, cubit_->now().date());
  pages_->setCurrentWidget(content_);
}

// Sets texts that do not depend on the cubit's state. The navigator's label does depend on it, so
// a language change needs showState as well.
void DailyFollowUpHomeBody::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  dropdown_->setAllLabel(l10n.pick(u"الكل", u"All"));
  recent_->setLabel(l10n.pick(u"الأخيرة", u"Recent"));
  byDate_->setLabel(l10n.pick(u"بالتاريخ", u"By date"));
  refresh_->setToolTip(l10n.pick(u"تحديث", u"Refresh"));
  calendar_->setToolTip(l10n.pick(u"اختيار تاريخ", u"Pick a date"));
  navigator_->previousButton()->setToolTip(l10n.pick(u"اليوم السابق", u"Previous day"));
  navigator_->nextButton()->setToolTip(l10n.pick(u"اليوم التالي", u"Next day"));
  list_->homeModel()->setLanguage(l10n.localeName());
}

void DailyFollowUpHomeBody::changeEvent(QEvent* event) {
  // The order follows the constructor's: fixed texts first, then the current state again, which
  // recomputes the relative date in the new language without a new load.
  if (event->type() == QEvent::LanguageChange) {
    retranslate();
    showState(cubit_->state());
  }
  // Passed on for every event, since the base class has its own handling of style, font and other
  // changes.
  QWidget::changeEvent(event);
}

// ---- View and page ---------------------------------------------------------------

DailyFollowUpHomeView::Dependencies DailyFollowUpHomeView::Dependencies::fromContainer(
    std::function<void(const QString&)> push) {
  Dependencies deps;
  // Nothing is created here: the container is asked when the view calls makeCubit, so each view
  // gets its cubit at that moment.
  deps.makeCubit = [] { return sl().create<DailyFollowUpHomeCubit>(); };
  deps.push = std::move(push);
  return deps;
}

DailyFollowUpHomeView::DailyFollowUpHomeView(std::optional<QString> groupId, std::optional<QString> groupName,
                                             Dependencies dependencies, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("DailyFollowUpHomeView"));
  // The view shares this holder with the body, and makeCubit must be set, because calling an empty
  // std::function throws.
  cubit_ = closingHolder(dependencies.makeCubit());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  body_ = new DailyFollowUpHomeBody(cubit_, std::move(dependencies.push), this);
  column->addWidget(body_);
  // Started after the body exists, so the states sent by the load reach its listener, beginning
  // with the first one.
  cubit_->load(groupId, groupName);
}

// Owns no state of its own: the filter, the dependencies and the back action are passed straight
// on to the view and the app bar.
DailyFollowUpHomePage::DailyFollowUpHomePage(std::optional<QString> groupId, std::optional<QString> groupName,
                                             DailyFollowUpHomeView::Dependencies dependencies,
                                             std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("DailyFollowUpHomePage"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const DailyFollowUpAppBar bar = addDailyFollowUpAppBar(this, column, std::move(onBack));
  bar.title->setText(l10n.pick(u"متابعة يومية", u"Daily follow-up"));
  bar.title->setObjectName(QStringLiteral("DailyFollowUpHomeTitle"));
  view_ = new DailyFollowUpHomeView(std::move(groupId), std::move(groupName), std::move(dependencies), this);
  // The stretch gives the view all the height the app bar leaves free.
  column->addWidget(view_, 1);
}

}  // namespace quorvi
