#include "features/groups/presentation/pages/bulk_add_students_screen_route.h"

#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/pages/group_route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/bulk_add_students_screen.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>

namespace quorvi {

namespace {

// Every code in the students table, deleted rows included.
QSet<QString> bulkAddStoredStudentCodes() {
  QSet<QString> codes;
  if (!sl().isRegistered<AppDatabase>()) return codes;
  try {
    sl().get<AppDatabase>().connection().forEachRow(
        "SELECT code FROM students WHERE code IS NOT NULL AND code <> ''", {},
        [&codes](const RowReader& row) { codes.insert(row.get<QString>(0)); });
  } catch (const std::exception& error) {
    qWarning() << "[BulkAddStudents] stored codes unread error=" << error.what();
  }
  return codes;
}

}  // namespace

BulkAddStudentsScreen::Dependencies BulkAddStudentsScreen::Dependencies::fromContainer(
    std::function<void(const BulkStudentAddResult&)> close, std::function<void()> onBack) {
  Dependencies deps;
  ServiceLocator& l = sl();
  if (l.isRegistered<StudentsCubit>()) deps.students = l.getShared<StudentsCubit>();
  deps.addStudentsBulk = [](const QString& groupId, const std::vector<Student>& students) -> Result<BulkStudentAddResult> {
    if (!sl().isRegistered<StudentsRepository>()) return BulkStudentAddResult{};
    return sl().get<StudentsRepository>().addStudentsBulk(groupId, students);
  };
  deps.teacherId = [] {
    if (!sl().isRegistered<QSettings>()) return QString();
    return sl().get<QSettings>().value(QStringLiteral("teacher_id")).toString();
  };
  deps.storedCodes = &bulkAddStoredStudentCodes;
  deps.clock = [] { return QDateTime::currentDateTime(); };
  deps.pickDate = defaultStudentFormDatePicker();
  deps.clipboardText = [] {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
  };
  deps.close = std::move(close);
  deps.onBack = std::move(onBack);
  return deps;
}

QWidget* bulkAddStudentsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  auto back = [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/groups"));
  };
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [guard, back, pattern = state.pattern](const StudentGroup& group, QWidget* host) -> QWidget* {
        if (!sl().isRegistered<StudentsCubit>()) return new RoutePlaceholderPage(pattern, back, host);
        sl().getShared<StudentsCubit>()->loadStudents();
        return new BulkAddStudentsScreen(
            group,
            BulkAddStudentsScreen::Dependencies::fromContainer(
                [guard](const BulkStudentAddResult& result) {
                  if (guard) guard->pop(std::any(result));
                },
                back),
            host);
      },
      parent, {}, back);
}

}  // namespace quorvi
