#pragma once

#include <QWidget>

class QLabel;

namespace quorvi {

class AppIconButton;

/// The backups folder: a tinted box with the title, a copy button and the
/// path as selectable monospace text.
class BackupPathCard final : public QWidget {
  Q_OBJECT
public:
  explicit BackupPathCard(const QString& path, QWidget* parent = nullptr);

  [[nodiscard]] const QString& path() const { return path_; }
  [[nodiscard]] AppIconButton* copyButton() const { return copy_; }
  [[nodiscard]] QLabel* pathLabel() const { return pathLabel_; }

  /// Puts the path on the clipboard and says so.
  void copyPath();

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void restyle();

  QString path_;
  AppIconButton* copy_ = nullptr;
  QLabel* pathLabel_ = nullptr;
};

}  // namespace quorvi
