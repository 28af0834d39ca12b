/*
 * Shows a title and a grid of shortcut cards and sends each card's click to its route. A fixed
 * list of specs is turned into cards at construction, and again when the language or the dark mode
 * changes. The column count and card width come from one calculation on the section's width, which
 * both the placing and the height measurement use. Positions are set by hand, so a change to the
 * spacing in relayout needs the same change in heightForWidth.
 */
#include "features/dashboard/presentation/widgets/quick_actions/quick_actions_widget.h"

#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_actions_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace quorvi {

namespace {

constexpr int kQuickActionsTitleGap = 16;

struct QuickActionSpec {
  const HugeIcon* icon;
  TextId label;
  std::optional<QuorviGlyph> glyph;
  int entryDelayMs;
  QString location;
  // True replaces the current location through `go`; false opens the route on top through `push`.
  bool replace;
};

// The index is the card's place in quickActionSpecs, so inserting or moving a spec shifts the
// accents of those after it. Indexes from 4 on share one blue, taken in its light form in both
// themes.
QColor quickActionAccent(int index, const AppColorScheme& s) {
  switch (index) {
    case 0: return s.primary;
    case 1: return s.secondary;
    case 2: return s.tertiary.isValid() ? s.tertiary : s.secondary;
    case 3: return QuorviIcon::toneColor(QuorviTone::purple, s.brightness);
    default: return QuorviIcon::toneColor(QuorviTone::blue, AppBrightness::light);
  }
}

// The delays grow by 40 ms per card, so the cards appear one after another; the last starts at 240
// ms and, with 360 ms of animation, is in place at about 600 ms.
std::vector<QuickActionSpec> quickActionSpecs() {
  namespace H = HugeIcons;
  namespace T = quick_actions_texts;
  return {
      {&H::qrCode, T::quickAttendance, std::nullopt, 80, QStringLiteral("/quick-attendance"), false},
      {&H::userAdd01, T::addStudent, std::nullopt, 120, QStringLiteral("/students/add"), true},
      {&H::calendarAdd01, T::newSession, std::nullopt, 160, QStringLiteral("/sessions/add"), false},
      {&H::analytics01, T::reports, std::nullopt, 200, QStringLiteral("/reports"), false},
      {&H::userGroup, T::parentReports, QuorviGlyph::parents, 240, QStringLiteral("/reports/parent"), false},
  };
}

}  // namespace

QuickActionsWidget::QuickActionsWidget(Navigation navigation, QWidget* parent)
    : QWidget(parent), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("quick-actions"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  title_ = new StyledText(AppLocalizations::of(this).text(quick_actions_texts::title),
                          themetext::font(&AppTextTheme::titleMedium, 20),
                          themetext::color(&AppColorScheme::onSurface), this);
  gridHost_ = new QWidget(this);
  // Must come last: it parents the cards to `gridHost_` and lays out `title_`.
  buildCards(true);
}

QuickActionsWidget::~QuickActionsWidget() = default;

QuickActionsWidget::Grid QuickActionsWidget::gridFor(qreal sectionWidth, int cardCount) {
  const qreal inner = sectionWidth - 2 * kSidePadding;
  // At least 2, so that the clamp below never gets an upper bound under its lower one.
  const int upper = std::max(2, cardCount);
  const int columns = std::clamp(static_cast<int>(std::floor(inner / kMinCardSpan)), 2, upper);
  // The cards and the gaps between them fill the inner width exactly: four columns share what is
  // left after three gaps.
  return {columns, (inner - (columns - 1) * kGap) / columns};
}

void QuickActionsWidget::buildCards(bool withEntry) {
  // Deletion waits for the event loop, so a card still handling an event is not destroyed under
  // its own code. Clearing the list takes the old cards out of the layout at once.
  for (QuickActionCard* card : cards_) card->deleteLater();
  cards_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // `cards_` is empty at this point, so the count comes from gridFor's default argument.
  const Grid grid = gridFor(width() > 0 ? width() : sizeHint().width());
  builtLanguage_ = l10n.localeName();
  builtDark_ = scheme.isDark();
  int index = 0;
  for (const QuickActionSpec& spec : quickActionSpecs()) {
    QuickActionCard::Config config;
    config.icon = spec.icon;
    config.label = l10n.text(spec.label);
    // The spec lives only as long as this loop, so the handler takes copies of its location and
    // flag.
    config.action = [this, location = spec.location, replace = spec.replace] { navigate(location, replace); };
    config.entryDelayMs = withEntry ? spec.entryDelayMs : 0;
    config.accentColor = quickActionAccent(index++, scheme);
    config.glyph = spec.glyph;
    config.desktopStyle = true;
    config.width = grid.cardWidth;
    auto* card = new QuickActionCard(std::move(config), gridHost_);
    // A child added to a parent that is already visible stays hidden until it is shown, which
    // matters on a rebuild.
    card->show();
    cards_.push_back(card);
  }
  relayout(width());
}

