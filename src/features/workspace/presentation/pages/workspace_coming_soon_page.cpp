/*
 * Lays out a fixed notice: a bar with the back action on top and, beneath it, a scroll area
 * holding a picture, a pill and three texts in a box at most 480 wide. Everything is built once in
 * the constructor and nothing is refreshed later, so the texts keep the language that was current
 * at that moment.
 */
#include "features/workspace/presentation/pages/workspace_coming_soon_page.h"

#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

WorkspaceComingSoonPage::WorkspaceComingSoonPage(std::function<void()> onBack, QWidget* parent)
    : WorkspaceScreen(parent) {
  setObjectName(QStringLiteral("WorkspaceComingSoonPage"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new WorkspaceScreenBar(l10n.pick(u"السكرتارية وفريق العمل", u"Team & secretaries"),
                                           std::move(onBack), this));
  auto* scroll = new QScrollArea(this);
  // Makes the holder follow the viewport's size. Without it the holder would keep a size of its
  // own, and the stretches that centre the box would have no spare width to share.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets whatever lies behind the viewport show through instead of a filled rectangle.
  scroll->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget(scroll);
  auto* centre = new QVBoxLayout(holder);
  centre->setContentsMargins(24, 24, 24, 24);
  auto* box = new QWidget(holder);
  box->setMaximumWidth(480);
  auto* inner = new QVBoxLayout(box);
  inner->setSpacing(14);
  inner->addWidget(new QuorviIllustration(QuorviScene::groups, 220, box), 0, Qt::AlignHCenter);
  auto* pill = new SecretaryPill(l10n.pick(u"قريبًا", u"Coming soon"), themetext::color(&AppColorScheme::primary), false, box);
  pill->setObjectName(QStringLiteral("ComingSoonPill"));
  inner->addWidget(pill, 0, Qt::AlignHCenter);
  auto* title = new StyledText(l10n.pick(u"الميزة قيد التطوير", u"This feature is under development"),
                               themetext::font(&AppTextTheme::titleLarge, 20, QFont::Bold),
                               themetext::color(&AppColorScheme::onSurface), box);
  title->setObjectName(QStringLiteral("ComingSoonTitle"));
  title->setMaxLines(0);
  title->setHorizontalAlignment(Qt::AlignHCenter);
  inner->addWidget(title);
  auto* text = new StyledText(
      l10n.pick(u"نعمل حاليًا على ميزة فريق العمل، والتي ستتيح لك إضافة مساعد أو سكرتير لإدارة Quorvi معك وتحديد "
                u"الصلاحيات التي يمكنه استخدامها.",
                u"We're currently working on the Team feature, which will let you add an assistant or secretary to "
                u"help manage Quorvi with you and choose exactly which permissions they can use."),
      themetext::font(&AppTextTheme::bodyLarge, 15), themetext::color(&AppColorScheme::onSurface), box);
  text->setMaxLines(0);
  text->setHeightFactor(1.5);
  text->setHorizontalAlignment(Qt::AlignHCenter);
  inner->addWidget(text);
  auto* later = new StyledText(l10n.pick(u"ستتوفر الميزة في تحديث قادم.", u"This feature will be available in an upcoming update."),
                               themetext::font(&AppTextTheme::bodySmall, 13),
                               themetext::color(&AppColorScheme::onSurfaceVariant), box);
  later->setMaxLines(0);
  later->setHorizontalAlignment(Qt::AlignHCenter);
  inner->addWidget(later);
  // Centred by stretches, not by alignment: a layout asks a box it aligns
  // for its height at the whole row's width, so the wrapped texts of the
  // narrower box would get too little and lie over the picture.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The large factor gives the box nearly all the width until its maximum stops it. In a row 952
  // wide its share would be about 950, so it is held at 480 and the two stretches get about 236
  // each. In a row 348 wide the box takes about 347 and the side gaps all but vanish.
  row->addWidget(box, 1000);
  row->addStretch(1);
  centre->addLayout(row);
  // Absorbs the height left over in a tall window, which keeps the box at the top instead of
  // spreading its contents.
  centre->addStretch(1);
  scroll->setWidget(holder);
  column->addWidget(scroll, 1);
}

}  // namespace quorvi
