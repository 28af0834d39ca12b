#include "core/platform/http_client.h"

#include "backend_peer.h"
#include "future_test_support.h"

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

struct TimedRequest {
  QElapsedTimer started;
  qint64 endedAfterNs = -1;
  std::exception_ptr error;
};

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
  std::vector<std::shared_ptr<TimedRequest>> runs;
  for (int i = 0; i < 16; ++i) {
    auto run = std::make_shared<TimedRequest>();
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
  QElapsedTimer waited;
  waited.start();
  const auto allEnded = [&] {
    for (const auto& run : runs)
      if (run->endedAfterNs < 0) return false;
    return true;
  };
  while (!allEnded() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(runs[i]->endedAfterNs, 0) << "the limit never ended the request";
    EXPECT_GE(runs[i]->endedAfterNs, std::chrono::nanoseconds(kLimit).count());
    EXPECT_TRUE(testing::holdsException<HttpTimeoutException>(runs[i]->error));
  }
}

}  // namespace
}  // namespace quorvi
