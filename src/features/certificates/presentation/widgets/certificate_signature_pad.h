#pragma once

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QPointF>

#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;
class QSlider;

namespace quorvi {

struct SignatureStroke {
  QColor color;
  double width = 3.2;
  std::vector<QPointF> points;
};

struct SignatureResult {
  QByteArray bytes;
  bool saveAsDefault = false;
};

/// A full-window page on which the teacher draws a signature with the mouse
/// or a tablet pen; the answer is a transparent PNG cropped to the ink.
class CertificateSignaturePad final : public QDialog {
  Q_OBJECT
public:
  static inline const QColor kBlack = QColor(0x10, 0x14, 0x18);
  static inline const QColor kDarkBlue = QColor(0x16, 0x30, 0x5C);

  explicit CertificateSignaturePad(bool canSaveAsDefault, QWidget* parent = nullptr);
  /// None when the page is closed without a drawing.
  static std::optional<SignatureResult> show(QWidget* context, bool canSaveAsDefault = true);

  void start(QPointF position);
  void extend(QPointF position);
  void undo();
  void redo();
  void clear();
  void setInk(const QColor& color) { ink_ = color; }
  void setPenWidth(double width) { penWidth_ = width; }
  void setSaveAsDefault(bool on);
  [[nodiscard]] bool hasInk() const;
  [[nodiscard]] const std::vector<SignatureStroke>& strokes() const { return strokes_; }
  [[nodiscard]] bool canUndo() const { return !strokes_.empty(); }
  [[nodiscard]] bool canRedo() const { return !redo_.empty(); }
  [[nodiscard]] QCheckBox* saveAsDefaultBox() const { return saveAsDefault_; }
  /// Confirms the drawing; false (with a notice) when there is no ink.
  bool save();
  [[nodiscard]] const std::optional<SignatureResult>& result() const { return result_; }

  static void paintStrokes(QPainter& painter, const std::vector<SignatureStroke>& strokes);
  [[nodiscard]] static std::optional<QByteArray> rasterize(const std::vector<SignatureStroke>& strokes);

private:
  class Canvas;
  void refresh();
  std::vector<SignatureStroke> strokes_;
  std::vector<SignatureStroke> redo_;
  QColor ink_ = kBlack;
  double penWidth_ = 3.2;
  Canvas* canvas_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* redoButton_ = nullptr;
  QPushButton* clear_ = nullptr;
  QCheckBox* saveAsDefault_ = nullptr;
  std::optional<SignatureResult> result_;
};

}  // namespace quorvi
