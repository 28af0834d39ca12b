#pragma once

#include "core/platform/hosted_backend_client.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class AppDatabase;
class GetStudentFinance;
struct StudentData;
struct TeacherData;

/// Builds the portal data document of one student from the local database:
/// the object uploaded whole as the `data` of the student's portal row.
class ParentPortalDocumentBuilder {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    GetStudentFinance* finance = nullptr;
    /// The build time; every time inside the document is local.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit ParentPortalDocumentBuilder(Dependencies deps);

  /// Throws PortalSyncException with the message of a finance failure;
  /// database errors reach the caller unchanged.
  [[nodiscard]] BackendJson build(const StudentData& student, const TeacherData& teacher) const;

private:
  Dependencies deps_;
};

}  // namespace quorvi
