#include "core/platform/http_client.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "time_limited_runs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace quorvi {
namespace {

using namespace std::chrono_literals;

// A server that takes every connection and never answers.
class SilentServer {
public:
  SilentServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) held_.push_back(socket);
    });
  }
  [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(server_.serverPort())); }

private:
  QTcpServer server_;
  std::vector<QTcpSocket*> held_;  // children of the server
};

// A coarse timer rounds its deadline to a nearby boundary, earlier for some
// start times. Requests sent 33 ms apart over half a second cover every
// phase, so one of them always starts where the rounding goes early.
TEST(HttpClientTest, ATimeLimitNeverEndsARequestEarlyWhateverTheStartTime) {
  constexpr auto kLimit = 1000ms;
  SilentServer server;
  HttpClient http;
  std::vector<std::shared_ptr<testing::TimeLimitedRun>> runs;
  for (int i = 0; i < 16; ++i) {
    auto run = std::make_shared<testing::TimeLimitedRun>();
    run->started.start();
    HttpRequest request;
    request.url = server.url();
    request.timeLimit = HttpTimeLimit::total(kLimit);
    onFinished(http.send(request), &http, [run](const QFuture<HttpResponse>& done) {
      run->endedAfterNs = run->started.nsecsElapsed();
      run->error = futureException(done);
    });
    runs.push_back(run);
    QThread::msleep(33);
  }
  testing::expectEveryRunEndedByItsLimit<HttpTimeoutException>(runs, kLimit);
}

}  // namespace
}  // namespace quorvi
