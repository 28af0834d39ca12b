#pragma once

// The display kit of the student reports: a card frame, titles, icon
// badges, headers, metric cards, pills, rows, a percentage ring and a row of
// mini statistics. They hold no state and call only the callbacks given.

#include "core/widgets/cards/styled_text.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace quorvi {

struct HugeIcon;

/// The card surface with a thin outline and the resting shadow.
class StudentReportCard final : public QWidget {
  Q_OBJECT
public:
  /// `padding` below 0: 16 on every side.
  explicit StudentReportCard(QWidget* child, int padding = -1, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// An icon drawn in one colour, `size` across.
class StudentReportGlyph final : public QWidget {
public:
  StudentReportGlyph(const HugeIcon& icon, QColor color, int size, QWidget* parent = nullptr);
  /// `color` is asked for on every paint, so a theme's role follows a switch.
  StudentReportGlyph(const HugeIcon& icon, StyledText::ColorFn color, int size, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const HugeIcon& icon_;
  StyledText::ColorFn color_;
};

/// A rounded square tinted with `color` at 12 %, the icon at half its side.
class StudentReportIconBadge final : public QWidget {
public:
  /// `color` is asked for on every paint, so a theme's role follows a switch.
  StudentReportIconBadge(const HugeIcon& icon, StyledText::ColorFn color, int size, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const HugeIcon& icon_;
  StyledText::ColorFn color_;
};

/// A 40 badge and the title, cut with an ellipsis.
class StudentReportCardTitle final : public QWidget {
public:
  StudentReportCardTitle(const QString& title, const HugeIcon& icon, StyledText::ColorFn color,
                         QWidget* parent = nullptr);
};

/// The title and, when both are given, a View all link.
class StudentReportPreviewHeader final : public QWidget {
public:
  StudentReportPreviewHeader(const QString& title, const QString& actionLabel = {}, std::function<void()> onAction = {},
                             QWidget* parent = nullptr);
  [[nodiscard]] bool hasAction() const { return hasAction_; }

private:
  bool hasAction_ = false;
};

/// A small figure card: title and badge, the value, a caption.
class StudentReportMetricCard final : public QWidget {
public:
  StudentReportMetricCard(const QString& title, const QString& value, const QString& caption, const HugeIcon& icon,
                          StyledText::ColorFn color, StyledText::ColorFn valueColor = {}, QWidget* parent = nullptr);
};

/// A tinted pill with an icon and a label in `color`.
class StudentReportStatusPill final : public QWidget {
public:
  StudentReportStatusPill(const QString& label, QColor color, const HugeIcon& icon, QWidget* parent = nullptr);
  /// `color` is asked for on every paint, so a theme's role follows a switch.
  StudentReportStatusPill(const QString& label, StyledText::ColorFn color, const HugeIcon& icon,
                          QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StyledText::ColorFn color_;
};

/// A list row: title, optional subtitle, and a trailing component.
class StudentReportItemRow final : public QWidget {
public:
  StudentReportItemRow(const QString& title, const QString& subtitle, QWidget* trailing, QWidget* parent = nullptr);
};

/// A donut of a percentage (clamped to 0-100), the percent in its centre.
class StudentReportRing final : public QWidget {
  Q_OBJECT
public:
  StudentReportRing(double value, const QString& label, QColor color, QColor trackColor, int size,
                    QWidget* parent = nullptr);
  /// The clamped value the ring is heading for.
  [[nodiscard]] double value() const { return target_; }
  [[nodiscard]] QString percentText() const;
  void setValue(double value);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double target_ = 0;
  double shown_ = 0;
  QString label_;
  QColor color_;
  QColor track_;
  QVariantAnimation* animation_;
};

/// One row of equal cells, each a value over its label.
class StudentReportMiniStats final : public QWidget {
public:
  struct Item {
    StyledText::ColorFn color;
    QString label;
    QString value;
  };
  explicit StudentReportMiniStats(const std::vector<Item>& items, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvi
