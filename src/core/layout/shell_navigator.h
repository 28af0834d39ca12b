#pragma once

#include <QObject>
#include <QString>

namespace quorvi {

class AppRouter;

/// What the shell needs of the router: the selected branch, branch
/// selection, the current location and the two ways to open a page.
class ShellNavigator : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  /// The selected branch (0 to 4), -1 when none.
  [[nodiscard]] virtual int currentBranchIndex() const = 0;
  /// Shows branch `index` as it was left, or at its initial location.
  virtual void goBranch(int index, bool initialLocation) = 0;
  /// The current location, with its query.
  [[nodiscard]] virtual QString location() const = 0;
  virtual void go(const QString& location) = 0;
  virtual void push(const QString& location) = 0;

  /// The path of the current location, without query or fragment.
  [[nodiscard]] QString currentPath() const;

Q_SIGNALS:
  /// The location or the selected branch changed.
  void changed();
};

/// The application router seen as the shell's navigator.
class AppRouterShellNavigator final : public ShellNavigator {
  Q_OBJECT
public:
  explicit AppRouterShellNavigator(AppRouter& router, QObject* parent = nullptr);

  [[nodiscard]] int currentBranchIndex() const override;
  void goBranch(int index, bool initialLocation) override;
  [[nodiscard]] QString location() const override;
  void go(const QString& location) override;
  void push(const QString& location) override;

private:
  AppRouter& router_;
};

/// True when `path` is `prefix` or lies below it, matching whole segments
/// ("/reports/parent" is below "/reports"; "/reportsx" is not).
[[nodiscard]] bool pathIsWithin(const QString& path, const QString& prefix);

}  // namespace quorvi
