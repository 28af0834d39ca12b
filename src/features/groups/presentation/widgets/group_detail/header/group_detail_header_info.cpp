/*
 * Shows a group's name, grade and type tag beside a tinted icon tile, all in the group's colour.
 * The identity header is never edited in place: rebuild replaces it, either from the theme
 * callback set up in the constructor or on a language change. The colour is worked out again
 * before the theme rebuild, while a language change keeps the current one.
 */
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_info.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/cards/quorvi_identity_header.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The group colour's rounded tile with the people icon.
class GroupDetailHeaderGlyph final : public QWidget {
public:
  GroupDetailHeaderGlyph(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(52, 52); }

protected:
  // The same colour is used twice, as a faint background and at its own strength for the icon, so
  // the alpha is set on a copy. Dark themes get the stronger tint, 0.24 against 0.14. The 12-pixel
  // inset leaves a 28-pixel icon in the 52-pixel tile.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor tint = color_;
    tint.setAlphaF(AppTheme::current().scheme.isDark() ? 0.24f : 0.14f);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    MaterialIconPainter::paint(painter, QRectF(rect()).adjusted(12, 12, -12, -12), MaterialIcons::groupsRounded,
                               color_, layoutDirection());
  }

private:
  QColor color_;
};

}  // namespace

GroupDetailHeaderInfo::GroupDetailHeaderInfo(StudentGroup group, QColor color, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), color_(color), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("GroupDetailHeaderInfo"));
  layout_->setContentsMargins(0, 0, 0, 0);
  // A group without a colour of its own shows the theme's primary.
  ThemeApplier::restyleOnApply(this, [this] {
    color_ = GroupCard::parseGroupColor(group_.color, AppTheme::current().scheme.primary);
    rebuild();
  });
}

QString GroupDetailHeaderInfo::gradeText(const AppLocalizations& l10n, const StudentGroup& group) {
  // An absent grade and an empty one are treated alike.
  if (group.grade && !group.grade->isEmpty()) return *group.grade;
  return l10n.pick(u"المرحلة غير محددة", u"Undefined Grade");
}

QString GroupDetailHeaderInfo::typeTag(const AppLocalizations& l10n, const QString& groupType) {
  if (groupType == u"online") return l10n.pick(u"أونلاين", u"Online");
  if (groupType == u"private_group") return l10n.pick(u"مجموعة برايفت", u"Private group");
  if (groupType == u"private_student") return l10n.pick(u"برايفت", u"Private");
  // Also the result for an empty or unknown type, so the header always has a tag.
  return l10n.pick(u"سنتر", u"Center");
}

// Clears the old header before adding the new one, so a pointer from identity() must not be kept
// across a theme or language change. The glyph is made without a parent and handed to the header.
void GroupDetailHeaderInfo::rebuild() {
  clearLayoutWidgets(layout_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  identity_ = new QuorviIdentityHeader(new GroupDetailHeaderGlyph(color_, nullptr), group_.name,
                                       gradeText(l10n, group_), {typeTag(l10n, group_.groupType)}, color_, this);
  layout_->addWidget(identity_);
}

void GroupDetailHeaderInfo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
