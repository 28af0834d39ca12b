#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace quorvi {

class KitTextBlock;

/// One titled group of choices in a filter sheet: the glyph, the title and,
/// with `infoText`, an information mark whose tooltip explains the section
/// (shown on a tap, for five seconds); under them the choices, full width.
class FilterSection final : public QWidget {
  Q_OBJECT
public:
  FilterSection(const QString& title, QuorviGlyph glyph, QWidget* child,
                const QString& infoText = {}, QWidget* parent = nullptr);

  [[nodiscard]] QString title() const;
  void setTitle(const QString& title);
  [[nodiscard]] QString infoText() const { return infoText_; }
  [[nodiscard]] QWidget* child() const { return child_; }
  /// The information mark; null without `infoText`.
  [[nodiscard]] QWidget* infoButton() const { return info_; }

  static constexpr int kGlyphSize = 22;
  static constexpr int kInfoTooltipMs = 5000;

private:
  KitTextBlock* title_ = nullptr;
  QWidget* child_ = nullptr;
  QWidget* info_ = nullptr;
  QString infoText_;
};

/// The fixed gap between two sections of a filter sheet.
class FilterSectionGap final : public QWidget {
  Q_OBJECT
public:
  explicit FilterSectionGap(QWidget* parent = nullptr);
  static constexpr int kHeight = 18;
};

/// A row of chips that scrolls sideways, 6 px between chips. When made with
/// a selected chip after the first, it centres that chip once, after its
/// first layout; later selection changes do not scroll it.
class FilterChipRow final : public QScrollArea {
  Q_OBJECT
public:
  FilterChipRow(QList<QWidget*> chips, std::optional<int> selectedIndex = std::nullopt,
                QWidget* parent = nullptr);

  [[nodiscard]] const QList<QWidget*>& chips() const { return chips_; }
  [[nodiscard]] int scrollOffset() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kGap = 6;
  static constexpr int kHeight = 36;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void centreSelected();

  bool centreScheduled_ = false;
  QList<QWidget*> chips_;
  QPointer<QWidget> selectedChip_;
};

}  // namespace quorvi
