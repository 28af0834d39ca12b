#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quorvi {

/// The application behind the router: shows the page of the current
/// location. Until the route table exists, a location shows a plain page
/// naming its path, except the onboarding location, which shows the real
/// onboarding.
class RoutedApplication final : public QWidget {
  Q_OBJECT
public:
  explicit RoutedApplication(const QString& initialLocation, QWidget* parent = nullptr);

  /// Replaces the current location and its page.
  void go(const QString& location);

  [[nodiscard]] const QString& location() const { return location_; }
  [[nodiscard]] QWidget* page() const { return page_; }

Q_SIGNALS:
  void locationChanged(const QString& location);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QString location_;
  QPointer<QWidget> page_;
};

}  // namespace quorvi
