#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#ifndef Q_MOC_RUN
#include "core/bloc/cubit.h"
#include "core/services/value_notifier.h"
#endif

class QVBoxLayout;

namespace quorvi {

struct CloudChangeAlert;

/// Shows its child unchanged and, whenever the cloud check reports a copy
/// that another device changed, a notice on the window's snack-bar host
/// that stays until "Review" (which opens the data and backup page) or a
/// dismissal. Each alert is shown once: it is cleared when shown.
class CloudChangeNotice final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The process-wide alert by default.
    ValueNotifier<std::optional<CloudChangeAlert>>* alert = nullptr;
    /// Opens a page on top of the current one; the app's router by default.
    std::function<void(const QString& location)> push;

    [[nodiscard]] static Dependencies defaults();
  };

  explicit CloudChangeNotice(QWidget* child = nullptr, QWidget* parent = nullptr);
  CloudChangeNotice(QWidget* child, Dependencies deps, QWidget* parent = nullptr);
  ~CloudChangeNotice() override;

  [[nodiscard]] QWidget* child() const { return child_; }
  /// Replaces the child (the old one is deleted); null shows nothing.
  void setChild(QWidget* child);

  static constexpr const char* kReviewLocation = "/data-backup";

private:
  void handleAlert();

  Dependencies deps_;
  QVBoxLayout* layout_ = nullptr;
  QPointer<QWidget> child_;
  Subscription subscription_;
};

}  // namespace quorvi
