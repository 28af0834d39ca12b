#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

namespace quorvi {

class CircularSpinner;

/// The full-width button of one sign-in method: a logo in a square slot and
/// the label, or a spinner while loading; drawn at half opacity and inert
/// when not enabled.
class AuthProviderButton final : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int kHeight = 56;
  static constexpr int kRadius = 14;
  static constexpr int kLogoSize = 22;

  AuthProviderButton(const QString& label, const MaterialIcon& logo, QColor background, QColor foreground,
                     std::optional<QColor> border, std::function<void()> onPressed, QWidget* parent = nullptr);

  void setColors(QColor background, QColor foreground, std::optional<QColor> border);
  void setLoading(bool loading);
  [[nodiscard]] bool isLoading() const { return loading_; }
  void setLabel(const QString& label);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  MaterialIcon logo_;
  QColor background_;
  QColor foreground_;
  std::optional<QColor> border_;
  bool loading_ = false;
  CircularSpinner* spinner_;
};

}  // namespace quorvi
