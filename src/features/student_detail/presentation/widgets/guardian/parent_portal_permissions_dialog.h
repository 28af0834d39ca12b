#pragma once

// Offered for reuse by other features.

#include "core/widgets/dialogs/app_dialog.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QCheckBox;

namespace quorvi {

class AppButton;
class AppLocalizations;

/// The portal permission keys in the order the dialog lists them.
[[nodiscard]] const QStringList& parentPortalPermissionKeys();
/// The English label in English, the Arabic one otherwise; an unknown key is
/// given back as it is.
[[nodiscard]] QString parentPortalPermissionLabel(const AppLocalizations& l10n, QStringView key);

/// Chooses the sections a parent may see through the portal link. Each
/// opening starts from attendance, grades and schedule checked.
class ParentPortalPermissionsDialog final : public AppDialog {
  Q_OBJECT
public:
  /// Texts in the language of `languageContext` (the current one when null).
  explicit ParentPortalPermissionsDialog(const QWidget* languageContext = nullptr);

  /// The checked keys in the listed order (possibly none).
  [[nodiscard]] QStringList chosenKeys() const;
  [[nodiscard]] const QList<QCheckBox*>& checkBoxes() const { return boxes_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] AppButton* createButton() const { return create_; }

  /// Opens the dialog over `context`'s window: the chosen keys, or nothing
  /// when it was cancelled or dismissed.
  static QFuture<std::optional<QStringList>> show(QWidget* context);

private:
  QList<QCheckBox*> boxes_;
  AppButton* cancel_ = nullptr;
  AppButton* create_ = nullptr;
};

}  // namespace quorvi
