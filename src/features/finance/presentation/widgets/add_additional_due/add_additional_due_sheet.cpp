#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"

#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"

namespace quorvi {

QFuture<std::optional<bool>> showAddAdditionalDueSheet(QWidget*, const AddAdditionalDueSheetInputs&) {
  return QtFuture::makeReadyFuture(std::optional<bool>{});
}

QFuture<std::optional<QStringList>> showAdditionalDueStudentPickerSheet(QWidget*, const QStringList&, bool) {
  return QtFuture::makeReadyFuture(std::optional<QStringList>{});
}

QFuture<std::optional<QString>> showAdditionalDueGroupPickerSheet(QWidget*, const std::optional<QString>&) {
  return QtFuture::makeReadyFuture(std::optional<QString>{});
}

AddAdditionalDueSheet::AddAdditionalDueSheet(AddAdditionalDueCubit* cubit, QStringList typeNames,
                                             std::optional<QString> preselectedStudentName,
                                             std::optional<QString> preselectedGroupName, Pickers pickers,
                                             QWidget* parent)
    : QWidget(parent),
      cubit_(cubit),
      typeNames_(std::move(typeNames)),
      preselectedStudentName_(std::move(preselectedStudentName)),
      preselectedGroupName_(std::move(preselectedGroupName)),
      pickers_(std::move(pickers)) {}

AddAdditionalDueSheet::~AddAdditionalDueSheet() = default;

QStringList AddAdditionalDueSheet::suggestionsFor(const QStringList&, const QString&) { return {}; }
QString AddAdditionalDueSheet::countText(int, bool) { return {}; }
QString AddAdditionalDueSheet::successText(int, bool) { return {}; }
void AddAdditionalDueSheet::render() {}
void AddAdditionalDueSheet::showSuggestions() {}
void AddAdditionalDueSheet::pickGroup() {}
void AddAdditionalDueSheet::pickStudents() {}

}  // namespace quorvi
