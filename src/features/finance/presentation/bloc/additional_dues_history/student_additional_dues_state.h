/*
 * The four states a view of one student's additional dues can be in, gathered in one variant so
 * that exactly one holds at a time. Equality compares the fields, so two loading states are equal
 * while two loaded ones differ as soon as their results do.
 */
#pragma once

#include "features/finance/domain/entities/additional_due_entities.h"

#include <QString>

#include <variant>

namespace quorvi {

/// The one filter the student's additional dues have.
enum class StudentAdditionalDuesFilter { all };

struct StudentAdditionalDuesInitial {
  friend bool operator==(const StudentAdditionalDuesInitial&, const StudentAdditionalDuesInitial&) = default;
};
struct StudentAdditionalDuesLoading {
  friend bool operator==(const StudentAdditionalDuesLoading&, const StudentAdditionalDuesLoading&) = default;
};
// The filter travels with the result, so each new read starts from `all`.
struct StudentAdditionalDuesLoaded {
  StudentAdditionalDuesResult result;
  StudentAdditionalDuesFilter filter = StudentAdditionalDuesFilter::all;
  friend bool operator==(const StudentAdditionalDuesLoaded&, const StudentAdditionalDuesLoaded&) = default;
};
struct StudentAdditionalDuesError {
  QString message;
  friend bool operator==(const StudentAdditionalDuesError&, const StudentAdditionalDuesError&) = default;
};

using StudentAdditionalDuesState = std::variant<StudentAdditionalDuesInitial, StudentAdditionalDuesLoading,
                                                StudentAdditionalDuesLoaded, StudentAdditionalDuesError>;

}  // namespace quorvi
