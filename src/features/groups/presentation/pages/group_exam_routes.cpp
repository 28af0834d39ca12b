#include "features/groups/presentation/pages/group_exam_routes.h"

#include "core/database/app_database.h"
#include "core/database/daos/exams_dao.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/groups/presentation/pages/group_exams_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace quorvi {

namespace {

std::function<void()> examRoutesBack(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/groups"));
  };
}

const GroupExamRouteExtra* examRouteExtra(const RouteState& state) { return state.extraAs<GroupExamRouteExtra>(); }

std::optional<StudentGroup> examRouteGroup(const RouteState& state) {
  if (const StudentGroup* group = state.extraAs<StudentGroup>()) return *group;
  if (const GroupExamRouteExtra* extra = examRouteExtra(state)) return extra->group;
  return std::nullopt;
}

// The exam handed over when it is the path's, else the live exam of that id.
std::optional<ExamData> examRouteExam(const RouteState& state, const QString& examId) {
  if (const GroupExamRouteExtra* extra = examRouteExtra(state); extra && extra->exam.id == examId) return extra->exam;
  if (!sl().isRegistered<AppDatabase>()) return std::nullopt;
  try {
    return sl().get<AppDatabase>().examsDao().getExamById(examId);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

QWidget* groupExamsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<ExamsCubit>()) return new RoutePlaceholderPage(state.pattern, examRoutesBack(router), parent);
  QPointer<AppRouter> guard(&router);
  auto back = examRoutesBack(router);
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), examRouteGroup(state),
      [guard, back](const StudentGroup& group, QWidget* host) -> QWidget* {
        GroupExamsScreen::Services services;
        services.exams = std::shared_ptr<ExamsCubit>(sl().create<ExamsCubit>());
        services.exams->loadExamsForGroup(group.id);
        services.push = [guard](const QString& to, std::any extra) {
          if (guard) guard->push(to, std::move(extra));
        };
        services.onBack = back;
        services.sheet = AddExamBottomSheet::Sources::fromContainer();
        return new GroupExamsScreen(group, std::move(services), host);
      },
      parent, {}, back);
}

QWidget* examScoresRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<ExamsCubit>() || !sl().isRegistered<StudentsCubit>())
    return new RoutePlaceholderPage(state.pattern, examRoutesBack(router), parent);
  QPointer<AppRouter> guard(&router);
  auto back = examRoutesBack(router);
  const QString examId = state.pathParameter(QStringLiteral("examId"));
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), examRouteGroup(state),
      [guard, back, state, examId](const StudentGroup& group, QWidget* host) -> QWidget* {
        const std::optional<ExamData> exam = examRouteExam(state, examId);
        if (!exam || exam->groupId != group.id) {
          const AppLocalizations& l10n = AppLocalizations::of(host);
          AppEmptyState::Options options;
          options.actionLabel = l10n.pick(u"رجوع", u"Back");
          options.onAction = back;
          return new AppEmptyState(EmptyIllustrationType::exams, QStringLiteral("الامتحان غير موجود"), options, host);
        }
        ExamScoresScreen::Services services;
        services.exams = std::shared_ptr<ExamsCubit>(sl().create<ExamsCubit>());
        services.exams->loadScoresForExam(exam->id);
        services.students = sl().getShared<StudentsCubit>();
        services.students->loadStudents();
        services.onBack = back;
        services.openComposer = [guard](const CertificateComposerArgs& args) {
          if (guard) guard->push(QStringLiteral("/certificates/new"), std::any(args));
        };
        return new ExamScoresScreen(group, *exam, std::move(services), host);
      },
      parent, {}, back);
}

}  // namespace quorvi
