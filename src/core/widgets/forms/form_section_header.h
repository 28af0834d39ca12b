#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QWidget>

namespace quorvi {

class KitTextBlock;

/// A glyph and a title heading a part of a form.
class FormSectionHeader final : public QWidget {
  Q_OBJECT
public:
  FormSectionHeader(const QString& title, QuorviGlyph glyph, QWidget* parent = nullptr);
  [[nodiscard]] QString title() const;

private:
  KitTextBlock* title_ = nullptr;
};

}  // namespace quorvi
