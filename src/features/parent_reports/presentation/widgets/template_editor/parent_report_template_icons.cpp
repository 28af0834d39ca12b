/*
 * Paints one Material icon in a fixed square that lets mouse events through to whatever lies
 * beneath.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"

#include <QPainter>

namespace quorvi {

TemplateEditorIcon::TemplateEditorIcon(MaterialIcon icon, int size, std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(std::move(color)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(size, size);
}

void TemplateEditorIcon::setIcon(MaterialIcon icon) {
  if (icon_ == icon) return;
  icon_ = icon;
  update();
}

void TemplateEditorIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Without a colour function the palette's window text colour is used, so an empty function is a
  // valid argument.
  MaterialIconPainter::paint(painter, QRectF(rect()), icon_, color_ ? color_() : palette().color(QPalette::WindowText),
                             layoutDirection());
}

}  // namespace quorvi
