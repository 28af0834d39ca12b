#pragma once

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quorvi {

class AppBottomSheet;
class PrintRecipientSelectionCubit;

/// One recipient row of the sheet: the label and a check box; a tap on the
/// row toggles it.
class PrintRecipientRow final : public QAbstractButton {
  Q_OBJECT
public:
  PrintRecipientRow(const QString& label, QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kHeight = 56;
  static constexpr int kBoxSize = 18;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
};

/// The sheet's view: the title, the count line, "select all", the list of
/// recipients and the continue button. It owns its state holder, which
/// starts with every recipient ticked and is closed with the view.
class PrintRecipientSelectionSheet final : public QWidget {
  Q_OBJECT
public:
  explicit PrintRecipientSelectionSheet(QStringList labels, QWidget* parent = nullptr);
  ~PrintRecipientSelectionSheet() override;

  [[nodiscard]] PrintRecipientSelectionCubit& cubit() const { return *cubit_; }
  [[nodiscard]] QString countText() const;
  [[nodiscard]] QPushButton* selectAllButton() const { return selectAll_; }
  [[nodiscard]] QPushButton* continueButton() const { return continue_; }
  [[nodiscard]] QList<PrintRecipientRow*> rows() const { return rows_; }

  /// The count line for `ticked` of `total`.
  [[nodiscard]] static QString countLine(int ticked, int total);
  /// The continue button's label for `ticked`.
  [[nodiscard]] static QString continueLabel(int ticked);

  [[nodiscard]] QSize sizeHint() const override;

  /// The sheet's height as a share of the window's.
  static constexpr double kHeightFactor = 0.8;

protected:
  void changeEvent(QEvent* event) override;

private:
  void render();
  void retranslate();

  QStringList labels_;
  std::unique_ptr<PrintRecipientSelectionCubit> cubit_;
  QLabel* title_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  QPushButton* continue_ = nullptr;
  QList<PrintRecipientRow*> rows_;
};

namespace print_recipients_detail {
/// Shows the sheet; `done` receives the ticked positions, or nothing when
/// the sheet is dismissed.
AppBottomSheet* showSheet(QWidget* context, const QStringList& labels,
                          std::function<void(std::optional<std::set<int>>)> done);
}  // namespace print_recipients_detail

/// Lets the teacher confirm who a print or export includes. `done` runs once
/// with the kept items in the order of `items`, or with nothing when the
/// sheet is dismissed. An empty list gives nothing and a single item gives
/// the list itself, both at once and without a sheet.
template <class T>
void selectPrintRecipients(QWidget* context, const QList<T>& items, const std::function<QString(const T&)>& labelOf,
                           std::function<void(std::optional<QList<T>>)> done) {
  if (items.isEmpty()) {
    if (done) done(std::nullopt);
    return;
  }
  if (items.size() == 1) {
    if (done) done(items);
    return;
  }
  QStringList labels;
  labels.reserve(items.size());
  for (const T& item : items) labels.append(labelOf(item));
  print_recipients_detail::showSheet(context, labels,
                                     [items, done = std::move(done)](std::optional<std::set<int>> ticked) {
                                       if (!done) return;
                                       if (!ticked) {
                                         done(std::nullopt);
                                         return;
                                       }
                                       QList<T> kept;
                                       for (int i = 0; i < items.size(); ++i) {
                                         if (ticked->count(i) > 0) kept.append(items[i]);
                                       }
                                       done(kept);
                                     });
}

}  // namespace quorvi
