#pragma once

#include <QWidget>

#include <memory>

#ifndef Q_MOC_RUN
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#endif

namespace quorvi {

class AdditionalDueTypesCubit;

/// "Manage saved dues": the types tab under its own state holder, made from
/// the container and closed with the page.
class AdditionalDueTypesManagementScreen final : public QWidget {
  Q_OBJECT
public:
  /// Without a state holder one is made from the container.
  explicit AdditionalDueTypesManagementScreen(std::unique_ptr<AdditionalDueTypesCubit> cubit = nullptr,
                                              QWidget* parent = nullptr);
  ~AdditionalDueTypesManagementScreen() override;

  /// Pushes the page over `context`'s window.
  static void push(QWidget* context);

  [[nodiscard]] AdditionalDueTypesCubit* cubit() const { return cubit_.get(); }

private:
  std::unique_ptr<AdditionalDueTypesCubit> cubit_;
};

}  // namespace quorvi
