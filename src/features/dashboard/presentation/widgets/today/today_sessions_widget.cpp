/*
 * Builds the section once and then only switches what it shows. The constructor creates the header
 * and four alternative bodies in one column, all hidden, and connects the taps to the
 * dependencies. Each state from the today holder goes through showState, which sets the refresh
 * marks and leaves exactly one body visible. Retry and the cards' refresh go back to that holder,
 * while a picked status goes to the sessions bloc, so neither path edits the list directly. The
 * two private buttons paint themselves and size themselves from their text, which is why
 * retranslate must announce a new geometry.
 */
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"

#include "core/theme/app_theme.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"
#include "features/sessions/presentation/session_card_texts.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

constexpr MaterialIcon kTodaySectionWarningIcon{0xe002, MaterialIconStyle::rounded};
// Lower bound for both the width and the height of "View All", so a short label still leaves a
// full tap area.
constexpr int kTodaySectionMinTap = 48;

QString todaySectionViewAllText(const QWidget* w) { return AppLocalizations::of(w).pick(u"الكل", u"View All"); }
QString todaySectionErrorText(const QWidget* w) {
  return AppLocalizations::of(w).pick(u"حدث خطأ", u"An error occurred");
}

/// "View All" with a chevron after the text, pointing to the end of the line.
class TodaySectionViewAllButton final : public KitPressable {
public:
  explicit TodaySectionViewAllButton(QWidget* parent) : KitPressable(parent) {
    setObjectName(QStringLiteral("today-sessions-view-all"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  // Text width rounded up, plus 20 for the chevron and 8 on each side: a label 60.3 wide gives 61
  // + 20 + 16 = 97. A label 10 wide would give 46 and is raised to 48. The font is the one
  // paintEvent draws with, so measuring and drawing agree.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetricsF fm(labelFont());
    const int w = int(std::ceil(fm.horizontalAdvance(text()))) + kChevron + 2 * kPadding;
    return QSize(w, int(std::ceil(fm.height()))).expandedTo(QSize(kTodaySectionMinTap, kTodaySectionMinTap));
  }
  // The full hint is also the minimum, so a narrow header cannot squeeze the label or the chevron.
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = AppTheme::current();
    const QColor color = theme.scheme.primary;
    // The press or hover tint is drawn first so the label stays on top. At the minimum height of
    // 48 the inset of 6 above and below leaves a shape 36 high, which the radius of 18 rounds into
    // a pill.
    if (const double layer = stateLayerOpacity(); layer > 0) {
      QColor c = color;
      c.setAlphaF(layer);
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(rect()).adjusted(2, 6, -2, -6), 18, 18);
    }
    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    const double textWidth = fm.horizontalAdvance(text());
    const double contentWidth = textWidth + kChevron;
    // Text and chevron are centred as one block. With a width of 97 and text of 60.3 the block is
    // 80.3 wide and starts at 8.35, so the text rectangle begins at 8 and the chevron's at 68.
    const double start = (width() - contentWidth) / 2.0;
    // Logical rectangles from the start edge, mirrored once.
    const QRect textRect(int(std::floor(start)), 0, int(std::ceil(textWidth)), height());
    // Starts from the unrounded text end, so the chevron touches the text without a gap from
    // rounding twice.
    const QRect chevronRect(int(std::floor(start + textWidth)), 0, kChevron, height());
    p.setFont(font);
    p.setPen(color);
    // In a right-to-left layout both rectangles are mirrored inside the button: in the example
    // above the text moves from 8 to 28 and the chevron from 68 to 9, which puts it to the left of
    // the text. Left-to-right layouts get the rectangles back unchanged.
    p.drawText(QStyle::visualRect(layoutDirection(), rect(), textRect), Qt::AlignCenter, text());
    const QRect chevron = QStyle::visualRect(layoutDirection(), rect(), chevronRect);
    MaterialIconPainter::paint(p, QRectF(chevron.center().x() - 9.0, chevron.center().y() - 9.0, 18, 18),
                               MaterialIcons::chevronRight, color, layoutDirection());
  }

private:
  static constexpr int kChevron = 20;
  static constexpr int kPadding = 8;

  [[nodiscard]] QFont labelFont() const {
    QFont f = AppTheme::current().textTheme.labelLarge.font();
    f.setWeight(QFont::DemiBold);
    return f;
  }
};

