#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace quorvi {

class PortalCubit;
class PortalStudentSwitcher;

/// The guardian portal page of `/p/<token>`: opens the session for the
/// link's token at once and shows the state holder's state. It owns the
/// state holder and closes it when it goes.
class ParentPortalScreen final : public QWidget {
  Q_OBJECT
public:
  ParentPortalScreen(QString token, std::shared_ptr<PortalCubit> cubit, QWidget* parent = nullptr);
  ~ParentPortalScreen() override;

  [[nodiscard]] PortalCubit& cubit() const { return *cubit_; }
  [[nodiscard]] PortalStudentSwitcher* switcher() const { return switcher_; }
  /// The body shown for the current state.
  [[nodiscard]] QWidget* body() const { return body_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void showState();

  std::shared_ptr<PortalCubit> cubit_;
  QVBoxLayout* layout_;
  PortalStudentSwitcher* switcher_;
  QPointer<QWidget> body_;
  int shownKind_ = -1;
};

}  // namespace quorvi
