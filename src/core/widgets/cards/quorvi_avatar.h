#pragma once

#include <QColor>
#include <QWidget>

#include <utility>

namespace quorvi {

/// A rounded square of the first letter of a name, in one of six colour
/// pairs chosen by a hash of the name (the same name always gets the same
/// pair, at the same index in both themes).
class QuorviAvatar : public QWidget {
  Q_OBJECT
public:
  QuorviAvatar(QString name, qreal size, QWidget* parent = nullptr);

  [[nodiscard]] const QString& name() const { return name_; }
  void setName(const QString& name);

  /// The first user-perceived character of the trimmed name, or "?".
  [[nodiscard]] static QString initialOf(const QString& name);
  /// (hash × 31 + unit) & 0x7FFFFFFF over the UTF-16 units of the trimmed name.
  [[nodiscard]] static int hashOf(const QString& name);
  [[nodiscard]] static int pairIndexOf(const QString& name) { return hashOf(name) % 6; }
  /// (background, foreground) of a pair.
  [[nodiscard]] static std::pair<QColor, QColor> pair(int index, bool dark);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString name_;
  qreal size_;
};

}  // namespace quorvi
