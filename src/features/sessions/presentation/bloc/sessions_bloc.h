#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/sessions/presentation/bloc/sessions_event.h"
#include "features/sessions/presentation/bloc/sessions_state.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class AddSession;
class ConflictDetector;
class GetSessionsByDate;
class GetStudentSessions;
class UpdateSessionStatus;
class UpdateSessionUseCase;

/// The state holder of the screens that list, add, edit and re-status
/// single lessons: lays a day's occurrences before listing it, checks a new
/// or moved lesson for overlaps before writing it, and reloads the list it
/// showed after a successful write. One per screen; nothing is emitted
/// after `close()`.
class SessionsBloc final : public SafeEmitMixin<Cubit<SessionsState>> {
public:
  struct Dependencies {
    std::shared_ptr<GetSessionsByDate> getSessionsByDate;
    std::shared_ptr<GetStudentSessions> getStudentSessions;
    std::shared_ptr<AddSession> addSession;
    std::shared_ptr<UpdateSessionStatus> updateSessionStatus;
    std::shared_ptr<UpdateSessionUseCase> updateSession;
    std::shared_ptr<const ConflictDetector> conflicts;
    /// The schedule engine's `ensureMaterialized` over [from, to]; may throw.
    std::function<void(const QDateTime& from, const QDateTime& to)> ensureMaterialized;
  };

  static inline const QString kAddedText = QStringLiteral("تمت الإضافة بنجاح");
  static inline const QString kUpdatedText = QStringLiteral("تم التحديث بنجاح");
  static inline const QString kStatusChangedText = QStringLiteral("تم تحديث الحالة بنجاح");

  explicit SessionsBloc(Dependencies deps);
  ~SessionsBloc() override;

  /// Handles one event; ignored once closed.
  void add(const SessionsEvent& event);

private:
  void onLoadByDate(const LoadSessionsByDate& event);
  void onLoadByStudent(const LoadSessionsByStudent& event);
  void onAdd(const AddNewSession& event);
  void onUpdate(const UpdateSessionEvent& event);
  void onChangeStatus(const ChangeSessionStatus& event);

  /// The add and edit road: the overlap check unless skipped, then the write.
  void writeChecked(const Session& session, bool skipConflictCheck, bool isUpdate);
  /// The error state, or the success state and the reload of `remembered`.
  void finishWrite(const Result<Unit>& written, const QString& message, const SessionsState& remembered);
  /// Lays the day's occurrences; a failure only leaves the day as stored.
  void ensureDay(const QDateTime& date);
  /// Emits the warning and answers true when the lesson overlaps another.
  [[nodiscard]] bool warnOfConflicts(const Session& session, bool isUpdate);
  /// Queues the load that produced `remembered`, when it is a loaded list.
  void reloadState(const SessionsState& remembered);
  /// Inside a catch: the error becomes the error state.
  void failWithCurrentError();

  Dependencies deps_;
};

}  // namespace quorvi