// The callbacks given at construction come first. The app's router is used only when the needed
// one is empty, and without a router the click does nothing.
void QuickActionsWidget::navigate(const QString& location, bool replace) const {
  const auto& fn = replace ? navigation_.go : navigation_.push;
  if (fn) {
    fn(location);
    return;
  }
  if (AppRouter* router = appRouter()) {
    if (replace) {
      router->go(location);
    } else {
      router->push(location);
    }
  }
}

int QuickActionsWidget::heightForWidth(int width) const {
  const Grid grid = gridFor(width, static_cast<int>(cards_.size()));
  const int cardWidget = qCeil(grid.cardWidth + 2 * QuickActionCard::kShadowRoom);
  int height = title_->heightForWidth(std::max(1, width - 2 * kSidePadding));
  // A negative answer means the title has no height that depends on width, so its plain hint is
  // used.
  if (height < 0) height = title_->sizeHint().height();
  // The cards carry 8 px of shadow margin at the top. Taking it off the 16 px gap leaves the
  // visible distance at 16.
  height += kQuickActionsTitleGap - static_cast<int>(QuickActionCard::kShadowRoom);
  // Five cards in four columns give row 0 with cards 0 to 3 and row 1 with card 4; the loop ends
  // because row 2 would start at 8.
  for (std::size_t row = 0; row * grid.columns < cards_.size(); ++row) {
    int rowHeight = 0;
    for (std::size_t i = row * grid.columns; i < std::min(cards_.size(), (row + 1) * grid.columns); ++i) {
      rowHeight = std::max(rowHeight, cards_[i]->heightForWidth(cardWidget));
    }
    // The shadow margins of neighbouring rows are subtracted, so the visible cards stand kGap
    // apart.
    if (row > 0) height += kGap - 2 * static_cast<int>(QuickActionCard::kShadowRoom);
    height += rowHeight;
  }
  return height;
}

QSize QuickActionsWidget::sizeHint() const {
  const int width = 1000;
  return {width, heightForWidth(width)};
}

void QuickActionsWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout(event->size().width());
}

void QuickActionsWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type type = event->type();
  if (type == QEvent::LanguageChange || type == QEvent::LocaleChange || type == QEvent::PaletteChange) {
    // Labels and accents follow the language and theme: rebuilt, without
    // the entry animation, only when one of them really changed.
    const QString language = AppLocalizations::of(this).localeName();
    const bool dark = AppTheme::current().scheme.isDark();
    if (language != builtLanguage_ || dark != builtDark_) {
      title_->setText(AppLocalizations::of(this).text(quick_actions_texts::title));
      buildCards(false);
    }
  } else if (type == QEvent::LayoutDirectionChange) {
    // A change of direction only mirrors positions, so the cards are kept.
    relayout(width());
  }
}

void QuickActionsWidget::relayout(int width) {
  if (width <= 0) return;
  grid_ = gridFor(width, static_cast<int>(cards_.size()));
  const int room = static_cast<int>(QuickActionCard::kShadowRoom);
  const int titleHeight = std::max(title_->heightForWidth(width - 2 * kSidePadding), title_->sizeHint().height());
  title_->setGeometry(QStyle::visualRect(layoutDirection(), rect(),
                                         QRect(kSidePadding, 0, width - 2 * kSidePadding, titleHeight)));
  const int gridTop = titleHeight + kQuickActionsTitleGap - room;
  // Set before the cards are placed, because their mirroring reads the host's rectangle.
  gridHost_->setGeometry(0, gridTop, width, std::max(0, heightForWidth(width) - gridTop));
  const int cardWidget = qCeil(grid_.cardWidth + 2 * room);
  int y = 0;
  for (std::size_t row = 0; row * grid_.columns < cards_.size(); ++row) {
    int rowHeight = 0;
    const std::size_t end = std::min(cards_.size(), (row + 1) * grid_.columns);
    for (std::size_t i = row * grid_.columns; i < end; ++i) {
      rowHeight = std::max(rowHeight, cards_[i]->heightForWidth(cardWidget));
    }
    // A second pass, since the row's height is known only after all its cards are measured; each
    // card then gets the height of the tallest.
    for (std::size_t i = row * grid_.columns; i < end; ++i) {
      const int column = static_cast<int>(i - row * grid_.columns);
      // Shifted out by the shadow margin, so the visible edge of the first card, not its widget,
      // lines up with the title.
      const qreal x = kSidePadding + column * (grid_.cardWidth + kGap) - room;
      const QRect logical(qRound(x), y, cardWidget, rowHeight);
      cards_[i]->setGeometry(QStyle::visualRect(layoutDirection(), gridHost_->rect(), logical));
    }
    y += rowHeight + kGap - 2 * room;
  }
  // Keeps a parent layout from squeezing the section below the height of its rows.
  setMinimumHeight(heightForWidth(width));
}

}  // namespace quorvi
