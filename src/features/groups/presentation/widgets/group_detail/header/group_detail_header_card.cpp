/*
 * Shows a group as an identity block above two equal tiles, one for the student count and one for
 * the price. All content is made in rebuild, which the constructor calls once and changeEvent
 * calls again on a language change, always from the stored copy of the group. The static helpers
 * turn group fields into text and colour without touching the widget, so they can be used without
 * a card.
 */
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_card.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/quorvi_stat_tile.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/clear_layout.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_info.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "l10n/app_localizations.h"
#include "l10n/common_plural_forms.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

GroupDetailHeaderCard::GroupDetailHeaderCard(StudentGroup group, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("GroupDetailHeaderCard"));
  layout_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

// The payment type chooses the unit, and an unlisted type is priced per session. With a price of
// 150 and the currency EGP, monthly gives "150 EGP / Month", and specific_sessions with a cycle of
// 8 gives "150 EGP every 8 completed sessions". A missing cycle length prints as 0.
QString GroupDetailHeaderCard::priceText(const AppLocalizations& l10n, const StudentGroup& group) {
  // Plain integers in both languages, no grouping.
  const QString price = QString::number(group.sessionPrice) + u' ' + group.currency;
  if (group.paymentType == u"monthly") return price + l10n.pick(u" / شهر", u" / Month");
  if (group.paymentType == u"specific_sessions") {
    const QString n = QString::number(group.sessionsPerBillingCycle.value_or(0));
    return l10n.isEnglish() ? price + QStringLiteral(" every ") + n + QStringLiteral(" completed sessions")
                            : price + QStringLiteral(" كل ") + n + QStringLiteral(" حصص مكتملة");
  }
  return price + l10n.pick(u" / حصة", u" / Session");
}

// Both English forms are the same, so 1 and 5 give "1 Student(s)" and "5 Student(s)"; the Arabic
// forms vary with the count.
QString GroupDetailHeaderCard::studentCountText(const AppLocalizations& l10n, const StudentGroup& group) {
  // Western digits, as the group screens' other counts.
  return l10n.pickPluralWestern(group.studentCount, common_plural_forms::kStudentsArabic,
                                {.one = u"{count} Student(s)", .other = u"{count} Student(s)"});
}

QColor GroupDetailHeaderCard::groupColor(const StudentGroup& group, const AppColorScheme& scheme) {
  return GroupCard::parseGroupColor(group.color, scheme.primary);
}

// Replaces the whole content, so pointers taken earlier from info(), studentsTile() or priceTile()
// must be fetched again afterwards. The old content is cleared first, or the new card would be
// added below it.
void GroupDetailHeaderCard::rebuild() {
  clearLayoutWidgets(layout_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QWidget;
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(14);
  // This colour is only the starting value; the info widget works it out again when a theme is
  // applied.
  info_ = new GroupDetailHeaderInfo(group_, groupColor(group_, AppTheme::current().scheme), column);
  rows->addWidget(info_);
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  students_ = new QuorviStatTile(l10n.pick(u"الطلاب المسجلين", u"Registered Students"),
                                 studentCountText(l10n, group_), QuorviGlyph::students, column);
  students_->setObjectName(QStringLiteral("group-detail-students-tile"));
  price_ = new QuorviStatTile(l10n.pick(u"سعر الاشتراك", u"Subscription Price"), priceText(l10n, group_),
                              QuorviGlyph::wallet, column);
  price_->setObjectName(QStringLiteral("group-detail-price-tile"));
  // A long cycle price wraps rather than being cut.
  price_->valueText()->setMaxLines(2);
  for (QuorviStatTile* tile : {students_, price_}) {
    // Ignoring the tiles' own widths and giving both a stretch of 1 keeps them equal however long
    // their texts are: a 312-pixel row less the 12-pixel gap leaves 150 for each.
    tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tiles->addWidget(tile, 1);
  }
  rows->addLayout(tiles);
  content_ = new StudentDetailSectionSurface(column, StudentDetailSectionSurface::kDefaultPadding, this);
  layout_->addWidget(content_);
}

void GroupDetailHeaderCard::changeEvent(QEvent* event) {
  // The texts are fixed when the tiles are built, so a new language needs new tiles.
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
