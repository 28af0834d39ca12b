#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/parent_reports/domain/parent_report_period.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// One option of the period selector: its glyph and label on one line, cut
/// with an ellipsis; the selected one filled and outlined in the primary
/// colours.
class ParentReportPeriodPill final : public QAbstractButton {
  Q_OBJECT
public:
  ParentReportPeriodPill(ParentReportPeriodType type, QWidget* parent = nullptr);

  [[nodiscard]] ParentReportPeriodType type() const { return type_; }
  [[nodiscard]] QuorviGlyph glyph() const;
  /// The label in the current language.
  [[nodiscard]] QString label() const;
  [[nodiscard]] bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  ParentReportPeriodType type_;
  bool selected_ = false;
};

/// The pill selector of a report's period type: Daily (only with
/// `includeDaily`), Weekly and Monthly in equal widths on a bordered card.
/// Tapping any pill, the selected one too, reports its type; the owner
/// decides what is selected.
class ParentReportPeriodSelector final : public QWidget {
  Q_OBJECT
public:
  using OnChanged = std::function<void(ParentReportPeriodType)>;

  ParentReportPeriodSelector(std::optional<ParentReportPeriodType> selected, OnChanged onChanged, bool includeDaily,
                             QWidget* parent = nullptr);

  /// A type the selector does not show marks no pill.
  void setSelected(std::optional<ParentReportPeriodType> selected);
  [[nodiscard]] std::optional<ParentReportPeriodType> selected() const { return selected_; }
  [[nodiscard]] const QList<ParentReportPeriodPill*>& pills() const { return pills_; }
  /// The pill of `type`, or null when not shown.
  [[nodiscard]] ParentReportPeriodPill* pill(ParentReportPeriodType type) const;

  /// The options in their order.
  [[nodiscard]] static std::vector<ParentReportPeriodType> options(bool includeDaily);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::optional<ParentReportPeriodType> selected_;
  OnChanged onChanged_;
  QList<ParentReportPeriodPill*> pills_;
};

}  // namespace quorvi
