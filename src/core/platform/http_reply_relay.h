#pragma once

// The end of one request: its reply's signals reach these slots. Qt frees a
// reply's connections on whichever thread cleans them, its network thread
// included; connections made by signal name leave nothing of ours (no slot
// object, no captured state) for that thread to free.

#include "core/platform/http_client.h"

#include <QObject>
#include <QPromise>

#include <memory>

class QNetworkReply;
class QTimer;

namespace quorvi {

class HttpReplyRelay final : public QObject {
  Q_OBJECT

public:
  /// Lives as a child of `reply` and fills `promise` once it finishes.
  HttpReplyRelay(QNetworkReply* reply, std::shared_ptr<QPromise<HttpResponse>> promise, HttpTimeLimit limit,
                 bool headOnly);

private Q_SLOTS:
  void replyFinished();
  void replyProgressed();

private:
  void timeLimitReached();

  QNetworkReply* reply_;
  std::shared_ptr<QPromise<HttpResponse>> promise_;
  HttpTimeLimit limit_;
  bool headOnly_;
  bool timedOut_ = false;
  QTimer* timer_ = nullptr;
};

}  // namespace quorvi
