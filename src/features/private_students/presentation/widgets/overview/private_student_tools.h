#pragma once

#include "core/bloc/cubit.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;

namespace quorvi {

class PrivateStudentActions;
class StudentFinanceCubit;

/// "Student tools": the four main tools of a private student in one row
/// and the others in the "All tools" sheet. A tool whose action reports a
/// change runs `onChanged` (the page reloads the lessons, then the student).
class PrivateStudentTools final : public QWidget {
  Q_OBJECT
public:
  struct Services {
    /// The workspace's finance state holder (borrowed); the payment tool
    /// follows it.
    StudentFinanceCubit* finance = nullptr;
    std::shared_ptr<PrivateStudentActions> actions;
  };

  /// The tool ids in table order.
  static const QStringList& toolIds();
  /// The four shown on the block; the rest are in the sheet.
  static const QStringList& mainToolIds();

  PrivateStudentTools(Student student, QHash<QString, QString> groupNames, std::optional<Session> currentOrNext,
                      std::function<void()> onChanged, std::function<void()> openSessions, Services services,
                      QWidget* parent = nullptr);

  void setInputs(const Student& student, const QHash<QString, QString>& groupNames,
                 const std::optional<Session>& currentOrNext);

  /// The tile of `id` on the block, or in the open sheet; null when absent.
  [[nodiscard]] QAbstractButton* tile(const QString& id) const;
  /// The ids of the tools in the sheet as it would open now.
  [[nodiscard]] QStringList sheetToolIds() const;
  /// Opens the "All tools" sheet.
  AppBottomSheet* openAllTools();
  [[nodiscard]] AppBottomSheet* sheet() const { return sheet_; }
  /// Runs a tool's action as its tile would; nothing for a disabled one.
  void runTool(const QString& id);

protected:
  void changeEvent(QEvent* event) override;

private:
  struct Tool;
  [[nodiscard]] std::vector<Tool> tools() const;
  void rebuild();
  void reportedChange(bool changed, bool reloads);

  Student student_;
  QHash<QString, QString> groupNames_;
  std::optional<Session> lesson_;
  std::function<void()> onChanged_;
  std::function<void()> openSessions_;
  Services services_;
  QWidget* row_ = nullptr;
  QPointer<AppBottomSheet> sheet_;
};

}  // namespace quorvi
