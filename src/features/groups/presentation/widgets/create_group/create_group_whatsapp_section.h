#pragma once

#include <QWidget>

class QLineEdit;

namespace quorvi {

class CreateGroupTextField;

/// Step 4: the group's WhatsApp invitation link. The field checks itself
/// once the user has typed in it: a text that is not blank and is not a
/// group invitation link shows an error.
class CreateGroupWhatsappSection final : public QWidget {
  Q_OBJECT
public:
  explicit CreateGroupWhatsappSection(QLineEdit* linkController, QWidget* parent = nullptr);

  [[nodiscard]] CreateGroupTextField* field() const { return field_; }
  /// An invitation link that the link check accepts, shown as the hint.
  static constexpr const char* kExampleLink = "https://chat.whatsapp.com/invite-code";

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void check();

  CreateGroupTextField* field_ = nullptr;
  bool touched_ = false;
};

}  // namespace quorvi
