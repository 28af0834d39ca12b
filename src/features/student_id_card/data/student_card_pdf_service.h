#pragma once

#include "core/database/tables/core_tables.h"
#include "features/student_id_card/data/card_pdf_builder.h"
#include "features/students/domain/student.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace quorvi {

/// The printable PDF of a list of students' cards: a job prepared on the UI
/// thread, built on a short-lived worker, only the bytes coming back.
class StudentCardPdfService final {
public:
  StudentCardPdfService() = delete;

  /// The PDF bytes. An empty list fails at once with std::invalid_argument
  /// "No students to print."; a failure of the build is logged as
  /// "Student card PDF failed: <error>" and reaches the caller.
  [[nodiscard]] static QFuture<QByteArray> render(const QList<Student>& students,
                                                  const std::optional<QString>& groupName, CardPrintLayout layout);
  /// The worker half of render: builds the job's PDF on a worker thread.
  [[nodiscard]] static QFuture<QByteArray> renderJob(CardPrintJob job);
  /// The self-contained job (UI thread); registers the card faces with the
  /// font database on the way.
  [[nodiscard]] static CardPrintJob prepare(const QList<Student>& students, const std::optional<QString>& groupName,
                                            CardPrintLayout layout);
  /// The bytes of each face file of `font`, read once per process (UI thread).
  [[nodiscard]] static QHash<QString, QByteArray> loadFontBytes(const CardFont& font);

  /// Student id to trimmed photo path, for the students whose photo file exists.
  [[nodiscard]] static QHash<QString, QString> existingPhotos(const QList<Student>& students);
  /// Student id to parent-portal link of its active link; empty without an
  /// open account, a configured portal page, or on any error. Of several
  /// active links the latest changed one is taken, so every print carries
  /// the same code.
  [[nodiscard]] static QHash<QString, QString> resolvePortalUrls(const QStringList& studentIds);
  /// The teacher's profile row; none without an account or on any error.
  [[nodiscard]] static std::optional<TeacherData> loadTeacher();
};

}  // namespace quorvi
