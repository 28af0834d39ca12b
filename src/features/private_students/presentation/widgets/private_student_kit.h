#pragma once

#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/private_students/domain/private_session_status.h"
#include "features/sessions/domain/session.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class AppButton;
class RangeNavigatorBar;

/// A text style of the private student screens, read from the theme at paint
/// time.
struct PrivateTextStyle {
  StyledText::FontFn font;
  StyledText::ColorFn color;
};

struct PrivateText {
  PrivateText() = delete;
  [[nodiscard]] static PrivateTextStyle sectionTitle();
  [[nodiscard]] static PrivateTextStyle caption();
  [[nodiscard]] static PrivateTextStyle value();
  [[nodiscard]] static StyledText* make(const QString& text, const PrivateTextStyle& style, QWidget* parent = nullptr);
};

/// The card surface of the private student screens.
class PrivateSurface final : public AppCard {
public:
  explicit PrivateSurface(QWidget* child, std::function<void()> onTap = {},
                          QMargins padding = QMargins(16, 16, 16, 16), QWidget* parent = nullptr);
};

/// A section title with an optional glyph tile and trailing text button.
class PrivateSectionTitle final : public QWidget {
public:
  PrivateSectionTitle(const QString& title, AppButton* trailing = nullptr,
                      std::optional<QuorviGlyph> glyph = std::nullopt, QWidget* parent = nullptr);
  [[nodiscard]] StyledText* titleText() const { return title_; }

private:
  StyledText* title_;
};

/// A rounded chevron that points forward in the reading direction.
class PrivateForwardChevron final : public QWidget {
public:
  explicit PrivateForwardChevron(int size = 18, QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override { return {size_, size_}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int size_;
};

/// A small rounded label of a lesson's status, on a 12 % tint of its colour.
class PrivateSessionStatusChip final : public QWidget {
public:
  PrivateSessionStatusChip(const Session& lesson, SessionLiveStatus liveStatus, QWidget* parent = nullptr);
  [[nodiscard]] const PrivateSessionStatusResolution& resolution() const { return resolution_; }
  [[nodiscard]] QString text() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  PrivateSessionStatusResolution resolution_;
};

/// Previous and next month around the month's name, with an optional
/// "Back to this month" button. No bounds of its own.
class PeriodMonthNavigator final : public QWidget {
public:
  using OnChange = std::function<void(QDate)>;
  PeriodMonthNavigator(QDate month, OnChange onChange, std::function<void()> onBack = {},
                       QWidget* parent = nullptr);

  void setMonth(QDate month);
  [[nodiscard]] QDate month() const { return month_; }
  [[nodiscard]] RangeNavigatorBar* bar() const { return bar_; }
  /// Null without a go-back action.
  [[nodiscard]] AppButton* backButton() const { return back_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  QDate month_;
  OnChange onChange_;
  RangeNavigatorBar* bar_ = nullptr;
  AppButton* back_ = nullptr;
};

}  // namespace quorvi
