/*
 * Builds the scrolling page that holds a sign-in form and returns the column without a layout, so
 * the caller must install its own.
 */
#include "features/auth/presentation/auth_page_layout.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

QWidget* addAuthFormColumn(QWidget* owner, QVBoxLayout* outer, int verticalPadding) {
  auto* scroll = new QScrollArea(owner);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the page follow the viewport's width instead of keeping its own size.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  // The scroll area takes ownership here, which is why the page is created without a parent.
  scroll->setWidget(page);
  outer->addWidget(scroll, 1);
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(24, verticalPadding, 24, verticalPadding);
  auto* form = new QWidget(page);
  form->setMaximumWidth(420);
  form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  centre->addWidget(form, 1, Qt::AlignTop);
  return form;
}

}  // namespace quorvi
