// One running program per user: the real program started twice, offscreen,
// with a home and a runtime folder of its own. The second start hands its
// document to the first and ends; the first opens the document, which the
// test sees through inotify (only the first program reads the file).

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>

#include "archive/Archivio.h"
#include "platform/SingleInstance.h"

namespace {

// A socket file that nobody serves, as a crashed program leaves it.
bool StaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(),
              std::min<std::size_t>(name.size(), sizeof(address.sun_path) - 1));
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok && QFile::exists(path);
}

bool Answers(const QString& path) {
  QLocalSocket socket;
  socket.connectToServer(path);
  const bool ok = socket.waitForConnected(200);
  socket.abort();
  return ok;
}

// Waits for someone to open the watched file.
class OpenWatch {
 public:
  explicit OpenWatch(const QString& file) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(file).constData(), IN_OPEN);
  }
  ~OpenWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Opened(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buffer[4096];
    return ::read(fd_, buffer, sizeof buffer) > 0;
  }

 private:
  int fd_;
};

class TwoStarts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const char* d : {"home", "run", "docs"}) QDir(dir_.path()).mkdir(d);
    QFile::setPermissions(dir_.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("HOME", dir_.filePath("home"));
    env_.insert("XDG_RUNTIME_DIR", dir_.filePath("run"));
    env_.insert("XDG_CONFIG_HOME", dir_.filePath("home/.config"));
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    socket_ = dir_.filePath("run/quotavia.sock");
  }

  void TearDown() override {
    if (first_.state() != QProcess::NotRunning) {
      first_.kill();
      first_.waitForFinished(5000);
    }
  }

  void Start(QProcess& p, const QStringList& args) {
    p.setProcessEnvironment(env_);
    p.setWorkingDirectory(dir_.filePath("docs"));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(QUOTAVIA_PROGRAM), args);
    ASSERT_TRUE(p.waitForStarted(5000));
  }

  // Starts the first program and waits until it listens.
  void StartFirst() {
    Start(first_, {});
    QElapsedTimer clock;
    clock.start();
    while (!Answers(socket_) && clock.elapsed() < 15000 && first_.state() == QProcess::Running)
      QThread::msleep(50);
    ASSERT_TRUE(Answers(socket_)) << "the first program does not listen";
  }

  QTemporaryDir dir_;
  QProcessEnvironment env_;
  QString socket_;
  QProcess first_;
};

TEST_F(TwoStarts, TheSecondStartsDocumentOpensInTheFirst) {
  const QString doc = dir_.filePath("docs/conto.qvarc");
  quotavia::RigaArchivio riga;
  riga.Anno = 10;
  ASSERT_TRUE(quotavia::SalvaconnomeArchivio(doc, riga).Ok());
  ASSERT_TRUE(StaleSocket(socket_));
  ASSERT_FALSE(Answers(socket_));

  StartFirst();  // a crashed program's socket does not stop it
  OpenWatch watch(doc);
  QProcess second;
  Start(second, {QStringLiteral("conto.qvarc")});  // relative to the second's folder
  ASSERT_TRUE(second.waitForFinished(10000)) << "the second start ends at once";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(watch.Opened(10000)) << "the first program opened the document";
  EXPECT_EQ(first_.state(), QProcess::Running);

  // With no document, the second start only brings the first one forward.
  QProcess third;
  Start(third, {});
  ASSERT_TRUE(third.waitForFinished(10000));
  EXPECT_EQ(third.exitCode(), 0);
  EXPECT_EQ(first_.state(), QProcess::Running);
}

// In one process: a socket left by a crash is removed and taken over.
TEST(SingleInstance, AStaleSocketIsTakenOver) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  {
    platform::SingleInstance instance(QStringLiteral("prova.sock"));
    EXPECT_EQ(instance.SocketPath(), dir.filePath("prova.sock"));
    ASSERT_TRUE(StaleSocket(instance.SocketPath()));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(instance.HandOver({QStringLiteral("/x.qvarc")}));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(instance.Listen([](const QStringList&) {}));
    EXPECT_TRUE(Answers(instance.SocketPath()));
  }
  qputenv("XDG_RUNTIME_DIR", old);
}

}  // namespace
