/*
 * Implements a small box layout for painting pages in two passes. Layout runs down the tree with
 * width and height limits, and each node answers with its size, which is stored in the node. Paint
 * then runs down with an origin and relies on those stored sizes, so a tree must be laid out
 * before it is painted, and again if its limits change. Children are kept in logical order; on
 * right-to-left pages the horizontal positions are mirrored while painting, not during layout.
 */
#include "features/certificates/data/templates/certificate_layout_tree.h"

#include "core/utils/arabic_pdf_font.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quorvi::certlayout {

namespace {

// A limit that is not finite means the node may take whatever its content needs.
bool isBounded(double v) { return std::isfinite(v); }

// The offset of a child of extent `child` in `outer` by a logical
// alignment; start is the far side on a right-to-left page when `mirrored`.
double alignedOffset(Align a, double outer, double child, bool mirrored) {
  // Free space never goes below zero, so a child larger than its box starts at offset 0 under
  // every alignment and runs over the far edge. A child of 30 in 100 gets 0, 35 or 70 for start,
  // center and end; mirrored, start gives 70 and end 0.
  const double free = std::max(0.0, outer - child);
  switch (a) {
    case Align::start: return mirrored ? free : 0;
    case Align::center: return free / 2;
    case Align::end: return mirrored ? 0 : free;
  }
  return 0;
}

// Invisible child that takes a share of a row's or column's free space in proportion to its flex.
class SpacerNode final : public Node {
public:
  // At least 1, because FlexNode treats a child with flex 0 as one of fixed size and would give it
  // no share.
  explicit SpacerNode(int flex) : flex_(std::max(1, flex)) {}
  [[nodiscard]] int flex() const override { return flex_; }
  void paint(QPainter&, const LayoutEnv&, QPointF) const override {}

protected:
  QSizeF doLayout(const LayoutEnv&, double w, double h) override {
    return {isBounded(w) ? w : 0, isBounded(h) ? h : 0};
  }

private:
  int flex_;
};

// Fixed empty space that ignores the limits. Its cross side also counts for the parent's extent,
// which is why a gap in a column usually has width 0.
class GapNode final : public Node {
public:
  GapNode(double w, double h) : w_(w), h_(h) {}
  void paint(QPainter&, const LayoutEnv&, QPointF) const override {}

protected:
  QSizeF doLayout(const LayoutEnv&, double, double) override { return {w_, h_}; }

private:
  double w_, h_;
};

// A box with a fixed or content-given size on each axis; a negative side means the child's own.
// Without a child, a fixed side still reserves its space and a negative one becomes 0.
class SizedNode final : public Node {
public:
  SizedNode(double w, double h, NodePtr child, Align ha, Align va)
      : w_(w), h_(h), child_(std::move(child)), ha_(ha), va_(va) {}
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    if (!child_) return;
    const QSizeF c = child_->size();
    // Only the horizontal alignment follows the reading direction. The child is not clipped if it
    // exceeds the box.
    child_->paint(p, env,
                  o + QPointF(alignedOffset(ha_, size().width(), c.width(), env.rtl),
                              alignedOffset(va_, size().height(), c.height(), false)));
  }

protected:
  QSizeF doLayout(const LayoutEnv& env, double maxW, double maxH) override {
    QSizeF c;
    // A fixed side replaces the parent's limit for the child, even when it is the larger of the
    // two.
    if (child_) c = child_->layout(env, w_ >= 0 ? w_ : maxW, h_ >= 0 ? h_ : maxH);
    return {w_ >= 0 ? w_ : c.width(), h_ >= 0 ? h_ : c.height()};
  }

private:
  double w_, h_;
  NodePtr child_;
  Align ha_, va_;
};

// Adds insets around an optional child and can paint a background over the whole box, insets
// included.
class PaddingNode final : public Node {
public:
  PaddingNode(double l, double t, double r, double b, NodePtr child, bool expand, QColor fill, double radius)
      : l_(l), t_(t), r_(r), b_(b), child_(std::move(child)), expand_(expand), fill_(fill), radius_(radius) {}
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    // A default-constructed QColor is invalid and so means no background.
    if (fill_.isValid()) {
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(fill_);
      const QRectF rect(o, size());
      if (radius_ > 0) p.drawRoundedRect(rect, radius_, radius_);
      else p.drawRect(rect);
      p.restore();
    }
    // Left stays left on right-to-left pages: the insets are physical sides and are not mirrored.
    if (child_) child_->paint(p, env, o + QPointF(l_, t_));
  }

