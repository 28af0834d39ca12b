#pragma once

#include <QString>

namespace quorvi {

/// The platform's in-app review facility and its app-store fallback.
class InAppReview {
public:
  virtual ~InAppReview() = default;
  /// Whether an in-app review can be asked for; may throw.
  [[nodiscard]] virtual bool isAvailable() = 0;
  virtual void requestReview() = 0;
  /// Opens the application's store page for `appStoreId` when the platform
  /// can open such a link; false when nothing was opened.
  virtual bool openStoreListing(const QString& appStoreId) = 0;
};

/// The desktop build has neither an in-app review nor an app store: both
/// calls only log, so the rate action records the answer and nothing opens.
class DesktopInAppReview final : public InAppReview {
public:
  [[nodiscard]] bool isAvailable() override;
  void requestReview() override;
  bool openStoreListing(const QString& appStoreId) override;
};

}  // namespace quorvi
