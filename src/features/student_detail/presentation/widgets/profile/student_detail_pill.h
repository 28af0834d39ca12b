#pragma once

#include "core/widgets/cards/styled_text.h"

#include <QString>
#include <QWidget>

namespace quorvi {

struct HugeIcon;

/// A rounded pill holding a short text, optionally led by an icon drawn in
/// the text's colour. Fill and text colour are read from the theme at paint
/// time, so the pill follows light and dark mode.
class StudentDetailPill final : public QWidget {
  Q_OBJECT
public:
  StudentDetailPill(QString text, StyledText::FontFn font, StyledText::ColorFn fill, StyledText::ColorFn textColor,
                    const HugeIcon* icon = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QColor currentFill() const { return fill_ ? fill_() : QColor(); }
  [[nodiscard]] QColor currentTextColor() const { return textColor_ ? textColor_() : QColor(); }
  [[nodiscard]] const HugeIcon* icon() const { return icon_; }
  /// Keeps the text left to right whatever the page direction (dates, digits).
  void setForceLeftToRight(bool ltr);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text_;
  StyledText::FontFn font_;
  StyledText::ColorFn fill_;
  StyledText::ColorFn textColor_;
  const HugeIcon* icon_;
  bool forceLtr_ = false;
};

}  // namespace quorvi
