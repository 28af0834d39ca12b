#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace quorvi {

class AppRouter;
class StudentPaymentHistoryCubit;
struct RouteState;

/// Every payment a student made, grouped by month, with the student's
/// totals in one currency and the filter chips. It owns its state holder,
/// loads the student when built and closes the holder when it goes.
class StudentPaymentHistoryScreen final : public QWidget {
  Q_OBJECT
public:
  struct Arguments {
    QString studentId;
    QString studentName;
    QString currency = QStringLiteral("EGP");
    QHash<QString, QString> groupNames;
  };

  StudentPaymentHistoryScreen(Arguments arguments, std::unique_ptr<StudentPaymentHistoryCubit> cubit,
                              std::function<void()> onBack, QWidget* parent = nullptr);
  ~StudentPaymentHistoryScreen() override;

  /// The student id, name, currency and group names from the route: its
  /// path's student and, when the extra is the student's payments line, its
  /// name, currency and groups.
  [[nodiscard]] static Arguments argumentsFrom(const QString& studentId, const std::any& extra);

  [[nodiscard]] const Arguments& arguments() const { return arguments_; }
  [[nodiscard]] StudentPaymentHistoryCubit& cubit() const { return *cubit_; }
  /// "loading", "error" or "loaded".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] QWidget* body() const { return body_; }

  [[nodiscard]] static QString title(bool english);

private:
  void onState();
  void dropBody();

  Arguments arguments_;
  std::unique_ptr<StudentPaymentHistoryCubit> cubit_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  QString mode_;
};

/// "/finance/students/:studentId/payments": the screen over a new state
/// holder from the account scope.
[[nodiscard]] QWidget* studentPaymentHistoryRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
