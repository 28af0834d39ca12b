#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class QWidget;

namespace quorvi {

/// The date and time pickers the group form and the add-schedule sheet open.
/// Each answers once: the picked value, or none when dismissed. Tests give
/// their own answers; by default the app's dialogs ask.
struct GroupFormPickers {
  using TimeAnswer = std::function<void(std::optional<QTime>)>;
  using DateAnswer = std::function<void(std::optional<QDate>)>;

  /// A time typed in (not a dial), starting at `initial`, titled `title`.
  std::function<void(QWidget* context, QTime initial, const QString& title, TimeAnswer answer)> pickTime;
  /// A day from `first` to `last`, starting at `initial`.
  std::function<void(QWidget* context, QDate initial, QDate first, QDate last, DateAnswer answer)> pickDate;

  /// The app's time picker dialog and a calendar dialog.
  [[nodiscard]] static GroupFormPickers defaults();
  /// The given pickers, each missing one from the defaults.
  [[nodiscard]] GroupFormPickers orDefaults() const;
};

}  // namespace quorvi
