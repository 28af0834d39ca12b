/*
 * Builds the top of the roster page: a tinted card with the group's name and member count, and
 * below it the parent-portal actions while there are members. The header passes names and counts
 * down to the card, and setMemberIds both updates the count and creates, refreshes or drops the
 * actions. The sync flag, the sync callback and the portal services stay in the header, so actions
 * created later start from the same values. The card sets its translated text and its label
 * colours in retranslate, which runs again on a language or palette change.
 */
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_header.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/illustrations/widget_scheme.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The label has no parent here; it gets one when its layout joins the layout of a widget, which
// then owns and deletes it.
QLabel* rosterLabel(const QString& name, const QFont& font) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setFont(font);
  return label;
}

}  // namespace

GroupRosterCard::GroupRosterCard(QString groupName, int memberCount, std::function<void()> onParentReports,
                                 QWidget* parent)
    : QWidget(parent), groupName_(std::move(groupName)) {
  setObjectName(QStringLiteral("groupStudentsRosterCard"));
  const AppTextTheme& type = AppTheme::current().textTheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  glyph_ = rosterLabel(QStringLiteral("groupStudentsGlyph"), type.titleLarge.font());
  glyph_->setText(QStringLiteral("👥"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  label_ = rosterLabel(QStringLiteral("groupStudentsLabel"), type.bodySmall.font());
  QFont bold = type.titleMedium.font();
  bold.setBold(true);
  name_ = rosterLabel(QStringLiteral("groupStudentsGroupName"), bold);
  // An explicit minimum replaces the label's own, which follows its text, so the layout can
  // squeeze a long name instead of widening the card.
  name_->setMinimumWidth(40);
  texts->addWidget(label_);
  texts->addWidget(name_);
  auto* countBox = new QWidget;
  countBox->setObjectName(QStringLiteral("groupStudentsCount"));
  auto* countColumn = new QVBoxLayout(countBox);
  countColumn->setContentsMargins(12, 6, 12, 6);
  countColumn->setSpacing(0);
  QFont digits = type.headlineSmall.font();
  digits.setBold(true);
  count_ = rosterLabel(QStringLiteral("groupStudentsCountValue"), digits);
  count_->setAlignment(Qt::AlignCenter);
  countWord_ = rosterLabel(QStringLiteral("groupStudentsCountWord"), type.labelSmall.font());
  countWord_->setAlignment(Qt::AlignCenter);
  countColumn->addWidget(count_);
  countColumn->addWidget(countWord_);
  row->addWidget(glyph_);
  row->addLayout(texts, 1);
  row->addWidget(countBox);
  column->addLayout(row);
  // Tested before the move below hands the callback over. Without one, reports_ stays null, and
  // retranslate checks for that.
  if (onParentReports) {
    reports_ = new AppButton(QString(), AppButtonVariant::outlined);
    reports_->setObjectName(QStringLiteral("groupStudentsParentReports"));
    reports_->setFullWidth(true);
    reports_->setOnPressed(std::move(onParentReports));
    column->addWidget(reports_);
  }
  // Both calls write to the labels, so they come after the labels are built.
  setMemberCount(memberCount);
  retranslate();
}

void GroupRosterCard::setGroupName(const QString& name) {
  groupName_ = name;
  retranslate();
}

void GroupRosterCard::setMemberCount(int count) { count_->setText(QString::number(count)); }

QString GroupRosterCard::countText() const { return count_->text(); }

void GroupRosterCard::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& scheme = widgetColorScheme(*this);
  label_->setText(l10n.pick(u"الطلاب المسجلين", u"Registered Students"));
  // Cuts the name to the label's current width, but never to less than 160 px: a 300 px label
  // elides at 300, a 100 px one at 160. groupName_ keeps the full text, so a later call never
  // works from an already shortened name.
  name_->setText(name_->fontMetrics().elidedText(groupName_, Qt::ElideRight, qMax(name_->width(), 160)));
  name_->setToolTip(groupName_);
  countWord_->setText(l10n.pick(u"الطلاب", u"Students"));
  if (reports_) reports_->setLabel(l10n.pick(u"تقارير أولياء الأمور", u"Parent Reports"));
  const QString primary = scheme.primary.name();
  count_->setStyleSheet(QStringLiteral("color: %1;").arg(primary));
  ThemeApplier::followStyleSheet(countWord_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.onSurfaceVariant.name())); });
  ThemeApplier::followStyleSheet(label_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.onSurfaceVariant.name())); });
  name_->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.onSurface.name()));
}

void GroupRosterCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = widgetColorScheme(*this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Half a pixel in on each side, so the 1 px outline lies within the widget and its edge doesn't
  // cut it.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
  p.fillPath(path, AppColorScheme::withOpacity(scheme.primary, scheme.isDark() ? 0.16 : 0.08));
  p.setPen(QPen(AppColorScheme::withOpacity(scheme.primary, 0.25), 1));
  p.drawPath(path);
  // The count box paints no background itself. Its geometry is in this card's coordinates, and
  // children paint after their parent, so the panel lands over the tint and under the digits.
  if (auto* box = findChild<QWidget*>(QStringLiteral("groupStudentsCount"))) {
    QPainterPath boxPath;
    boxPath.addRoundedRect(QRectF(box->geometry()), 12, 12);
    p.fillPath(boxPath, AppColorScheme::withOpacity(scheme.surface, 0.8));
  }
}

// A palette change goes through retranslate too, because the label colours are written into the
// style sheets there.
void GroupRosterCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
}

GroupRegisteredStudentsHeader::GroupRegisteredStudentsHeader(const QString& groupName,
                                                             std::function<void()> onParentReports,
                                                             std::function<QFuture<void>()> onSyncAll,
                                                             GroupParentPortalServices portal, QWidget* parent)
    : QWidget(parent),
      card_(new GroupRosterCard(groupName, 0, std::move(onParentReports), this)),
      onSyncAll_(std::move(onSyncAll)),
      services_(std::move(portal)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(card_);
}

void GroupRegisteredStudentsHeader::setGroupName(const QString& name) { card_->setGroupName(name); }

// A first list of 3 ids shows 3 and creates the actions; a later list of 4 updates the same
// widget; an empty list shows 0 and drops it. A second empty list finds portal_ null and returns.
void GroupRegisteredStudentsHeader::setMemberIds(const QStringList& ids) {
  card_->setMemberCount(int(ids.size()));
  if (ids.isEmpty()) {
    if (!portal_) return;
    // Later: the card may be the one whose result changed the roster.
    portal_->hide();
    // The widget lives on until control is back in the event loop, hence the hide before this.
    // Clearing the pointer at once makes portalActions() null and lets the next non-empty list
    // build a new widget.
    portal_->deleteLater();
    portal_ = nullptr;
    return;
  }
  if (portal_) {
    portal_->setStudentIds(ids);
    return;
  }
  portal_ = new GroupParentPortalActions(ids, onSyncAll_, services_, this);
  // A sync may have begun before these actions existed, so they take the remembered flag.
  portal_->setSyncing(syncing_);
  layout()->addWidget(portal_);
}

void GroupRegisteredStudentsHeader::setSyncing(bool syncing) {
  syncing_ = syncing;
  if (portal_) portal_->setSyncing(syncing);
}

}  // namespace quorvi
