#pragma once

#include "features/student_detail/presentation/widgets/student_detail_body.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace quorvi {

class GroupsCubit;
class SessionsBloc;
class StudentsCubit;

/// Chooses what the student page shows from the students state: the error
/// view with its Retry, the loading indicator, the not-found view, or the
/// body of the found student with the data collected from the groups and
/// sessions states. The body stays while a student is shown and takes every
/// change as new data.
class StudentDetailView final : public QWidget {
  Q_OBJECT
public:
  enum class Shown { error, loading, nothing, notFound, student };

  struct Holders {
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    /// The page's own; outlives the view.
    SessionsBloc* sessions = nullptr;
  };

  /// `back` closes the page from the views that have no top bar.
  StudentDetailView(QString studentId, Holders holders, StudentDetailBody::Services bodyServices,
                    std::function<void()> back, QWidget* parent = nullptr);

  [[nodiscard]] const QString& studentId() const { return studentId_; }
  [[nodiscard]] Shown shown() const { return shown_; }
  /// Null unless a student is shown.
  [[nodiscard]] StudentDetailBody* body() const { return body_; }
  /// Null unless the error view is shown.
  [[nodiscard]] QWidget* errorView() const { return error_; }

  /// The fixed Arabic text of the not-found view, shown in both languages.
  static inline const QString kNotFoundText = QStringLiteral("لم يتم العثور على الطالب");

private:
  void refresh();
  void showOnly(Shown shown, QWidget* content);
  [[nodiscard]] QWidget* withBack(QWidget* content);

  QString studentId_;
  Holders holders_;
  StudentDetailBody::Services bodyServices_;
  std::function<void()> back_;
  Shown shown_ = Shown::nothing;
  QVBoxLayout* column_ = nullptr;
  QPointer<StudentDetailBody> body_;
  QPointer<QWidget> error_;
  QString errorMessage_;
};

}  // namespace quorvi