/// The section's "Retry": a filled button in the secondary container colour.
class TodaySectionRetryButton final : public KitPressable {
public:
  explicit TodaySectionRetryButton(QWidget* parent) : KitPressable(parent) {
    setObjectName(QStringLiteral("today-sessions-retry"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  // The label is drawn centred, so the extra 48 becomes 24 on each side; the height is fixed at 40
  // whatever the font.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetricsF fm(AppTheme::current().textTheme.labelLarge.font());
    return {int(std::ceil(fm.horizontalAdvance(text()))) + 48, 40};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = AppTheme::current();
    p.setPen(Qt::NoPen);
    p.setBrush(theme.scheme.secondaryContainer);
    // A radius of half the height gives round ends at any height. The tint below repeats the same
    // shape so it covers the fill exactly.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    if (const double layer = stateLayerOpacity(); layer > 0) {
      QColor c = theme.scheme.onSecondaryContainer;
      c.setAlphaF(layer);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    p.setFont(theme.textTheme.labelLarge.font());
    p.setPen(theme.scheme.onSecondaryContainer);
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

}  // namespace

// The order matters: showState and retranslate use the header marks, the buttons and all four
// bodies without null checks, so everything is created before the first call to either.
TodaySessionsWidget::TodaySessionsWidget(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  const AppTheme& theme = AppTheme::current();
  const ScreenScaling& scale = ScreenScaling::instance();
  // The callbacks below hold this guarded pointer instead of a bare this. It turns null when the
  // widget is destroyed, so a late call does nothing.
  QPointer<TodaySessionsWidget> self(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(int(scale.h(8)));

  // Header: title, the refresh mark, then "View All" at the end.
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(int(scale.w(8)));
  title_ = new QLabel(header);
  QFont titleFont = theme.textTheme.titleLarge.font();
  titleFont.setWeight(QFont::Bold);
  title_->setFont(titleFont);
  row->addWidget(title_);
  spinner_ = new CircularSpinner(16, 2, header);
  spinner_->setColors(theme.scheme.primary, QColor());
  spinner_->setVisible(false);
  row->addWidget(spinner_);
  warning_ = new MaterialIconMark(kTodaySectionWarningIcon, 20, [](const AppTheme& t) { return t.scheme.error; }, {}, header);
  warning_->setVisible(false);
  row->addWidget(warning_);
  row->addStretch(1);
  auto* viewAll = new TodaySectionViewAllButton(header);
  // Calling an empty std::function throws, so a section made without a push handler ignores the
  // tap.
  viewAll->setOnTap([self] {
    if (self && self->deps_.push) self->deps_.push(QStringLiteral("/sessions/today"), {});
  });
  viewAll_ = viewAll;
  row->addWidget(viewAll_);
  column->addWidget(header);

  // Body: only the shown part takes space.
  skeleton_ = new TodaySessionsSkeleton(TodaySessionsForm::section, this);
  empty_ = new EmptyTodaySessions(TodaySessionsForm::section, this);
  error_ = new QWidget(this);
  auto* errorRow = new QHBoxLayout(error_);
  errorRow->setContentsMargins(0, int(scale.h(16)), 0, int(scale.h(16)));
  auto* retry = new TodaySectionRetryButton(error_);
  // Only starts the reload. What the section shows next arrives through the subscription below, as
  // with any other state.
  retry->setOnTap([self] {
    if (self && self->deps_.today) self->deps_.today->refresh();
  });
  retry_ = retry;
  errorRow->addWidget(retry_, 0, Qt::AlignCenter);

  // Card width and gaps follow the screen scale, while the wrapping threshold is a plain width.
  // The list does not scroll by itself and has no margins, as it lies inside the dashboard's own
  // column.
  ResponsiveSessionList::Geometry geometry;
  geometry.wrapFromWidth = kWrapFromWidth;
  geometry.cardWidth = int(scale.w(380));
  geometry.gridGap = int(scale.w(20));
  geometry.listGap = int(scale.h(16));
  geometry.margins = {};
  geometry.scrolls = false;
  const SessionCardEnvironment env =
      ResponsiveSessionList::sharedHolderEnvironment(deps_.card, deps_.students, deps_.groups, deps_.push, this, [self] {
        if (self && self->deps_.today) self->deps_.today->refresh();
      });
  list_ = new ResponsiveSessionList(
      geometry, env,
      [self](const Session& session, const QString& status) {
        if (self) self->changeStatus(session, status);
      },
      deps_.clock, this);
  // All four bodies share the column and start hidden. A box layout gives hidden widgets no space,
  // so the section is only as tall as its header and the shown body.
  for (QWidget* part : {static_cast<QWidget*>(skeleton_), static_cast<QWidget*>(empty_), error_,
                        static_cast<QWidget*>(list_)}) {
    part->setVisible(false);
    column->addWidget(part);
  }

  retranslate();

  if (deps_.today) {
    // The subscription delivers later states; the current one is shown by hand so the section has
    // a body as soon as it is built.
    todaySub_ = deps_.today->listen([self](const TodaySessionsState& s) {
      if (self) self->showState(s);
    });
    showState(deps_.today->state());
  } else {
    // Without a holder a default state still goes through showState, so one body is chosen here
    // too.
    showState(TodaySessionsState{});
  }
  list_->followLookups(deps_.students, deps_.groups);
}

// Cancelled before the members and child widgets go. The guarded pointer is still set while this
// destructor runs, so it would not stop a state from reaching a half-destroyed section.
TodaySessionsWidget::~TodaySessionsWidget() {
  todaySub_.cancel();
}

// Asks isHidden, not isVisible: a body counts as shown even while the section or its window is not
// on screen yet. Null means that all four are hidden, which is so only until the first showState.
QWidget* TodaySessionsWidget::currentBody() const {
  for (QWidget* part : {static_cast<QWidget*>(skeleton_), static_cast<QWidget*>(empty_), error_,
                        static_cast<QWidget*>(list_)}) {
    if (!part->isHidden()) return part;
  }
  return nullptr;
}

// An error wins over everything and shows the retry button, even if sessions are present. Without
// an error, missing sessions show the skeleton, an empty list the empty message, and lessons the
// cards. A failed refresh is kept apart in refreshError: three lessons with refreshError set keep
// their cards and add the warning, which stays hidden while a new refresh runs.
void TodaySessionsWidget::showState(const TodaySessionsState& state) {
  spinner_->setVisible(state.isRefreshing);
  warning_->setVisible(!state.isRefreshing && state.refreshError.has_value());
  QWidget* shown = nullptr;
  if (!state.sessions && !state.error) {
    shown = skeleton_;
  } else if (!state.error) {
    if (!state.sessions || state.sessions->empty()) {
      shown = empty_;
    } else {
      // The list gets its lessons before it is made visible, so it does not appear with the
      // previous ones.
      list_->setSessions(*state.sessions);
      shown = list_;
    }
  } else {
    shown = error_;
  }
  // The others are hidden before the chosen body is shown, so two bodies never take space in the
  // column together. A body that is already showing is left alone and does not flicker.
  for (QWidget* part : {static_cast<QWidget*>(skeleton_), static_cast<QWidget*>(empty_), error_,
                        static_cast<QWidget*>(list_)}) {
    if (part != shown) part->setVisible(false);
  }
  shown->setVisible(true);
}

// The bloc is asked for at the moment of the pick, so building the section does not create it.
// With no provider, or a null bloc, the pick is dropped. Nothing is changed on the card here.
void TodaySessionsWidget::changeStatus(const Session& session, const QString& status) {
  SessionsBloc* bloc = deps_.sessionsBloc ? deps_.sessionsBloc() : nullptr;
  if (!bloc) return;
  list_->sendStatus(*bloc, this, session, status, deps_.push);
}

void TodaySessionsWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

// Runs once from the constructor and again on each language or locale change, so every text of the
// header and the retry button belongs here. Accessible names are set along with the visible texts
// to keep the two in the same language.
void TodaySessionsWidget::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.text(session_card_texts::todayTitle));
  viewAll_->setText(todaySectionViewAllText(this));
  viewAll_->setAccessibleName(viewAll_->text());
  // The size hint depends on the text, and the layout keeps the old width until it is told to ask
  // again.
  viewAll_->updateGeometry();
  warning_->setToolTip(todaySectionErrorText(this));
  warning_->setAccessibleName(todaySectionErrorText(this));
  retry_->setText(l10n.text(session_card_texts::retry));
  retry_->setAccessibleName(retry_->text());
  retry_->updateGeometry();
}

}  // namespace quorvi
