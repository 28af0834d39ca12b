/*
 * Creates a schedule set-up cubit through the locator's own registration when there is one, and
 * otherwise builds it directly over the shared StudentScheduleSetupRepository.
 */
#include "features/students/student_form_services.h"

#include "core/di/service_locator.h"
#include "features/students/domain/student_schedule_setup_repository.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"

namespace quorvi {

std::unique_ptr<StudentScheduleSetupCubit> createStudentScheduleSetupCubit() {
  ServiceLocator& locator = sl();
  if (locator.isRegistered<StudentScheduleSetupCubit>()) return locator.create<StudentScheduleSetupCubit>();
  return std::make_unique<StudentScheduleSetupCubit>(locator.getShared<StudentScheduleSetupRepository>());
}

}  // namespace quorvi
