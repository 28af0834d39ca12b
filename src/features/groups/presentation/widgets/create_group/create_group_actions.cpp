/*
 * Lays out the two buttons of the group form and derives their labels, icon and handlers from two
 * flags, one fixed at construction and one switched by setBusy. The constructor creates both
 * buttons without text and leaves the rest to refresh, which runs again after a busy change or a
 * language change. Presses are forwarded to the callbacks given by the owner, and the row never
 * sets its own busy flag when save is pressed.
 */
#include "features/groups/presentation/widgets/create_group/create_group_actions.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/groups/presentation/create_group_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>

namespace quorvi {

namespace {
constexpr MaterialIcon kCreateGroupSaveIcon{0xe161, MaterialIconStyle::filled};
}  // namespace

CreateGroupActions::CreateGroupActions(bool isEditing, std::function<void()> onSave, std::function<void()> onCancel,
                                       QWidget* parent)
    : QWidget(parent), editing_(isEditing), onSave_(std::move(onSave)), onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("CreateGroupActions"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  save_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::lg, this);
  save_->setObjectName(QStringLiteral("create-group-save"));
  save_->setFullWidth(true);
  cancel_ = new AppButton(QString(), AppButtonVariant::outlined, AppButtonSize::lg, this);
  cancel_->setObjectName(QStringLiteral("create-group-cancel"));
  cancel_->setFullWidth(true);
  // Save two thirds, cancel one third, save first in reading order.
  row->addWidget(save_, 2);
  row->addWidget(cancel_, 1);
  refresh();
}

void CreateGroupActions::setBusy(bool busy) {
  // An unchanged flag returns early, so repeated calls do not set labels and handlers again.
  if (busy == busy_) return;
  busy_ = busy;
  refresh();
}

void CreateGroupActions::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  namespace texts = create_group_texts;
  if (busy_) {
    save_->setLabel(l10n.text(editing_ ? texts::saving : texts::creating));
    save_->setButtonIcon({});
    // Both handlers are emptied here, so the other branch has to install them again when the work
    // ends.
    save_->setOnPressed({});
    cancel_->setOnPressed({});
  } else {
    save_->setLabel(l10n.text(editing_ ? texts::saveChanges : texts::createGroup));
    save_->setButtonIcon(editing_ ? AppButtonIcon(kCreateGroupSaveIcon) : AppButtonIcon(MaterialIcons::add));
    save_->setOnPressed([this] {
      // An empty callback makes the press do nothing.
      if (!busy_ && onSave_) onSave_();
    });
    cancel_->setOnPressed([this] {
      if (onCancel_) onCancel_();
    });
  }
  cancel_->setLabel(l10n.text(texts::cancel));
}

void CreateGroupActions::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
