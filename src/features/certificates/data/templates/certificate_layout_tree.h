#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace quorvi {

class ArabicPdfFont;

// A small box layout over QPainter, in points on a 72 dpi page: what the
// certificate templates are made of. Boxes lay out once (sizes from the
// constraints) and then paint at an origin. "Start" is the right side on a
// right-to-left page.
namespace certlayout {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();
/// Millimetres to points.
[[nodiscard]] constexpr double mm(double v) { return v * 72.0 / 25.4; }

struct LayoutEnv {
  bool rtl = false;
  /// Measures text; a 72 dpi device.
  const QPaintDevice* device = nullptr;
};

enum class Align { start, center, end };
enum class MainAlign { start, center, end, spaceBetween };

class Node {
public:
  virtual ~Node() = default;
  /// Lays the box out within the bounds and keeps its size.
  QSizeF layout(const LayoutEnv& env, double maxWidth, double maxHeight);
  virtual void paint(QPainter& painter, const LayoutEnv& env, QPointF origin) const = 0;
  [[nodiscard]] QSizeF size() const { return size_; }
  /// A share of the free space along a row's or column's main axis.
  [[nodiscard]] virtual int flex() const { return 0; }

protected:
  virtual QSizeF doLayout(const LayoutEnv& env, double maxWidth, double maxHeight) = 0;

private:
  QSizeF size_;
};

using NodePtr = std::shared_ptr<Node>;

/// Free space of a row or column (flexible space).
[[nodiscard]] NodePtr spacer(int flex = 1);
/// An empty box of fixed size (a gap).
[[nodiscard]] NodePtr gap(double width, double height);
/// A box of fixed width and/or height (negative: the child's) holding the
/// child placed by the alignments.
[[nodiscard]] NodePtr sized(double width, double height, NodePtr child, Align horizontal = Align::center,
                            Align vertical = Align::center);
/// Insets around the child; `expand` fills the bounds; an optional fill
/// with rounded corners is painted under the child.
[[nodiscard]] NodePtr padding(double left, double top, double right, double bottom, NodePtr child,
                              bool expand = false, QColor fill = QColor(), double radius = 0);
/// A filled rectangle (bars and rules).
[[nodiscard]] NodePtr bar(double width, double height, QColor color, double radius = 0);
[[nodiscard]] NodePtr column(std::vector<NodePtr> children, MainAlign main = MainAlign::start,
                             Align cross = Align::center, bool fillMain = false, bool fillCross = false);
[[nodiscard]] NodePtr row(std::vector<NodePtr> children, MainAlign main = MainAlign::start,
                          Align cross = Align::center, bool fillMain = false, bool fillCross = false);
/// Children over each other from the top-left, filling the bounds.
[[nodiscard]] NodePtr stack(std::vector<NodePtr> children);
/// A fixed box whose painter draws with the origin at its bottom-left and
/// y growing upward.
[[nodiscard]] NodePtr canvas(double width, double height, std::function<void(QPainter&, QSizeF)> painter);
/// An image fitted inside its box with its aspect kept; a negative width
/// follows the aspect ratio.
[[nodiscard]] NodePtr image(QImage img, double width, double height, Align horizontal = Align::center,
                            Align vertical = Align::center);
/// Children in runs that wrap, each run centred, items centred in their run.
[[nodiscard]] NodePtr wrap(std::vector<NodePtr> children, double spacing, double runSpacing);

struct TextStyle {
  const ArabicPdfFont* font = nullptr;
  double size = 12;
  QColor color = Qt::black;
  double lineHeight = 1.2;
  double letterSpacing = 0;
};

/// Wrapped text aligned within its widest line; `maxLines` 0 is unlimited.
[[nodiscard]] NodePtr text(QString content, TextStyle style, Align textAlign = Align::center, int maxLines = 0);
/// One line, never wrapped, scaled down to fit the box (never up).
[[nodiscard]] NodePtr fittedLine(QString content, TextStyle style, double width, double height);

struct Span {
  QString text;
  TextStyle style;
};
/// Spans on one line in reading order.
[[nodiscard]] NodePtr richLine(std::vector<Span> spans);

}  // namespace certlayout
}  // namespace quorvi
