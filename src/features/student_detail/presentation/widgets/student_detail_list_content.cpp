/*
 * Swaps in a fresh, empty content widget for a list to fill, remembering it in the caller's
 * QPointer so the next call can retire it.
 */
#include "features/student_detail/presentation/widgets/student_detail_list_content.h"

#include <QVBoxLayout>

namespace quorvi {

QVBoxLayout* replaceStudentDetailListContent(QWidget* owner, QVBoxLayout* column, QPointer<QWidget>& content) {
  if (content) {
    // deleteLater() waits for the event loop; without hiding, old and new content could show
    // together until then.
    content->hide();
    content->deleteLater();
  }
  content = new QWidget(owner);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(12);
  column->addWidget(content);
  return inner;
}

}  // namespace quorvi