protected:
  QSizeF doLayout(const LayoutEnv& env, double maxW, double maxH) override {
    // An infinite limit stays infinite after the insets are taken off, so the child still sees an
    // unbounded axis.
    const QSizeF c = child_ ? child_->layout(env, maxW - l_ - r_, maxH - t_ - b_) : QSizeF();
    double w = c.width() + l_ + r_;
    double h = c.height() + t_ + b_;
    // Expanding enlarges only the box, while the child stays at the top left inset. A child of 80
    // with insets of 10 on each side is 100 wide, or 200 when expanded under a limit of 200.
    if (expand_) {
      if (isBounded(maxW)) w = maxW;
      if (isBounded(maxH)) h = maxH;
    }
    return {w, h};
  }

private:
  double l_, t_, r_, b_;
  NodePtr child_;
  bool expand_;
  QColor fill_;
  double radius_;
};

class BarNode final : public Node {
public:
  BarNode(double w, double h, QColor color, double radius) : w_(w), h_(h), color_(color), radius_(radius) {}
  void paint(QPainter& p, const LayoutEnv&, QPointF o) const override {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    const QRectF rect(o, size());
    if (radius_ > 0) p.drawRoundedRect(rect, radius_, radius_);
    else p.drawRect(rect);
    p.restore();
  }

protected:
  QSizeF doLayout(const LayoutEnv&, double, double) override { return {w_, h_}; }

private:
  double w_, h_;
  QColor color_;
  double radius_;
};

// Rows and columns: one class, the axis chosen at construction.
class FlexNode final : public Node {
public:
  FlexNode(bool vertical, std::vector<NodePtr> children, MainAlign main, Align cross, bool fillMain, bool fillCross)
      : vertical_(vertical), children_(std::move(children)), main_(main), cross_(cross), fillMain_(fillMain),
        fillCross_(fillCross) {
    // Dropping nulls lets callers pass optional blocks unchecked; they take no space and do not
    // count for spaceBetween.
    std::erase(children_, nullptr);
  }

  // Positions are worked out here from the stored sizes. Free space is what the children leave of
  // the main extent, so the main alignment shows only if the node is longer than its content.
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    const double mainExtent = vertical_ ? size().height() : size().width();
    const double crossExtent = vertical_ ? size().width() : size().height();
    double used = 0;
    for (const NodePtr& c : children_) used += mainOf(c->size());
    const double free = std::max(0.0, mainExtent - used);
    double pos = 0;
    double between = 0;
    switch (main_) {
      case MainAlign::start: break;
      case MainAlign::center: pos = free / 2; break;
      case MainAlign::end: pos = free; break;
      case MainAlign::spaceBetween:
        // Three children of 20 in an extent of 100 leave 40, so 20 goes between neighbours and
        // they start at 0, 40 and 80. A single child is centred, which also avoids dividing by
        // zero.
        if (children_.size() > 1) between = free / double(children_.size() - 1);
        else pos = free / 2;
        break;
    }
    for (const NodePtr& c : children_) {
      const QSizeF s = c->size();
      const double m = mainOf(s);
      if (vertical_) {
        const double x = alignedOffset(cross_, crossExtent, s.width(), env.rtl);
        c->paint(p, env, o + QPointF(x, pos));
      } else {
        const double y = alignedOffset(cross_, crossExtent, s.height(), false);
        // Mirrors the position so that the first child ends up on the right. In an extent of 300,
        // children of 100 and 50 are placed at x = 200 and x = 150.
        const double x = env.rtl ? mainExtent - pos - m : pos;
        c->paint(p, env, o + QPointF(x, y));
      }
      pos += m + between;
    }
  }

