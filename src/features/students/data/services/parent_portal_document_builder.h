#pragma once

#include "core/platform/hosted_backend_client.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

namespace quorvi {

class AppDatabase;
class GetStudentFinance;
class PerformancePeriodProjections;
struct StudentData;
struct TeacherData;

/// What a portal link lets the guardian read, from its permission keys
/// ("attendance", "grades", "schedule", "payments", "notes").
struct ParentPortalGrants {
  bool attendance = false;
  bool grades = false;
  bool schedule = false;
  bool payments = false;
  bool notes = false;

  [[nodiscard]] static ParentPortalGrants fromKeys(const QStringList& keys);
  [[nodiscard]] static ParentPortalGrants all();
  friend bool operator==(const ParentPortalGrants&, const ParentPortalGrants&) = default;
};

/// Builds the portal data document of one student from the local database:
/// the object uploaded whole as the `data` of the student's portal row.
/// A section the link does not grant never leaves the device: its keys
/// stay, null or empty, as for a student without such data.
class ParentPortalDocumentBuilder {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    GetStudentFinance* finance = nullptr;
    /// The lessons the month's performance summary scores.
    const PerformancePeriodProjections* performance = nullptr;
    /// The build time; every time inside the document is local.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit ParentPortalDocumentBuilder(Dependencies deps);

  /// Throws PortalSyncException with the message of a finance failure;
  /// database errors reach the caller unchanged.
  [[nodiscard]] BackendJson build(const StudentData& student, const TeacherData& teacher,
                                  const ParentPortalGrants& grants) const;

private:
  Dependencies deps_;
};

}  // namespace quorvi
