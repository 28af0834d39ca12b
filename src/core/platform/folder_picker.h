#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quorvi {

/// Asks the user for one folder.
class FolderPicker {
public:
  virtual ~FolderPicker() = default;

  /// The chosen folder's absolute path, or none when the user closed the
  /// picker without a choice. `title` heads the picker.
  [[nodiscard]] virtual std::optional<QString> pickFolder(QWidget* parent, const QString& title) = 0;
};

/// The desktop's own folder dialog, starting in the home folder.
class DialogFolderPicker final : public FolderPicker {
public:
  [[nodiscard]] std::optional<QString> pickFolder(QWidget* parent, const QString& title) override;
};

}  // namespace quorvi
