#pragma once

#include "features/finance/domain/entities/additional_due_entities.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

/// The status chips of the additional dues history, in display order.
enum class AdditionalDuesOverviewFilter { all, unpaid, partial, paid, overdue };

struct AdditionalDuesOverviewInitial {
  friend bool operator==(const AdditionalDuesOverviewInitial&, const AdditionalDuesOverviewInitial&) = default;
};
struct AdditionalDuesOverviewLoading {
  friend bool operator==(const AdditionalDuesOverviewLoading&, const AdditionalDuesOverviewLoading&) = default;
};

/// Every additional due as read, with the chip and the search text. The
/// items are shared between the states of one read, so a keystroke copies
/// nothing.
struct AdditionalDuesOverviewLoaded {
  /// A student's display name from the student's id.
  using NameLookup = std::function<QString(const QString& studentId)>;

  std::shared_ptr<const std::vector<StudentAdditionalDueView>> items;
  AdditionalDuesOverviewFilter filter = AdditionalDuesOverviewFilter::all;
  QString query;

  AdditionalDuesOverviewLoaded(std::vector<StudentAdditionalDueView> read, AdditionalDuesOverviewFilter selected,
                               QString text);
  AdditionalDuesOverviewLoaded(std::shared_ptr<const std::vector<StudentAdditionalDueView>> read,
                               AdditionalDuesOverviewFilter selected, QString text);

  [[nodiscard]] AdditionalDuesOverviewLoaded copyWith(std::optional<AdditionalDuesOverviewFilter> selected,
                                                      std::optional<QString> text) const;
  /// The items passing the filter and the query (as typed, case-blind, on
  /// the looked-up name or the due's name), in their order.
  [[nodiscard]] std::vector<const StudentAdditionalDueView*> filteredItems(const NameLookup& nameOf) const;

  /// Whether `filter` keeps a due of `status`.
  [[nodiscard]] static bool accepts(AdditionalDuesOverviewFilter filter, PaymentStatus status);

  friend bool operator==(const AdditionalDuesOverviewLoaded& a, const AdditionalDuesOverviewLoaded& b);
};

struct AdditionalDuesOverviewError {
  QString message;
  friend bool operator==(const AdditionalDuesOverviewError&, const AdditionalDuesOverviewError&) = default;
};

using AdditionalDuesOverviewState = std::variant<AdditionalDuesOverviewInitial, AdditionalDuesOverviewLoading,
                                                 AdditionalDuesOverviewLoaded, AdditionalDuesOverviewError>;

}  // namespace quorvi
