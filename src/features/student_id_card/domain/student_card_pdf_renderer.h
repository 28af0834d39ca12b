#pragma once

#include "features/student_id_card/domain/card_print_layout.h"
#include "features/students/domain/student.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

/// The printable PDF of students' cards.
class StudentCardPdfRenderer {
public:
  virtual ~StudentCardPdfRenderer() = default;

  /// The PDF bytes, built off the UI thread. An empty list fails at once
  /// with std::invalid_argument "No students to print."; a failed build
  /// reaches the caller.
  [[nodiscard]] virtual QFuture<QByteArray> render(const QList<Student>& students,
                                                   const std::optional<QString>& groupName,
                                                   CardPrintLayout layout) = 0;
};

}  // namespace quorvi
