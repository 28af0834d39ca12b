/*
 * Collects a signature as a list of pen strokes and turns it into a PNG cropped to the ink. The
 * canvas passes pointer positions to the dialog, which owns the strokes along with a second list
 * of undone ones; changes to either list end in refresh(), so buttons and drawing stay in step
 * with the data. One painting routine serves both the screen and the exported image. Saving stores
 * the result before accepting the dialog, and show() reads it after the modal loop has ended.
 */
#include "features/certificates/presentation/widgets/certificate_signature_pad.h"

#include "core/widgets/app_snack_bar.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"
#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QTabletEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace quorvi {

// Keeps no strokes of its own: it paints the dialog's list and sends input back through pad_. The
// dialog is also its parent and so deletes it.
class CertificateSignaturePad::Canvas final : public QWidget {
public:
  explicit Canvas(CertificateSignaturePad& pad) : QWidget(&pad), pad_(pad) {
    setAttribute(Qt::WA_StaticContents);
    setMinimumHeight(200);
    setAccessibleName(AppLocalizations::of(&pad).pick(u"ارسم توقيعك", u"Draw your signature"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole border line
    // inside the widget.
    clip.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(clip, Qt::white);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawPath(clip);
    // Clipping affects the screen only. Points dragged beyond the edge are still stored in the
    // stroke and count in the exported picture.
    p.setClipPath(clip);
    CertificateSignaturePad::paintStrokes(p, pad_.strokes());
  }
  void mousePressEvent(QMouseEvent* e) override { pad_.start(e->position()); }
  void mouseMoveEvent(QMouseEvent* e) override {
    // extend() appends to the newest stroke, so a move with no button held must not reach it.
    if (e->buttons() != Qt::NoButton) pad_.extend(e->position());
  }
  void tabletEvent(QTabletEvent* e) override {
    if (e->type() == QEvent::TabletPress) pad_.start(e->position());
    else if (e->type() == QEvent::TabletMove && e->pressure() > 0) pad_.extend(e->position());
    // Qt turns an unaccepted tablet event into a mouse event, which would start a second stroke
    // for the same press.
    e->accept();
  }

private:
  CertificateSignaturePad& pad_;
};

CertificateSignaturePad::CertificateSignaturePad(bool canSaveAsDefault, QWidget* parent) : QDialog(parent) {
  setObjectName(u"certificateSignaturePad"_s);
  const AppLocalizations& l = AppLocalizations::of(parent ? parent : this);
  setLayoutDirection(l.layoutDirection());
  setWindowTitle(l.pick(u"ارسم توقيعك", u"Draw your signature"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 12, 20, 20);
  auto* bar = new QHBoxLayout;
  auto* title = new QLabel(l.pick(u"ارسم توقيعك", u"Draw your signature"), this);
  QFont tf = title->font();
  tf.setBold(true);
  certificateScaleFont(tf, 1.2);
  title->setFont(tf);
  auto* use = new QPushButton(l.pick(u"استخدام التوقيع", u"Use this signature"), this);
  use->setFlat(true);
  // A text action of the bar: a dialog would make its first button the
  // default one, drawn filled and wider than it was measured.
  use->setAutoDefault(false);
  connect(use, &QPushButton::clicked, this, [this] { save(); });
  bar->addWidget(title, 1);
  bar->addWidget(use);
  column->addLayout(bar);
  auto* hint = new QLabel(l.pick(u"ارسم بإصبعك أو بالقلم داخل المساحة البيضاء.",
                                 u"Draw with your finger or a stylus inside the white area."),
                          this);
  hint->setWordWrap(true);
  column->addWidget(hint);
  column->addSpacing(16);
  canvas_ = new Canvas(*this);
  column->addWidget(canvas_, 1);
  column->addSpacing(16);
  auto* inkRow = new QHBoxLayout;
  inkRow->addWidget(new QLabel(l.pick(u"لون الحبر", u"Ink colour"), this));
  for (const auto& [color, name] : {std::pair{kBlack, l.pick(u"أسود", u"Black")}, {kDarkBlue, l.pick(u"أزرق داكن", u"Dark blue")}}) {
    auto* swatch = new QToolButton(this);
    swatch->setAccessibleName(name);
    swatch->setFixedSize(28, 28);
    // Sized in the sheet too: the icon buttons' minimum size and padding
    // would grow it over the label.
    swatch->setStyleSheet(u"QToolButton{background:%1;border-radius:14px;border:1px solid palette(mid);padding:0px;"
                          "min-width:26px;max-width:26px;min-height:26px;max-height:26px;}"_s
                              .arg(color.name()));
    // The handler runs long after the looped list is gone, so it captures its own copy of the
    // colour.
    const QColor c = color;
    connect(swatch, &QToolButton::clicked, this, [this, c] { setInk(c); });
    inkRow->addWidget(swatch);
  }
  inkRow->addStretch();
  auto* slider = new QSlider(Qt::Horizontal, this);
  slider->setAccessibleName(l.pick(u"سُمك القلم", u"Pen thickness"));
  // The slider holds whole numbers, read as tenths: 16 to 64 gives widths of 1.6 to 6.4. The start
  // value 32 must match the initial penWidth_ of 3.2, because it is set before the signal is
  // connected.
  slider->setRange(16, 64);
  slider->setValue(32);
  slider->setFixedWidth(132);
  connect(slider, &QSlider::valueChanged, this, [this](int v) { setPenWidth(v / 10.0); });
  inkRow->addWidget(slider);
  column->addLayout(inkRow);
  column->addSpacing(12);
  auto* actions = new QHBoxLayout;
  undo_ = new QPushButton(l.pick(u"تراجع", u"Undo"), this);
  redoButton_ = new QPushButton(l.pick(u"إعادة", u"Redo"), this);
  clear_ = new QPushButton(l.pick(u"مسح", u"Clear"), this);
  connect(undo_, &QPushButton::clicked, this, [this] { undo(); });
  connect(redoButton_, &QPushButton::clicked, this, [this] { redo(); });
  connect(clear_, &QPushButton::clicked, this, [this] { clear(); });
  actions->addWidget(undo_);
  actions->addWidget(redoButton_);
  actions->addWidget(clear_);
  column->addLayout(actions);
  // Without this option saveAsDefault_ stays null, which is why its users test the pointer first.
  if (canSaveAsDefault) {
    saveAsDefault_ = new QCheckBox(l.pick(u"حفظه كتوقيعي الافتراضي", u"Save it as my default signature"), this);
    column->addWidget(saveAsDefault_);
  }
  // Must come last, since it uses the canvas and all three buttons.
  refresh();
}

// Undo and Clear share one condition, as both need a stroke on the canvas.
void CertificateSignaturePad::refresh() {
  undo_->setEnabled(canUndo());
  redoButton_->setEnabled(canRedo());
  clear_->setEnabled(canUndo());
  canvas_->update();
}

// Starting a stroke discards the undone ones: after drawing A and B, undoing B and drawing C, B
// cannot come back. Colour and width are copied into the stroke, so later changes affect new
// strokes only.
void CertificateSignaturePad::start(QPointF position) {
  redo_.clear();
  strokes_.push_back({ink_, penWidth_, {position}});
  refresh();
}

void CertificateSignaturePad::extend(QPointF position) {
  // A move can arrive with no stroke to extend, for instance after clear() during a drag; back()
  // on an empty vector is undefined.
  if (strokes_.empty()) return;
  strokes_.back().points.push_back(position);
  refresh();
}

void CertificateSignaturePad::undo() {
  if (strokes_.empty()) return;
  redo_.push_back(strokes_.back());
  strokes_.pop_back();
  refresh();
}

// The stroke undone last returns first, which restores the drawing order.
void CertificateSignaturePad::redo() {
  if (redo_.empty()) return;
  strokes_.push_back(redo_.back());
  redo_.pop_back();
  refresh();
}

// Drops both lists, so clearing cannot be undone. With nothing drawn it returns early and leaves
// undone strokes available to redo().
void CertificateSignaturePad::clear() {
  if (strokes_.empty()) return;
  strokes_.clear();
  redo_.clear();
  refresh();
}

void CertificateSignaturePad::setSaveAsDefault(bool on) {
  if (saveAsDefault_) saveAsDefault_->setChecked(on);
}

bool CertificateSignaturePad::hasInk() const {
  for (const SignatureStroke& s : strokes_) {
    if (!s.points.empty()) return true;
  }
  return false;
}

void CertificateSignaturePad::paintStrokes(QPainter& painter, const std::vector<SignatureStroke>& strokes) {
  painter.setRenderHint(QPainter::Antialiasing);
  for (const SignatureStroke& s : strokes) {
    if (s.points.empty()) continue;
    // One point makes no line, so a tap is drawn as a filled dot whose diameter equals the pen
    // width.
    if (s.points.size() == 1) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(s.color);
      painter.drawEllipse(s.points.front(), s.width / 2, s.width / 2);
      continue;
    }
    QPainterPath path(s.points.front());
    // Smooths the line by using each inner point as a control point and ending at the midpoint to
    // the next. With P0 to P3, the curves end midway P1-P2 and midway P2-P3, then a line reaches
    // P3. Two points skip the loop and give a straight line.
    for (size_t j = 1; j + 1 < s.points.size(); ++j) {
      path.quadTo(s.points[j], (s.points[j] + s.points[j + 1]) / 2);
    }
    path.lineTo(s.points.back());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(s.color, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
  }
}

std::optional<QByteArray> CertificateSignaturePad::rasterize(const std::vector<SignatureStroke>& strokes) {
  QRectF bounds;
  bool any = false;
  for (const SignatureStroke& s : strokes) {
    for (const QPointF& p : s.points) {
      // The pen reaches half its width from a point; a full width on each side leaves room for
      // round caps and joins.
      const QRectF square(p.x() - s.width, p.y() - s.width, 2 * s.width, 2 * s.width);
      bounds = any ? bounds.united(square) : square;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  bounds.adjust(-12, -12, 12, 12);
  if (bounds.width() <= 0 || bounds.height() <= 0) return std::nullopt;
  // Aims at 900 pixels across within limits: a box 300 wide scales by 3 to 900, one 100 wide stops
  // at 4 and gives 400, and one 1200 wide stays at 1.
  const double scale = std::clamp(900.0 / bounds.width(), 1.0, 4.0);
  QImage image(static_cast<int>(std::ceil(bounds.width() * scale)), static_cast<int>(std::ceil(bounds.height() * scale)),
               QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is saved.
    QPainter p(&image);
    p.scale(scale, scale);
    // Applied after scale(), so the offset is in drawing units. With the corner at x 40 and a
    // scale of 3, a point at x 50 lands on pixel 30.
    p.translate(-bounds.topLeft());
    paintStrokes(p, strokes);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

bool CertificateSignaturePad::save() {
  // An empty drawing and a failed conversion both end in the same notice, with the dialog left
  // open.
  std::optional<QByteArray> png = hasInk() ? rasterize(strokes_) : std::nullopt;
  if (!png) {
    AppSnackBar::showInfo(this, AppLocalizations::of(this).pick(u"ارسم توقيعك أولًا.", u"Draw your signature first."));
    return false;
  }
  result_ = SignatureResult{*png, saveAsDefault_ && saveAsDefault_->isChecked()};
  accept();
  return true;
}

// Blocks until the dialog closes. The dialog lives on the stack, so its result is copied out on
// return.
std::optional<SignatureResult> CertificateSignaturePad::show(QWidget* context, bool canSaveAsDefault) {
  CertificateSignaturePad pad(canSaveAsDefault, context ? context->window() : nullptr);
  pad.setWindowState(Qt::WindowMaximized);
  if (pad.exec() != QDialog::Accepted) return std::nullopt;
  return pad.result();
}

}  // namespace quorvi
