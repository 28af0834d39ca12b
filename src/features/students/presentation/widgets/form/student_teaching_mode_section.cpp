/*
 * Shows two independent on/off tiles and reports taps without changing its own state. A tap emits
 * the opposite of the stored flag, and the tile's new look arrives when the owner answers through
 * setValues. The stored flags outlive the tiles, so a language change can rebuild both tiles from
 * them with fresh texts.
 */
#include "features/students/presentation/widgets/form/student_teaching_mode_section.h"

#include "core/widgets/forms/form_kit.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

StudentTeachingModeSection::StudentTeachingModeSection(bool privateOn, bool groupOn, QWidget* parent)
    : QWidget(parent), private_(privateOn), group_(groupOn) {
  setObjectName(QStringLiteral("StudentTeachingModeSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void StudentTeachingModeSection::setValues(bool privateOn, bool groupOn) {
  private_ = privateOn;
  group_ = groupOn;
  privateTile_->setSelected(privateOn);
  groupTile_->setSelected(groupOn);
}

void StudentTeachingModeSection::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::current();
  // On the first call grid_ is null and the delete does nothing. Later calls destroy the old grid,
  // which also takes it out of the layout, before a new one is added.
  delete grid_;
  privateTile_ = new FormChoiceTile({.glyph = QuorviGlyph::student,
                                     .title = l10n.text(sftexts::modePrivate),
                                     .subtitle = l10n.text(sftexts::modePrivateSubtitle),
                                     .selected = private_,
                                     .multiSelect = true,
                                     .onTap = [this] { Q_EMIT privateSwitched(!private_); }});
  privateTile_->setObjectName(QStringLiteral("student_mode_individual"));
  groupTile_ = new FormChoiceTile({.glyph = QuorviGlyph::groups,
                                   .title = l10n.text(sftexts::modeGroup),
                                   .subtitle = l10n.text(sftexts::modeGroupSubtitle),
                                   .selected = group_,
                                   .multiSelect = true,
                                   .onTap = [this] { Q_EMIT groupSwitched(!group_); }});
  groupTile_->setObjectName(QStringLiteral("student_mode_group"));
  grid_ = new FormChoiceGrid({privateTile_, groupTile_}, 2, 150, this);
  grid_->setObjectName(QStringLiteral("student_teaching_mode"));
  layout()->addWidget(grid_);
}

void StudentTeachingModeSection::changeEvent(QEvent* event) {
  // The null check covers a change event that arrives before the constructor has built the tiles.
  if (event->type() == QEvent::LanguageChange && grid_ != nullptr) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
