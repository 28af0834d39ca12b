#pragma once

// Offered for reuse by other features.

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <optional>

namespace quorvi {

/// Marks a lesson's type: nothing for a regular lesson, a tinted pill for an
/// emergency or a make-up lesson. Its static functions are the one place that
/// defines a type's label, icon and colour; other screens take them from here.
class SessionTypeBadge final : public QWidget {
  Q_OBJECT
public:
  explicit SessionTypeBadge(const std::optional<QString>& sessionType, QWidget* parent = nullptr);

  /// The label in the language of `context` (English when it is English,
  /// Arabic otherwise).
  [[nodiscard]] static QString label(const QWidget* context, const std::optional<QString>& sessionType);
  /// The icon as a stroke path on a 24 x 24 grid.
  [[nodiscard]] static QPainterPath icon(const std::optional<QString>& sessionType);
  /// Blue for emergency, amber for make-up, the theme's primary otherwise.
  [[nodiscard]] static QColor color(const QWidget* context, const std::optional<QString>& sessionType);

  /// Paints `icon` of `sessionType` into `rect` in `color`.
  static void paintIcon(QPainter& painter, const QRectF& rect, const std::optional<QString>& sessionType,
                        const QColor& color);

  /// The label in `languageCode` ("en" English, Arabic otherwise).
  [[nodiscard]] static QString labelIn(QStringView languageCode, const std::optional<QString>& sessionType);
  /// The pill's size for painting without a widget; empty for a regular type.
  [[nodiscard]] static QSizeF pillSize(const std::optional<QString>& sessionType, QStringView languageCode);
  /// Paints the pill into `rect` (nothing for a regular type).
  static void paintPill(QPainter& painter, const QRectF& rect, const std::optional<QString>& sessionType,
                        QStringView languageCode, Qt::LayoutDirection direction);

  static constexpr QRgb kEmergencyColor = 0xFF3B82F0;
  static constexpr QRgb kMakeupColor = 0xFFE08E0B;
  static constexpr double kTintOpacity = 0.12;

  /// The normalised type shown.
  [[nodiscard]] const QString& sessionType() const { return type_; }
  [[nodiscard]] bool showsPill() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:

  QString type_;
};

/// Marks a lesson of one student rather than of a group: "Individual" on a
/// stadium pill in the secondary-container colours.
class PrivateSessionBadge final : public QWidget {
  Q_OBJECT
public:
  explicit PrivateSessionBadge(QWidget* parent = nullptr);

  [[nodiscard]] QString text() const;
  [[nodiscard]] QColor fillColor() const;
  [[nodiscard]] QColor textColor() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;
};

}  // namespace quorvi
