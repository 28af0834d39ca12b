#pragma once

#include "features/settings/presentation/help/info_page_kit.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace quorvi {

/// The privacy policy in four sections, in Arabic in both languages.
class PrivacyPolicyScreen final : public InfoPage {
  Q_OBJECT
public:
  struct Section {
    QString title;
    QString body;
  };

  /// `onBack` goes back (the app bar's button, Escape).
  explicit PrivacyPolicyScreen(std::function<void()> onBack, QWidget* parent = nullptr);

  /// The four sections, in order.
  [[nodiscard]] static std::vector<Section> sections();

protected:
  void build() override;

private:
  QWidget* buildPolicySection(const Section& section, QWidget* parent);
};

}  // namespace quorvi
