#pragma once

#include <QString>

#include <stdexcept>

namespace quorvi {

/// A lesson-data write refused its arguments before touching the database;
/// the text is the fixed message alone.
class LessonArgumentError : public std::invalid_argument {
public:
  explicit LessonArgumentError(const QString& message) : std::invalid_argument(message.toStdString()) {}
};

/// A lesson-data write refused by the stored state (a missing row, a lesson
/// outside its group's window, attendance before the start); nothing was
/// written.
class LessonStateError : public std::logic_error {
public:
  explicit LessonStateError(const QString& message) : std::logic_error(message.toStdString()) {}
};

}  // namespace quorvi
