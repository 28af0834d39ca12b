#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/domain/entities/additional_due_entities.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace quorvi {

class AdditionalDuesRepository;

struct AdditionalDueTypesInitial {
  friend bool operator==(const AdditionalDueTypesInitial&, const AdditionalDueTypesInitial&) = default;
};
struct AdditionalDueTypesLoading {
  friend bool operator==(const AdditionalDueTypesLoading&, const AdditionalDueTypesLoading&) = default;
};
/// The types as storage ordered them (by name, byte by byte).
struct AdditionalDueTypesLoaded {
  std::vector<AdditionalDueType> types;
  friend bool operator==(const AdditionalDueTypesLoaded&, const AdditionalDueTypesLoaded&) = default;
};
struct AdditionalDueTypesError {
  QString message;
  friend bool operator==(const AdditionalDueTypesError&, const AdditionalDueTypesError&) = default;
};

using AdditionalDueTypesState = std::variant<AdditionalDueTypesInitial, AdditionalDueTypesLoading,
                                             AdditionalDueTypesLoaded, AdditionalDueTypesError>;

/// The saved due types. Every write shows the loading state, then reloads
/// with the inactive choice of the last load before it answers, so a view
/// that waits for the answer already holds the fresh list.
class AdditionalDueTypesCubit final : public SafeEmitMixin<Cubit<AdditionalDueTypesState>> {
public:
  explicit AdditionalDueTypesCubit(std::shared_ptr<AdditionalDuesRepository> repository);

  void load(bool includeInactive = false);
  /// True when stored.
  bool createType(const AdditionalDueType& type);
  /// True when a row changed.
  bool updateType(const AdditionalDueType& type);
  /// False for a type an issued due uses; it stays.
  bool deleteIfUnused(const QString& id);
  bool setActive(const QString& id, bool isActive);

  [[nodiscard]] bool includeInactive() const { return includeInactive_; }

private:
  template <class Write>
  bool runWrite(Write&& write);

  std::shared_ptr<AdditionalDuesRepository> repository_;
  bool includeInactive_ = false;
};

}  // namespace quorvi