protected:
  // Children of fixed size are measured first, since the flexible ones share only what those leave
  // over.
  QSizeF doLayout(const LayoutEnv& env, double maxW, double maxH) override {
    const double maxMain = vertical_ ? maxH : maxW;
    const double maxCross = vertical_ ? maxW : maxH;
    double used = 0;
    double crossMax = 0;
    int totalFlex = 0;
    for (const NodePtr& c : children_) {
      if (c->flex() > 0) {
        totalFlex += c->flex();
        continue;
      }
      // The main axis is unbounded for these children, so text in a row is not wrapped to the
      // row's width, while text in a column wraps at the column's width.
      const QSizeF s = vertical_ ? c->layout(env, maxCross, kUnbounded) : c->layout(env, kUnbounded, maxCross);
      used += mainOf(s);
      crossMax = std::max(crossMax, crossOf(s));
    }
    double mainExtent = used;
    if (totalFlex > 0) {
      // With an unbounded main axis, or content already over the limit, flexible children get
      // nothing.
      const double free = isBounded(maxMain) ? std::max(0.0, maxMain - used) : 0.0;
      for (const NodePtr& c : children_) {
        if (c->flex() <= 0) continue;
        // With 90 free, flex values of 1 and 2 give shares of 30 and 60.
        const double share = free * c->flex() / totalFlex;
        // The cross limit is 0 and the result is not added to crossMax, so a spacer cannot make
        // the row or column thicker.
        if (vertical_) c->layout(env, 0, share);
        else c->layout(env, share, 0);
      }
      // Content longer than the limit keeps its real extent instead of being cut down to the
      // limit.
      if (isBounded(maxMain)) mainExtent = std::max(used, maxMain);
    }
    if (fillMain_ && isBounded(maxMain)) mainExtent = std::max(mainExtent, maxMain);
    const double crossExtent = fillCross_ && isBounded(maxCross) ? maxCross : crossMax;
    return vertical_ ? QSizeF(crossExtent, mainExtent) : QSizeF(mainExtent, crossExtent);
  }

private:
  [[nodiscard]] double mainOf(QSizeF s) const { return vertical_ ? s.height() : s.width(); }
  [[nodiscard]] double crossOf(QSizeF s) const { return vertical_ ? s.width() : s.height(); }

  bool vertical_;
  std::vector<NodePtr> children_;
  MainAlign main_;
  Align cross_;
  bool fillMain_, fillCross_;
};

// Layers children on one origin in list order, so later ones cover earlier ones.
class StackNode final : public Node {
public:
  explicit StackNode(std::vector<NodePtr> children) : children_(std::move(children)) { std::erase(children_, nullptr); }
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    p.save();
    // Children are cut at the stack's box. Intersecting keeps any clip that an enclosing stack has
    // already set.
    p.setClipRect(QRectF(o, size()), Qt::IntersectClip);
    for (const NodePtr& c : children_) c->paint(p, env, o);
    p.restore();
  }

protected:
  QSizeF doLayout(const LayoutEnv& env, double maxW, double maxH) override {
    double w = 0, h = 0;
    for (const NodePtr& c : children_) {
      const QSizeF s = c->layout(env, maxW, maxH);
      w = std::max(w, s.width());
      h = std::max(h, s.height());
    }
    // Fills each bounded axis whatever the children need; only an unbounded axis takes the largest
    // child.
    return {isBounded(maxW) ? maxW : w, isBounded(maxH) ? maxH : h};
  }

private:
  std::vector<NodePtr> children_;
};

// Hands a fixed box to a drawing callback whose y axis points upward. The callback's changes to
// the painter state are undone afterwards, and an empty callback draws nothing.
class CanvasNode final : public Node {
public:
  CanvasNode(double w, double h, std::function<void(QPainter&, QSizeF)> fn) : w_(w), h_(h), fn_(std::move(fn)) {}
  void paint(QPainter& p, const LayoutEnv&, QPointF o) const override {
    if (!fn_) return;
    p.save();
    // Bottom-left origin, y upward: QTransform(1, 0, 0, -1, 0, H) at the box.
    p.setTransform(QTransform(1, 0, 0, -1, 0, h_) * QTransform::fromTranslate(o.x(), o.y()) * p.transform());
    p.setRenderHint(QPainter::Antialiasing, true);
    fn_(p, QSizeF(w_, h_));
    p.restore();
  }

protected:
  QSizeF doLayout(const LayoutEnv&, double, double) override { return {w_, h_}; }

private:
  double w_, h_;
  std::function<void(QPainter&, QSizeF)> fn_;
};

