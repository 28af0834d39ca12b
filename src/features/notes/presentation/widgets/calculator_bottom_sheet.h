#pragma once

#include "core/theme/app_color_scheme.h"

#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace quorvi {

class AppBottomSheet;
class StyledText;

/// A small arithmetic calculator: twenty keys, the typed expression and the
/// result of the last "=". Keeps nothing: each opening starts from "0".
/// Takes no typing; only its keys write.
class CalculatorBottomSheet final : public QWidget {
  Q_OBJECT
public:
  explicit CalculatorBottomSheet(QWidget* parent = nullptr);

  /// Opens a new calculator over the window of `context`, in a transparent
  /// sheet that may take more than half the window's height.
  static AppBottomSheet* show(QWidget* context);

  /// The one input operation: the text of the pressed key.
  void buttonPressed(const QString& key);

  [[nodiscard]] const QString& expression() const { return expression_; }
  [[nodiscard]] const QString& result() const { return result_; }
  /// The key showing `text`.
  [[nodiscard]] QAbstractButton* key(const QString& text) const;

  /// The value of an expression written with the keys' symbols ("×", "÷"):
  /// decimal numbers, + - × ÷ and % (the non-negative remainder, at the
  /// rank of × and ÷), a sign in front of a number binding tightest; none
  /// when it is not well formed.
  [[nodiscard]] static std::optional<double> evaluate(const QString& expression);
  /// The shortest text that reads back as `value`: whole numbers without a
  /// point, exponent form from 1e21 and below 1e-6, "Infinity", "-Infinity",
  /// "NaN" and "-0".
  [[nodiscard]] static QString formatResult(double value);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QAbstractButton* buildButton(const QString& text, QColor AppColorScheme::*textColor,
                               QColor AppColorScheme::*background, bool isOperator = false);
  void refresh();

  QString expression_ = QStringLiteral("0");
  QString result_ = QStringLiteral("0");
  StyledText* expressionLine_ = nullptr;
  StyledText* resultLine_ = nullptr;
};

}  // namespace quorvi
