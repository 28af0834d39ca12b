#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>

class QProgressBar;

namespace quorvi {

struct AppColorScheme;

/// One icon button of the finance bar: the icon in its own colour, a
/// tooltip, disabled while it has no handler.
class FinanceActionIcon final : public QAbstractButton {
  Q_OBJECT
public:
  /// `colour` picks the icon's colour from the current scheme when painted.
  FinanceActionIcon(const MaterialIcon& icon, std::function<QColor(const AppColorScheme&)> colour,
                    QWidget* parent = nullptr);

  void setHandler(std::function<void()> handler);
  [[nodiscard]] QColor iconColour() const;
  [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  std::function<QColor(const AppColorScheme&)> colour_;
  std::function<void()> handler_;
};

/// The finance page's action strip: export PDF, export Excel, payment
/// history and reset financial data, in that order. While exporting, all
/// four are disabled and a thin progress line runs along the bottom.
class FinanceAppBarActions final : public QWidget {
  Q_OBJECT
public:
  struct Handlers {
    std::function<void()> exportPdf;
    std::function<void()> exportExcel;
    std::function<void()> history;
    std::function<void()> reset;
  };

  explicit FinanceAppBarActions(Handlers handlers, QWidget* parent = nullptr);

  void setExporting(bool exporting);
  [[nodiscard]] bool isExporting() const { return exporting_; }

  [[nodiscard]] FinanceActionIcon* exportPdfButton() const { return buttons_[0]; }
  [[nodiscard]] FinanceActionIcon* exportExcelButton() const { return buttons_[1]; }
  [[nodiscard]] FinanceActionIcon* historyButton() const { return buttons_[2]; }
  [[nodiscard]] FinanceActionIcon* resetButton() const { return buttons_[3]; }
  [[nodiscard]] QProgressBar* progress() const { return progress_; }

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kHeight = 48;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void bind();

  Handlers handlers_;
  bool exporting_ = false;
  FinanceActionIcon* buttons_[4] = {};
  QProgressBar* progress_ = nullptr;
};

}  // namespace quorvi