// Draws an image as large as fits its box without distortion, aligned in the space that is left.
class ImageNode final : public Node {
public:
  ImageNode(QImage img, double w, double h, Align ha, Align va)
      : img_(std::move(img)), w_(w), h_(h), ha_(ha), va_(va) {}
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    // An image without pixels draws nothing, which also keeps the divisions below from dividing by
    // zero.
    if (img_.isNull() || img_.width() <= 0 || img_.height() <= 0) return;
    const QSizeF box = size();
    // The smaller ratio wins, so both sides fit. An image of 400 × 100 in a box of 100 × 50 is
    // scaled by 0.25 to 100 × 25; small images are enlarged in the same way.
    const double scale = std::min(box.width() / img_.width(), box.height() / img_.height());
    const QSizeF drawn(img_.width() * scale, img_.height() * scale);
    const QPointF at = o + QPointF(alignedOffset(ha_, box.width(), drawn.width(), env.rtl),
                                   alignedOffset(va_, box.height(), drawn.height(), false));
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Logos and signatures: the PDF writer would store them as JPEG, which
    // blurs thin strokes and edges.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.drawImage(QRectF(at, drawn), img_);
    p.restore();
  }

protected:
  QSizeF doLayout(const LayoutEnv&, double, double) override {
    double w = w_;
    // A negative width follows from the height and the image's proportions: 300 × 100 pixels at
    // height 40 give 120. An empty image gets width 0 but keeps its height.
    if (w < 0) w = img_.height() > 0 ? h_ * img_.width() / img_.height() : 0;
    return {w, h_};
  }

private:
  QImage img_;
  double w_, h_;
  Align ha_, va_;
};

// Flows children into lines, called runs, starting a new one when the next child does not fit.
// Layout decides the runs and paint only places them.
class WrapNode final : public Node {
public:
  WrapNode(std::vector<NodePtr> children, double spacing, double runSpacing)
      : children_(std::move(children)), spacing_(spacing), runSpacing_(runSpacing) {
    std::erase(children_, nullptr);
  }
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    double y = 0;
    for (const Run& run : runs_) {
      // Each run is centred on its own within the widest one, and each child is centred vertically
      // within its run.
      double x = (size().width() - run.width) / 2;
      for (size_t i = run.first; i < run.last; ++i) {
        const QSizeF s = children_[i]->size();
        const double cy = y + (run.height - s.height()) / 2;
        const double px = env.rtl ? size().width() - x - s.width() : x;
        children_[i]->paint(p, env, o + QPointF(px, cy));
        x += s.width() + spacing_;
      }
      y += run.height + runSpacing_;
    }
  }

protected:
  QSizeF doLayout(const LayoutEnv& env, double maxW, double) override {
    // Runs of an earlier layout must go, or a second layout would add to them and paint children
    // twice.
    runs_.clear();
    Run run;
    for (size_t i = 0; i < children_.size(); ++i) {
      const QSizeF s = children_[i]->layout(env, maxW, kUnbounded);
      const double next = run.last > run.first ? run.width + spacing_ + s.width() : s.width();
      // The first child of a run is never refused, so one wider than the limit gets a run of its
      // own instead of looping or leaving an empty run. With limit 100, spacing 10 and widths 40,
      // 40 and 30, the run grows to 40 and 90; 130 is too much, so the third starts a new run. The
      // small tolerance absorbs rounding errors.
      if (run.last > run.first && isBounded(maxW) && next > maxW + 1e-6) {
        runs_.push_back(run);
        run = Run{i, i, 0, 0};
        run.width = s.width();
      } else {
        run.width = next;
      }
      run.last = i + 1;
      run.height = std::max(run.height, s.height());
    }
    // The loop stores a run only when the next one begins, so the last is added here. Without
    // children there is no run and the size is 0 × 0.
    if (run.last > run.first) runs_.push_back(run);
    double w = 0, h = 0;
    for (const Run& r : runs_) {
      w = std::max(w, r.width);
      h += r.height;
    }
    if (runs_.size() > 1) h += runSpacing_ * double(runs_.size() - 1);
    return {w, h};
  }

private:
  // A half-open range of child indices, first included and last excluded; equal values mean an
  // empty run.
  struct Run {
    size_t first = 0, last = 0;
    double width = 0, height = 0;
  };
  std::vector<NodePtr> children_;
  double spacing_, runSpacing_;
  std::vector<Run> runs_;
};

