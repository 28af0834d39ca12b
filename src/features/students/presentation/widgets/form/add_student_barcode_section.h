#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

namespace quorvi {

class AppBottomSheet;

/// The student code as a Code 128 barcode (black on white, no text line),
/// the code in bold under it and the caption. The code is shown, never
/// edited, here.
class AddStudentBarcodeSection final : public QWidget {
  Q_OBJECT
public:
  explicit AddStudentBarcodeSection(QString code, QWidget* parent = nullptr);

  void setCode(const QString& code);
  [[nodiscard]] const QString& code() const { return code_; }
  /// The drawn symbol at `scale` device pixels per unit (200 by 60 units).
  [[nodiscard]] QImage barcodeImage(qreal scale = 1) const;

  /// Opens the code in a modal bottom sheet with a drag handle over
  /// `context`'s window.
  static AppBottomSheet* showSheet(QWidget* context, const QString& code);

  static constexpr int kBarcodeWidth = 200;
  static constexpr int kBarcodeHeight = 60;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void restyle();

  QString code_;
  QWidget* symbol_ = nullptr;
  QLabel* codeLabel_ = nullptr;
  QLabel* caption_ = nullptr;
};

}  // namespace quorvi
