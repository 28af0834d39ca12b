/*
 * Passes render straight to the static service and holds no state of its own, so an empty student
 * list or a failed build comes back in the service's future.
 */
#pragma once

#include "features/student_id_card/data/student_card_pdf_service.h"
#include "features/student_id_card/domain/student_card_pdf_renderer.h"

namespace quorvi {

/// The cards' PDF as StudentCardPdfService builds it.
class StudentCardPdfRendererImpl final : public StudentCardPdfRenderer {
public:
  [[nodiscard]] QFuture<QByteArray> render(const QList<Student>& students, const std::optional<QString>& groupName,
                                           CardPrintLayout layout) override {
    return StudentCardPdfService::render(students, groupName, layout);
  }
};

}  // namespace quorvi