// Leading and trailing, without AlignAbsolute, leave the physical side to the text direction
// passed along when drawing.
Qt::Alignment textAlignment(Align a) {
  switch (a) {
    case Align::start: return Qt::AlignLeading;
    case Align::center: return Qt::AlignHCenter;
    case Align::end: return Qt::AlignTrailing;
  }
  return Qt::AlignHCenter;
}

// Wraps text during layout and keeps the lines, so paint draws the very breaks that were measured.
class TextNode final : public Node {
public:
  TextNode(QString content, TextStyle style, Align align, int maxLines)
      : content_(std::move(content)), style_(style), align_(align), maxLines_(maxLines) {}
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    if (!style_.font) return;
    const double lineH = style_.size * style_.lineHeight;
    p.save();
    p.setPen(style_.color);
    for (int i = 0; i < lines_.size(); ++i) {
      const QRectF box(o.x(), o.y() + i * lineH, size().width(), lineH);
      style_.font->drawText(p, box, lines_[i], style_.size, textAlignment(align_) | Qt::AlignVCenter,
                            env.rtl ? Qt::RightToLeft : Qt::LeftToRight, style_.letterSpacing);
    }
    p.restore();
  }

protected:
  QSizeF doLayout(const LayoutEnv& env, double maxW, double) override {
    lines_.clear();
    // Blank text or a missing font takes no space at all, not even one line's height.
    if (!style_.font || content_.trimmed().isEmpty()) return {0, 0};
    // The wrapper gets a finite width in every case; this one is large enough to act as no limit.
    const double width = isBounded(maxW) ? maxW : 1e9;
    lines_ = style_.font->wrapLines(content_, style_.size, width, env.device, style_.letterSpacing, maxLines_);
    double w = 0;
    for (const QString& line : lines_) {
      w = std::max(w, style_.font->advanceWidth(line, style_.size, env.device, style_.letterSpacing));
    }
    // The width is that of the longest line, not the limit, so the parent decides where a short
    // block goes. Two lines at size 10 and line height 1.3 are 26 high.
    return {std::min(w, width), lines_.size() * style_.size * style_.lineHeight};
  }

private:
  QString content_;
  TextStyle style_;
  Align align_;
  int maxLines_;
  QStringList lines_;
};

// Draws one centred line in a fixed box, shrinking it when needed but never enlarging it.
class FittedLineNode final : public Node {
public:
  FittedLineNode(QString content, TextStyle style, double w, double h)
      : content_(std::move(content)), style_(style), w_(w), h_(h) {}
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    if (!style_.font || content_.isEmpty()) return;
    p.save();
    p.setPen(style_.color);
    const double drawnSize = style_.size * scale_;
    // Letter spacing shrinks with the font size; unscaled, the line would come out wider than the
    // scale allows for.
    style_.font->drawText(p, QRectF(o, QSizeF(w_, h_)), content_, drawnSize, Qt::AlignHCenter | Qt::AlignVCenter,
                          env.rtl ? Qt::RightToLeft : Qt::LeftToRight, style_.letterSpacing * scale_);
    p.restore();
  }
  [[nodiscard]] double scale() const { return scale_; }

protected:
  QSizeF doLayout(const LayoutEnv& env, double, double) override {
    scale_ = 1;
    if (style_.font && !content_.isEmpty()) {
      const double tw = style_.font->advanceWidth(content_, style_.size, env.device, style_.letterSpacing);
      const double th = style_.size * style_.lineHeight;
      // The tighter of the two limits decides. Text measuring 250 × 30 in a box of 200 × 27 has
      // ratios 0.8 and 0.9, so a size of 20 is drawn at 16. The checks for zero keep empty
      // measurements out of the division.
      if (tw > 0) scale_ = std::min(scale_, w_ / tw);
      if (th > 0) scale_ = std::min(scale_, h_ / th);
    }
    return {w_, h_};
  }

private:
  QString content_;
  TextStyle style_;
  double w_, h_;
  double scale_ = 1;
};

