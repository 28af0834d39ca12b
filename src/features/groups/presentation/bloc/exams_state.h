#pragma once

#include "core/database/daos/exams_dao.h"
#include "core/database/tables/exam_tables.h"

#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

struct ExamsInitial {
  friend bool operator==(const ExamsInitial&, const ExamsInitial&) = default;
};

/// An operation is running.
struct ExamsLoading {
  friend bool operator==(const ExamsLoading&, const ExamsLoading&) = default;
};

/// A group's live exams, newest date first.
struct ExamsLoaded {
  std::vector<ExamData> exams;
  friend bool operator==(const ExamsLoaded&, const ExamsLoaded&) = default;
};

/// One live exam and its live scores.
struct ExamScoresLoaded {
  ExamData exam;
  std::vector<ExamScoreData> scores;
  friend bool operator==(const ExamScoresLoaded&, const ExamScoresLoaded&) = default;
};

/// One student's live scores, each with its exam.
struct StudentExamsLoaded {
  std::vector<StudentExamResult> results;
  friend bool operator==(const StudentExamsLoaded&, const StudentExamsLoaded&) = default;
};

/// A write finished; `message` (Arabic) is for the user.
struct ExamsOperationSuccess {
  QString message;
  friend bool operator==(const ExamsOperationSuccess&, const ExamsOperationSuccess&) = default;
};

/// A load or write failed or was refused; `message` is Arabic.
struct ExamsError {
  QString message;
  friend bool operator==(const ExamsError&, const ExamsError&) = default;
};

using ExamsState = std::variant<ExamsInitial, ExamsLoading, ExamsLoaded, ExamScoresLoaded, StudentExamsLoaded,
                                ExamsOperationSuccess, ExamsError>;

}  // namespace quorvi
