/*
 * Stacks a label, an input row and a message line in one column, and keeps the password fields of
 * a form hidden or shown together. The shared ObscureFlag holds both the state and the list of
 * fields, so a press on the eye flips the state once and then refreshes each listed field. An
 * error lives in the message label and, for styling, in the input's "hasError" property.
 */
#include "features/auth/presentation/auth_form_field.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/auth/presentation/auth_icons.h"
#include "features/auth/presentation/auth_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

AuthFormField::AuthFormField(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  label_ = new StyledText({}, themetext::font(&AppTextTheme::labelLarge, std::nullopt, 600),
                          themetext::color(&AppColorScheme::onSurface), this);
  column->addWidget(label_);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(objectName + QStringLiteral("-input"));
  row->addWidget(edit_, 1);
  column->addLayout(row);
  error_ = new QLabel(this);
  error_->setObjectName(objectName + QStringLiteral("-error"));
  error_->setWordWrap(true);
  // A hidden widget takes no room in a layout, so the field has no gap below it until an error is
  // set.
  error_->hide();
  column->addWidget(error_);
}

void AuthFormField::setLabel(const QString& label) {
  label_->setText(label);
  // The visible label is a separate widget, so the input needs the same text as its own name for
  // screen readers.
  edit_->setAccessibleName(label);
}

// Meant to run once per field: a second call would list the field again and, with withEye, add
// another button.
void AuthFormField::makePassword(std::shared_ptr<ObscureFlag> flag, bool withEye) {
  flag_ = std::move(flag);
  flag_->fields.push_back(this);
  if (withEye) {
    eye_ = new AppIconButton(auth_icons::visibility, 20, {}, [this] {
      flag_->obscured = !flag_->obscured;
      for (AuthFormField* f : flag_->fields) f->refreshObscured();
    }, this);
    eye_->setObjectName(objectName() + QStringLiteral("-eye"));
    // Item 1 of the column is the input row, after the label at item 0. The casts are unchecked,
    // so a change to the constructor's order must be matched here and in setLeadingIcon.
    static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(1)->layout())->addWidget(eye_);
  }
  refreshObscured();
}

void AuthFormField::refreshObscured() {
  // Fields that never went through makePassword have no flag and keep their normal echo mode.
  if (!flag_) return;
  edit_->setEchoMode(flag_->obscured ? QLineEdit::Password : QLineEdit::Normal);
  if (eye_) {
    // An open eye while hidden: pressing it shows the password.
    eye_->setMaterialIcon(flag_->obscured ? auth_icons::visibility : auth_icons::visibilityOff);
    // Looked up on each call, so calling this again after a language change renews the tooltip.
    const AppLocalizations& l = AppLocalizations::of(this);
    eye_->setToolTip(l.text(flag_->obscured ? auth_texts::showPassword : auth_texts::hidePassword));
    eye_->setAccessibleName(eye_->toolTip());
  }
}

void AuthFormField::setLeadingIcon(const MaterialIcon& icon) {
  auto* row = static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(1)->layout());
  auto* mark = new MaterialIconMark(icon, 20, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, {}, this);
  mark->setObjectName(objectName() + QStringLiteral("-leading"));
  row->insertWidget(0, mark, 0, Qt::AlignVCenter);
}

void AuthFormField::setLeftToRight() {
  // Qt mirrors AlignLeft in a right-to-left widget, so the input's direction is set as well; the
  // label and the row keep theirs.
  edit_->setLayoutDirection(Qt::LeftToRight);
  edit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// An empty message hides the line and clears the error state.
void AuthFormField::setError(const QString& message) {
  error_->setText(message);
  error_->setVisible(!message.isEmpty());
  ThemeApplier::followColor(error_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.error); });
  error_->setFont(AppTheme::current().textTheme.bodySmall.font());
  edit_->setProperty("hasError", !message.isEmpty());
  // Style sheet rules that select on a property are not re-evaluated when it changes; unpolish and
  // polish make the new value count.
  edit_->style()->unpolish(edit_);
  edit_->style()->polish(edit_);
}

// Asks isHidden, not isVisible, because isVisible is also false while the surrounding form is not
// on screen, and a set error would then read as empty.
QString AuthFormField::error() const { return error_->isHidden() ? QString() : error_->text(); }

QString AuthFormField::text() const { return edit_->text(); }

void AuthFormField::setText(const QString& text) { edit_->setText(text); }

void AuthFormField::setOnSubmit(std::function<void()> onSubmit) {
  // Each call adds a connection, so callbacks set earlier keep running too.
  connect(edit_, &QLineEdit::returnPressed, this, [onSubmit = std::move(onSubmit)] {
    if (onSubmit) onSubmit();
  });
}

}  // namespace quorvi
