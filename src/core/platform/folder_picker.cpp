/*
 * Blocks until the dialog is closed, then turns its empty result into nullopt and a choice into an
 * absolute path.
 */
#include "core/platform/folder_picker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quorvi {

std::optional<QString> DialogFolderPicker::pickFolder(QWidget* parent, const QString& title) {
  const QString picked = QFileDialog::getExistingDirectory(parent, title, QDir::homePath());
  if (picked.isEmpty()) return std::nullopt;
  return QFileInfo(picked).absoluteFilePath();
}

}  // namespace quorvi