// Sets differently styled spans side by side on one line that is never wrapped or shrunk.
class RichLineNode final : public Node {
public:
  explicit RichLineNode(std::vector<Span> spans) : spans_(std::move(spans)) {}
  void paint(QPainter& p, const LayoutEnv& env, QPointF o) const override {
    double x = 0;
    p.save();
    for (size_t i = 0; i < spans_.size(); ++i) {
      const Span& s = spans_[i];
      if (!s.style.font) continue;
      const double w = widths_[i];
      // The first span starts at the right edge on a right-to-left page, with the following ones
      // to its left.
      const double px = env.rtl ? size().width() - x - w : x;
      p.setPen(s.style.color);
      // The box is half a unit wider than measured, as slack for rounding. Absolute left alignment
      // keeps that slack on the right in both directions, so it does not shift the text.
      s.style.font->drawText(p, QRectF(o.x() + px, o.y(), w + 0.5, size().height()), s.text, s.style.size,
                             Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter,
                             env.rtl ? Qt::RightToLeft : Qt::LeftToRight, s.style.letterSpacing);
      x += w;
    }
    p.restore();
  }

protected:
  QSizeF doLayout(const LayoutEnv& env, double, double) override {
    widths_.clear();
    double w = 0, h = 0;
    for (const Span& s : spans_) {
      const double sw = s.style.font ? s.style.font->advanceWidth(s.text, s.style.size, env.device,
                                                                   s.style.letterSpacing)
                                     : 0;
      // Every span gets an entry, 0 for one without a font, because paint looks widths up by span
      // index.
      widths_.push_back(sw);
      w += sw;
      h = std::max(h, s.style.size * s.style.lineHeight);
    }
    return {w, h};
  }

private:
  std::vector<Span> spans_;
  std::vector<double> widths_;
};

}  // namespace

// Parents call this instead of doLayout, since only here is the size recorded that paint relies
// on. A node used in two places keeps just the size of its latest layout.
QSizeF Node::layout(const LayoutEnv& env, double maxWidth, double maxHeight) {
  size_ = doLayout(env, maxWidth, maxHeight);
  return size_;
}

NodePtr spacer(int flex) { return std::make_shared<SpacerNode>(flex); }
NodePtr gap(double width, double height) { return std::make_shared<GapNode>(width, height); }
NodePtr sized(double width, double height, NodePtr child, Align horizontal, Align vertical) {
  return std::make_shared<SizedNode>(width, height, std::move(child), horizontal, vertical);
}
NodePtr padding(double left, double top, double right, double bottom, NodePtr child, bool expand, QColor fill,
                double radius) {
  return std::make_shared<PaddingNode>(left, top, right, bottom, std::move(child), expand, fill, radius);
}
NodePtr bar(double width, double height, QColor color, double radius) {
  return std::make_shared<BarNode>(width, height, color, radius);
}
// Columns and rows share FlexNode; the first argument picks the vertical axis here and the
// horizontal one in row.
NodePtr column(std::vector<NodePtr> children, MainAlign main, Align cross, bool fillMain, bool fillCross) {
  return std::make_shared<FlexNode>(true, std::move(children), main, cross, fillMain, fillCross);
}
NodePtr row(std::vector<NodePtr> children, MainAlign main, Align cross, bool fillMain, bool fillCross) {
  return std::make_shared<FlexNode>(false, std::move(children), main, cross, fillMain, fillCross);
}
NodePtr stack(std::vector<NodePtr> children) { return std::make_shared<StackNode>(std::move(children)); }
NodePtr canvas(double width, double height, std::function<void(QPainter&, QSizeF)> painter) {
  return std::make_shared<CanvasNode>(width, height, std::move(painter));
}
NodePtr image(QImage img, double width, double height, Align horizontal, Align vertical) {
  return std::make_shared<ImageNode>(std::move(img), width, height, horizontal, vertical);
}
NodePtr wrap(std::vector<NodePtr> children, double spacing, double runSpacing) {
  return std::make_shared<WrapNode>(std::move(children), spacing, runSpacing);
}
NodePtr text(QString content, TextStyle style, Align textAlign, int maxLines) {
  return std::make_shared<TextNode>(std::move(content), style, textAlign, maxLines);
}
NodePtr fittedLine(QString content, TextStyle style, double width, double height) {
  return std::make_shared<FittedLineNode>(std::move(content), style, width, height);
}
NodePtr richLine(std::vector<Span> spans) { return std::make_shared<RichLineNode>(std::move(spans)); }

}  // namespace quorvi::certlayout
