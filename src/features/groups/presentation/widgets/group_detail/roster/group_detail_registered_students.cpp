#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"

#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"

namespace quorvi {

GroupDetailRegisteredStudents::GroupDetailRegisteredStudents(StudentGroup group,
                                                             std::shared_ptr<StudentsCubit> students,
                                                             std::shared_ptr<GroupsCubit> groups, Options options,
                                                             QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      students_(std::move(students)),
      groups_(std::move(groups)),
      options_(std::move(options)) {}

GroupDetailRegisteredStudents::~GroupDetailRegisteredStudents() = default;

void GroupDetailRegisteredStudents::setGroup(const StudentGroup& group) { group_ = group; }
QString GroupDetailRegisteredStudents::normalize(const QString& text) { return text.toLower().trimmed(); }
bool GroupDetailRegisteredStudents::matches(const Student&, const QString& query) { return query.isEmpty(); }
std::vector<Student> GroupDetailRegisteredStudents::membersOf(const std::vector<Student>&, const QString&) {
  return {};
}
void GroupDetailRegisteredStudents::setSearchText(const QString& text) { query_ = normalize(text); }
void GroupDetailRegisteredStudents::onStudentAction(GroupStudentAction, const Student&) {}
QString GroupDetailRegisteredStudents::bodyName() const { return QStringLiteral("nothing"); }
void GroupDetailRegisteredStudents::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void GroupDetailRegisteredStudents::render() {}
void GroupDetailRegisteredStudents::refilter() {}
void GroupDetailRegisteredStudents::retranslate() {}

}  // namespace quorvi
