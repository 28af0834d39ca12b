#pragma once

#include "core/services/app_link_settings.h"
#include "core/utils/whatsapp_settings.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/icons/material_icon.h"
#include "features/settings/presentation/help/info_page_kit.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class StyledText;

/// One question of the help centre: the question as the title, the answer
/// shown while the entry is open. A tap opens or closes it.
class HelpFaqEntry final : public AppCard {
  Q_OBJECT
public:
  HelpFaqEntry(int index, const QString& question, const QString& answer, bool open,
               std::function<void(int index, bool open)> onToggled, QWidget* parent = nullptr);

  [[nodiscard]] int index() const { return index_; }
  [[nodiscard]] bool isOpen() const { return open_; }
  /// Opens or closes the answer, as a tap does.
  void toggle();
  [[nodiscard]] bool arrowUp() const { return arrowUp_; }
  void setArrowUp(bool up);
  [[nodiscard]] StyledText* answerText() const { return answer_; }

private:
  int index_;
  bool open_;
  bool arrowUp_ = false;
  std::function<void(int, bool)> onToggled_;
  InfoIconBadge* arrow_ = nullptr;
  StyledText* answer_ = nullptr;
};

/// The support page: the welcome hero, the two chat actions with their
/// prepared messages, the direct chat, the official pages and the frequently
/// asked questions. It stores nothing; every action leaves the app.
class HelpCenterScreen final : public InfoPage {
  Q_OBJECT
public:
  struct Dependencies {
    /// Goes back (the app bar's button, Escape).
    std::function<void()> onBack;
    /// The support number and the click-to-chat host.
    WhatsAppSettings whatsapp;
    /// The website and social pages.
    AppLinkSettings links;

    [[nodiscard]] static Dependencies defaults(std::function<void()> onBack);
  };

  explicit HelpCenterScreen(Dependencies deps, QWidget* parent = nullptr);

  /// The prepared messages of the suggestion, inquiry and direct-chat actions.
  [[nodiscard]] static QString suggestionMessage();
  [[nodiscard]] static QString inquiryMessage();
  [[nodiscard]] static QString directChatMessage();

  /// Opens the support chat with `message` typed in; without a support
  /// number it says so.
  void openSupportChat(const QString& message);
  /// Opens `url` outside the app; says so when it could not.
  void launchUrl(const QUrl& url);

  /// The question whose answer was last opened; -1 after any answer closed.
  [[nodiscard]] int expandedIndex() const { return expandedIndex_; }
  [[nodiscard]] const std::vector<HelpFaqEntry*>& faqEntries() const { return faq_; }

protected:
  void build() override;

private:
  void onFaqToggled(int index, bool open);
  QWidget* buildActionCard(QRgb color, const MaterialIcon& icon, const QString& title, const QString& text,
                           std::function<void()> action, const QString& name, QWidget* parent);
  QWidget* buildSocialTile(QRgb color, const MaterialIcon& icon, const QString& title, const QUrl& url,
                           const QString& name, QWidget* parent);

  Dependencies deps_;
  int expandedIndex_ = -1;
  std::vector<HelpFaqEntry*> faq_;
};

}  // namespace quorvi
