#pragma once

#include "core/bloc/cubit.h"
#include "features/sessions/domain/session.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListView;
class QMenu;
class QStackedLayout;

namespace quorvi {

class AppBottomSheet;
class AppButton;
class UnrecordedSessionsCubit;
struct UnrecordedSessionsState;

/// The rows of the sheet: a day header before the first lesson of every
/// local calendar day, then one row per lesson, newest first.
class MissedSessionsListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Roles { KeyRole = Qt::UserRole + 1, IsHeaderRole };

  struct Row {
    /// Set for a day header, else empty.
    QString header;
    std::optional<Session> session;
  };
  /// The title of a lesson's row (its group's or student's name).
  using TitleOf = std::function<QString(const Session&)>;

  explicit MissedSessionsListModel(TitleOf titleOf, QObject* parent = nullptr);

  /// Sorts `sessions` newest first and lays out the day headers, named for
  /// `today` in `languageCode`.
  void setSessions(std::vector<Session> sessions, const QDate& today, const QString& languageCode);
  /// The header of a lesson's day: "Today"/"Yesterday" up to one day back,
  /// the weekday and date beyond.
  [[nodiscard]] static QString dayHeader(const QDateTime& start, const QDate& today, const QString& languageCode);

  [[nodiscard]] const Row& at(int row) const { return rows_.at(std::size_t(row)); }
  /// The row of a lesson's key ("missed-session-" + id), or -1.
  [[nodiscard]] int rowOfKey(const QString& key) const;
  [[nodiscard]] QString titleOf(const Session& session) const { return titleOf_ ? titleOf_(session) : QString(); }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;

private:
  TitleOf titleOf_;
  std::vector<Row> rows_;
};

/// The body of the unrecorded-lessons sheet: a spinner before the first
/// result, the list with its header and hint, or the all-recorded view. It
/// follows the state holder and closes its sheet with the lesson tapped.
class MissedSessionsSheet final : public QWidget {
  Q_OBJECT
public:
  enum class View { progress, list, allRecorded };

  struct Context {
    std::shared_ptr<UnrecordedSessionsCubit> unrecorded;
    MissedSessionsListModel::TitleOf titleOf;
    /// A status chosen in a row's menu ("postponed" or "cancelled").
    std::function<void(QWidget* context, const Session& session, const QString& status)> apply;
    std::function<QDateTime()> clock;
  };

  explicit MissedSessionsSheet(Context context, QWidget* parent = nullptr);
  ~MissedSessionsSheet() override;

  /// Shows the sheet over the window of `context`; `finished` gets the
  /// lesson tapped, or none.
  static AppBottomSheet* show(QWidget* context, Context sheetContext,
                              std::function<void(const std::optional<Session>&)> finished);

  [[nodiscard]] View view() const { return view_; }
  [[nodiscard]] QString titleText() const;
  /// The pill's count (not capped).
  [[nodiscard]] QString pillText() const;
  [[nodiscard]] MissedSessionsListModel* model() const { return model_; }
  [[nodiscard]] QListView* list() const { return list_; }
  [[nodiscard]] AppButton* closeButton() const { return close_; }

  /// What a tap on a lesson's row does: closes the sheet with it.
  void pick(const QString& sessionId);
  /// The more-actions menu of a lesson's row (shown unless `exec` is false).
  QMenu* openMoreActions(const QString& sessionId, bool exec = true);

  static constexpr int kMaxWidth = 640;
  static constexpr double kMaxHeightFactor = 0.85;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showState(const UnrecordedSessionsState& state);
  void finish(const std::optional<Session>& session);

  Context ctx_;
  std::function<void(const std::optional<Session>&)> finished_;
  Subscription subscription_;
  View view_ = View::progress;
  QStackedLayout* stack_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* pill_ = nullptr;
  QListView* list_ = nullptr;
  MissedSessionsListModel* model_ = nullptr;
  AppButton* close_ = nullptr;
  QWidget* allRecorded_ = nullptr;
};

}  // namespace quorvi
