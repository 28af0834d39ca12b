/*
 * Paints a light page with the bold product name in its centre.
 */
#include "app/root_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quorvi {

RootView::RootView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RootView"));
  // As a child widget it would otherwise leave its palette background unpainted.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xF6, 0xF8, 0xFB));
  setPalette(pal);

  auto* title = new QLabel(QStringLiteral("Quorvi"), this);
  title->setObjectName(QStringLiteral("productName"));
  title->setAlignment(Qt::AlignCenter);
  QFont f = title->font();
  f.setPointSize(36);
  f.setBold(true);
  title->setFont(f);
  title->setStyleSheet(QStringLiteral("color: #1E3A8A;"));

  auto* layout = new QVBoxLayout(this);
  // Equal stretches above and below keep the title vertically centred.
  layout->addStretch();
  layout->addWidget(title);
  layout->addStretch();
}

}  // namespace quorvi
