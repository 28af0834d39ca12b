#pragma once

#include "core/widgets/navigation/status_tone.h"

#include <QWidget>

namespace quorvi {

/// At most two letters: the first letter of each of the first two words of
/// the trimmed name, upper-cased; "?" when there are none.
[[nodiscard]] QString initialsFrom(const QString& name);

/// A 40 × 40 circle of initials in a tone's colours.
class StatusAvatar : public QWidget {
  Q_OBJECT
public:
  StatusAvatar(StatusTone tone, const QString& initials, QWidget* parent = nullptr);

  [[nodiscard]] StatusTone tone() const { return tone_; }
  void setTone(StatusTone tone);
  [[nodiscard]] const QString& initials() const { return initials_; }
  void setInitials(const QString& initials);

  [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

  static constexpr int kSize = 40;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  StatusTone tone_;
  QString initials_;
};

}  // namespace quorvi
