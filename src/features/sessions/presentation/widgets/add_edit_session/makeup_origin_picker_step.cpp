/*
 * Builds the page on which a postponed lesson is chosen for a make-up, and the small box that
 * recalls the choice. The page's constructor shows exactly one of three bodies: a loading
 * indicator, an empty message or a card per lesson. A tap only reports the lesson through the
 * callback; the highlight comes from the selected origin given at construction. Both widgets word
 * the date through the same function, and the query methods recognise the body by child type and
 * object name.
 */
#include "features/sessions/presentation/widgets/add_edit_session/makeup_origin_picker_step.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "features/sessions/presentation/widgets/session_type_badge.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kOriginEmptyIcon{0xe615, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kOriginCheckIcon{0xe86c, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kOriginRepeatIcon{0xe040, MaterialIconStyle::rounded};

QWidget* makeupOriginCard(const SessionData& row, const QString& name, bool selected, const QString& lang,
                          std::function<void()> onTap, QWidget* parent) {
  auto* card = new SessionFormTile(sessionFormChoiceLook(selected, themetext::color(&AppColorScheme::primary, 0.08)),
                                   std::move(onTap), parent);
  // The prefix is what cards() searches for, and the id tells the cards apart; change both places
  // together.
  card->setObjectName(QStringLiteral("makeup-origin-") + row.id);
  auto* line = new QHBoxLayout(card);
  line->setContentsMargins(14, 12, 14, 12);
  line->setSpacing(10);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  auto* title = sessionFormText(name, &AppTextTheme::titleSmall, &AppColorScheme::onSurface, 700, 1);
  title->setObjectName(QStringLiteral("originName"));
  texts->addWidget(title);
  texts->addWidget(sessionFormText(MakeupOriginPickerStep::whenOf(lang, row.scheduledAt), &AppTextTheme::bodySmall,
                                   &AppColorScheme::onSurfaceVariant, 0, 1));
  auto* badge = new SessionTypeBadge(row.sessionType, card);
  if (badge->showsPill()) {
    texts->addWidget(badge, 0, Qt::AlignLeading);
  } else {
    // The badge is already a child of the card, so without hiding it would appear unplaced over
    // the card's corner once the card is shown.
    badge->hide();
  }
  // The stretch gives the texts all spare width and pushes the check mark to the trailing edge.
  line->addLayout(texts, 1);
  if (selected) {
    line->addWidget(new SessionFormIcon(kOriginCheckIcon, 24, themetext::color(&AppColorScheme::primary), card), 0,
                    Qt::AlignVCenter);
  }
  return card;
}

}  // namespace

QString MakeupOriginPickerStep::whenOf(const QString& languageCode, const QDateTime& at) {
  return AppDateFormatter::weekdayDate(languageCode, at) + QStringLiteral(" • ") +
         AppDateFormatter::time(languageCode, at);
}

MakeupOriginPickerStep::MakeupOriginPickerStep(Inputs in, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MakeupOriginPickerStep"));
  const AppLocalizations& t = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(sessionFormText(t.pick(u"اختر الحصة المؤجلة", u"Select the postponed session"),
                                    &AppTextTheme::titleMedium, &AppColorScheme::onSurface, 700, 1));
  // Loading wins over the list: origins passed along with the flag are not shown until a page is
  // built without it.
  if (in.isLoading) {
    column->addSpacing(30);
    column->addWidget(new AppLoadingIndicator(this), 0, Qt::AlignHCenter);
    column->addSpacing(30);
  } else if (in.origins.empty()) {
    column->addSpacing(40);
    auto* icon = new SessionFormIcon(kOriginEmptyIcon, 56, themetext::color(&AppColorScheme::onSurfaceVariant), this);
    icon->setObjectName(QStringLiteral("noOriginsIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* text = sessionFormText(t.pick(u"لا توجد حصص مؤجلة يمكن تعويضها", u"No postponed sessions available to make up"),
                                 &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, 0, 0);
    text->setObjectName(QStringLiteral("noOrigins"));
    text->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addSpacing(40);
  } else {
    column->addSpacing(12);
    // Gaps go between cards only: three lessons give 12, card, 10, card, 10, card, with nothing
    // added after the last.
    bool first = true;
    for (const SessionData& row : in.origins) {
      if (!first) column->addSpacing(10);
      first = false;
      // Compares ids rather than whole rows, so a freshly loaded copy of the same lesson still
      // counts as selected. With no selected origin, no card is highlighted.
      const bool selected = in.selectedOrigin && in.selectedOrigin->id == row.id;
      // A lesson whose id has no entry in the name map still gets a card, titled with a dash.
      const QString name = in.targetNames.value(row.id, QStringLiteral("—"));
      // The handler and the row are captured by value because the inputs end with this
      // constructor, while a tap comes later. An unset handler makes the tap do nothing.
      auto pick = in.onOriginSelected;
      column->addWidget(makeupOriginCard(row, name, selected, t.localeName(),
                                         [pick, row] {
                                           if (pick) pick(row);
                                         },
                                         this));
    }
  }
  // Takes up the height left over, so the content stays at the top of a tall page.
  column->addStretch(1);
}

// Looks at direct children only, which works because each card is created with this page as its
// parent. They come back in creation order, the order of the origins; while loading or empty the
// list has no entries.
QList<QWidget*> MakeupOriginPickerStep::cards() const {
  QList<QWidget*> out;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->objectName().startsWith(u"makeup-origin-")) out << w;
  }
  return out;
}

bool MakeupOriginPickerStep::isShowingLoading() const { return findChild<AppLoadingIndicator*>() != nullptr; }

// The name is compared as a whole, so the icon called "noOriginsIcon" doesn't match; the text
// label is the one that counts.
bool MakeupOriginPickerStep::isShowingEmpty() const {
  return findChild<QWidget*>(QStringLiteral("noOrigins")) != nullptr;
}

// Nothing of the origin is kept except the finished sentence, so a different origin needs a new
// summary.
MakeupOriginSummary::MakeupOriginSummary(const SessionData& origin, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MakeupOriginSummary"));
  const AppLocalizations& t = AppLocalizations::of(parent != nullptr ? parent : this);
  text_ = t.pick(u"تعويض عن:", u"Compensating for:") + QLatin1Char(' ') + MakeupOriginPickerStep::whenOf(t.localeName(), origin.scheduledAt);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The empty border function makes the tile skip its outline, width 0 leaves the fill uninset,
  // and the empty action keeps the box out of clicks and focus.
  auto* box = new SessionFormTile({themetext::color(&AppColorScheme::tertiaryContainer, 0.3), {}, 0, 12}, {}, this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  row->addWidget(new SessionFormIcon(kOriginRepeatIcon, 20,
                                     [] {
                                       // Runs at each paint of the icon. A scheme that leaves
                                       // tertiary unset holds an invalid colour there, and
                                       // secondary is used in its place.
                                       const AppColorScheme& s = AppTheme::current().scheme;
                                       return s.tertiary.isValid() ? s.tertiary : s.secondary;
                                     },
                                     box),
                 0, Qt::AlignTop);
  row->addWidget(sessionFormText(text_, &AppTextTheme::bodyMedium, &AppColorScheme::onSurface, 600, 0), 1);
  outer->addWidget(box);
}

}  // namespace quorvi
