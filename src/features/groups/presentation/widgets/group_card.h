#pragma once

// Offered for reuse by other features.

#include "features/groups/domain/student_group.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace quorvi {

class AppLocalizations;

/// One group as a card: a cover seeded by the group, its monogram with the
/// group colour, the type tag, the name and grade, and a tray with the
/// member count and the price. The painting lives in `paint` so that the
/// list's delegate and the stand-alone widget draw the same card.
class GroupCard final : public QWidget {
  Q_OBJECT
public:
  explicit GroupCard(StudentGroup group, QWidget* parent = nullptr);

  [[nodiscard]] const StudentGroup& group() const { return group_; }
  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kHeight = 244;
  static constexpr int kWideWidth = 380;
  static constexpr int kRadius = 16;
  static constexpr int kHeaderHeight = 104;
  static constexpr int kCoverHeight = 78;
  static constexpr int kMonogramSize = 50;

  /// Draws the card of `group` into `rect`.
  static void paint(QPainter& painter, const QRectF& rect, const StudentGroup& group, const AppLocalizations& l10n,
                    Qt::LayoutDirection direction, bool hovered = false);
  /// Where the WhatsApp cover button sits; none when the group has no link.
  [[nodiscard]] static std::optional<QRectF> whatsappButtonRect(const QRectF& rect, const StudentGroup& group,
                                                                Qt::LayoutDirection direction);

  /// The stored colour text as ARGB hex (an alpha of 0 means opaque);
  /// absent, empty or unreadable: `primary`.
  [[nodiscard]] static QColor parseGroupColor(const std::optional<QString>& color, const QColor& primary);
  /// The first user-perceived character of the trimmed name, "#" for none.
  [[nodiscard]] static QString monogram(const QString& name);
  [[nodiscard]] static QString typeName(const AppLocalizations& l10n, const QString& groupType);
  [[nodiscard]] static QString billingLabel(const AppLocalizations& l10n, const StudentGroup& group);
  /// The group's id in its routes, "empty_id" for an empty id.
  [[nodiscard]] static QString routeId(const StudentGroup& group);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  StudentGroup group_;
};

}  // namespace quorvi
