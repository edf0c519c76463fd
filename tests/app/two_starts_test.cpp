// One running program per user: the real program started twice, offscreen,
// with a home and a runtime folder of its own. The second start hands its
// document to the first and ends; the first opens the document, which the
// test sees through inotify (only the first program reads the file).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/Launch.h"
#include "archive/Archivio.h"
#include "platform/Application.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "tests/support/TestDialogs.h"

namespace {

using HandedOver = platform::SingleInstance::HandedOver;

sockaddr_un Address(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(),
              std::min<std::size_t>(name.size(), sizeof(address.sun_path) - 1));
  return address;
}

// A socket file that nobody serves, as a crashed program leaves it.
bool StaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const sockaddr_un address = Address(path);
  const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok && QFile::exists(path);
}

// Which file a path names (device and inode); none when there is none.
std::optional<std::pair<dev_t, ino_t>> Identity(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return std::pair(st.st_dev, st.st_ino);
}

// Someone else listening on the program's socket: it takes connections and
// answers each with `answer` (nothing: it stays silent), never as the
// program does.
class StrayListener {
 public:
  StrayListener(const QString& path, const QByteArray& answer) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = Address(path);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd_, 8) != 0) {
      ADD_FAILURE() << "no stray listener: " << std::strerror(errno);
      return;
    }
    thread_ = std::thread([this, answer] {
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        clients_.push_back(client);
        if (!answer.isEmpty())
          (void)!::send(client, answer.constData(), answer.size(), MSG_NOSIGNAL);
      }
    });
  }
  ~StrayListener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int c : clients_) ::close(c);
    ::close(fd_);
    QFile::remove(path_);
  }

 private:
  QString path_;
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::vector<int> clients_;
  std::thread thread_;
};

// Up to `count` clients that connect and say nothing, made within `ms`;
// stops early when the socket is gone.
std::vector<int> IdleClients(const QString& path, int count, int ms) {
  std::vector<int> clients;
  const sockaddr_un address = Address(path);
  QElapsedTimer clock;
  clock.start();
  while (static_cast<int>(clients.size()) < count && clock.elapsed() < ms) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
      clients.push_back(fd);
      continue;
    }
    const int error = errno;
    ::close(fd);
    if (error != EAGAIN) break;
    QThread::msleep(2);  // the backlog is full: the server takes them as it can
  }
  return clients;
}

// Whether the server has closed every one of the clients within ms.
bool AllClosed(const std::vector<int>& clients, int ms) {
  QElapsedTimer clock;
  clock.start();
  for (int fd : clients) {
    for (;;) {
      char c;
      const ssize_t n = ::read(fd, &c, 1);
      if (n == 0 || (n < 0 && errno != EAGAIN)) break;
      if (clock.elapsed() > ms) return false;
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 20);
    }
  }
  return true;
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
    for (QProcess* p : {&first_, &second_}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }

  // Starts the program; with fileLimit, under that many file descriptors.
  void Start(QProcess& p, const QStringList& args, int fileLimit = 0) {
    p.setProcessEnvironment(env_);
    p.setWorkingDirectory(dir_.filePath("docs"));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (fileLimit > 0) {
      p.start(QStringLiteral("/bin/sh"),
              QStringList{"-c", QStringLiteral("ulimit -n %1 && exec \"$0\" \"$@\"").arg(fileLimit),
                          QStringLiteral(QUOTAVIA_PROGRAM)} +
                  args);
    } else {
      p.start(QStringLiteral(QUOTAVIA_PROGRAM), args);
    }
    ASSERT_TRUE(p.waitForStarted(5000));
  }

  QString Document(const QString& name) {
    const QString doc = dir_.filePath("docs/" + name);
    quotavia::RigaArchivio riga;
    riga.Anno = 10;
    EXPECT_TRUE(quotavia::SalvaconnomeArchivio(doc, riga).Ok());
    return doc;
  }

  // Starts the first program and waits until it listens.
  void StartFirst(int fileLimit = 0) {
    Start(first_, {}, fileLimit);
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
  QProcess second_;
};

TEST_F(TwoStarts, TheSecondStartsDocumentOpensInTheFirst) {
  const QString doc = Document("conto.qvarc");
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
    EXPECT_EQ(instance.HandOver({QStringLiteral("/x.qvarc")}), HandedOver::NoProgram);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(instance.Listen([](const QStringList&) {}));
    EXPECT_TRUE(Answers(instance.SocketPath()));
  }
  qputenv("XDG_RUNTIME_DIR", old);
}

// A start whose documents nobody confirms taking, within a moment, opens
// them as a program of its own.
TEST_F(TwoStarts, AnUnconfirmedHandOverLeavesTheStartItsOwnProgram) {
  const QString doc = Document("conto.qvarc");
  for (const QByteArray& answer : {QByteArray(), QByteArray("k")}) {
    SCOPED_TRACE(answer.isEmpty() ? "a silent listener" : "a listener with another answer");
    StrayListener stray(socket_, answer);
    OpenWatch watch(doc);
    Start(first_, {doc});
    EXPECT_TRUE(watch.Opened(6000)) << "the start opened its document itself, at once";
    EXPECT_EQ(first_.state(), QProcess::Running);
    first_.kill();
    first_.waitForFinished(5000);
  }
}

// A running program that cannot answer (stopped) keeps its socket: the start
// opens its document as a program of its own without taking the path, and
// once the first program runs again, later starts reach it.
TEST_F(TwoStarts, AStoppedProgramKeepsItsSocket) {
  const QString own = Document("proprio.qvarc");
  const QString later = Document("dopo.qvarc");
  StartFirst();
  const auto socket = Identity(socket_);
  ASSERT_TRUE(socket);
  ASSERT_EQ(::kill(static_cast<pid_t>(first_.processId()), SIGSTOP), 0);
  OpenWatch ownWatch(own);
  Start(second_, {own});
  EXPECT_TRUE(ownWatch.Opened(10000)) << "the start opened its document itself";
  EXPECT_EQ(second_.state(), QProcess::Running);
  EXPECT_EQ(Identity(socket_), socket) << "the socket is still the first program's";

  ASSERT_EQ(::kill(static_cast<pid_t>(first_.processId()), SIGCONT), 0);
  OpenWatch laterWatch(later);
  QProcess third;
  Start(third, {later});
  ASSERT_TRUE(third.waitForFinished(10000)) << "the later start handed over and ended";
  EXPECT_EQ(third.exitCode(), 0);
  EXPECT_TRUE(laterWatch.Opened(10000));
  EXPECT_EQ(Identity(socket_), socket);
  EXPECT_EQ(first_.state(), QProcess::Running);
}

// Two starts at the same moment with nothing running, each with a document
// of its own: the one that loses the race to listen hands its document to
// the one that won and ends. One program each time, both documents open.
TEST_F(TwoStarts, TwoStartsAtOnceLeaveOneProgram) {
  const QString docs[] = {Document("uno.qvarc"), Document("due.qvarc")};
  for (int pair = 0; pair < 25; ++pair) {
    SCOPED_TRACE(pair);
    OpenWatch watches[] = {OpenWatch(docs[0]), OpenWatch(docs[1])};
    QProcess starts[2];
    for (int i = 0; i < 2; ++i) {
      starts[i].setProcessEnvironment(env_);
      starts[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    for (int i = 0; i < 2; ++i) starts[i].start(QStringLiteral(QUOTAVIA_PROGRAM), {docs[i]});
    for (QProcess& p : starts) ASSERT_TRUE(p.waitForStarted(5000));
    for (OpenWatch& w : watches) EXPECT_TRUE(w.Opened(10000)) << "every document opens";
    QElapsedTimer clock;
    clock.start();
    auto running = [&] {
      return (starts[0].state() == QProcess::Running) + (starts[1].state() == QProcess::Running);
    };
    while (running() > 1 && clock.elapsed() < 3000) {
      for (QProcess& p : starts) p.waitForFinished(20);
    }
    EXPECT_EQ(running(), 1) << "one program";
    for (QProcess& p : starts) {
      if (p.state() == QProcess::NotRunning) {
        EXPECT_EQ(p.exitCode(), 0);
      }
      p.kill();
      p.waitForFinished(5000);
    }
    QFile::remove(socket_);  // left by the killed program
  }
}

// Something that is no socket at the socket's path (a file, a folder) is
// never removed: the program runs without listening while it stays, past
// its looks at the path, and listens once it has gone.
TEST_F(TwoStarts, WhatIsNoSocketAtThePathIsKept) {
  struct Case {
    const char* name;
    std::function<bool(const QString&)> make;
    std::function<bool(const QString&)> remove;
  };
  const Case cases[] = {
      {"a regular file",
       [](const QString& path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.write("keep me") == 7;
       },
       [](const QString& path) { return QFile::remove(path); }},
      {"a folder", [](const QString& path) { return QDir().mkdir(path); },
       [](const QString& path) { return QDir().rmdir(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.make(socket_));
    const auto kept = Identity(socket_);
    Start(first_, {});
    QThread::msleep(2500);  // two of the program's looks at its path
    EXPECT_EQ(Identity(socket_), kept) << "left alone";
    EXPECT_EQ(first_.state(), QProcess::Running);
    EXPECT_FALSE(Answers(socket_));

    ASSERT_TRUE(c.remove(socket_));
    QElapsedTimer clock;
    clock.start();
    while (!Answers(socket_) && clock.elapsed() < 5000) QThread::msleep(50);
    EXPECT_TRUE(Answers(socket_)) << "listens once the path is free";
    first_.kill();
    first_.waitForFinished(5000);
    QFile::remove(socket_);  // left by the killed program
  }
}

// Idle clients beyond what the program has file descriptors for: each is
// closed after a moment, and a real hand-over still gets through.
TEST_F(TwoStarts, ACrowdOfIdleClientsDoesNotStopTheHandOver) {
  const QString doc = Document("conto.qvarc");
  StartFirst(128);
  const std::vector<int> crowd = IdleClients(socket_, 400, 5000);
  EXPECT_EQ(crowd.size(), 400u) << "the program took every client";
  OpenWatch watch(doc);
  Start(second_, {doc});
  ASSERT_TRUE(second_.waitForFinished(10000)) << "the second start ends at once";
  EXPECT_EQ(second_.exitCode(), 0);
  EXPECT_TRUE(watch.Opened(10000)) << "the first program opened the document";
  EXPECT_TRUE(AllClosed(crowd, 5000)) << "idle clients are dropped";
  for (int fd : crowd) ::close(fd);
  EXPECT_EQ(first_.state(), QProcess::Running);
}

// Environment variables for the length of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

uid_t AnotherUser() { return getuid() == 65534 ? 1 : 65534; }

// The event loop for ms, or until done.
void Serve(
    int ms, const std::function<bool()>& done = [] { return false; }) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms && !done()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
}

// A later start, from a thread of its own while this one serves.
bool HandOverWhileServing(platform::SingleInstance& start, const QStringList& documents) {
  auto taken =
      std::async(std::launch::async, [&] { return start.HandOver(documents) == HandedOver::Yes; });
  while (taken.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
    QCoreApplication::processEvents();
  return taken.get();
}

// A private runtime folder and temp folder for one test.
class Folders {
 public:
  Folders() : runtime_("XDG_RUNTIME_DIR", Make("run", 0700)), tmp_("TMPDIR", Make("tmp", 0755)) {}
  QByteArray Make(const char* name, mode_t mode) {
    const QByteArray path = QFile::encodeName(dir_.filePath(QString::fromLatin1(name)));
    ::mkdir(path.constData(), mode);
    ::chmod(path.constData(), mode);
    return path;
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  ScopedEnv runtime_;
  ScopedEnv tmp_;
};

// The socket lives only in a folder that is the user's alone; with none to
// be had, the program neither hands over nor listens.
TEST(SingleInstance, OnlyAFolderOfTheUsersOwnHoldsTheSocket) {
  const QByteArray own = "tmp/quotavia-" + QByteArray::number(getuid());
  const auto chownOther = [](const QByteArray& path) {
    return ::chown(path.constData(), AnotherUser(), AnotherUser()) == 0;
  };
  struct Case {
    const char* name;
    // Prepares the folders; gives XDG_RUNTIME_DIR (null: unset), or
    // nothing when the case cannot be made here.
    std::function<std::optional<QByteArray>(Folders&)> prepare;
    QByteArray expected;  // the socket's folder, or none
  };
  const std::vector<Case> cases = {
      {"the runtime folder", [](Folders& f) { return f.Make("run", 0700); }, "run"},
      {"no runtime folder: one of our own, made", [](Folders&) { return QByteArray(); }, own},
      {"a runtime folder that is missing",
       [](Folders& f) { return QFile::encodeName(f.Path("manca")); }, own},
      {"a runtime folder anyone may enter", [](Folders& f) { return f.Make("run", 0777); }, own},
      {"a runtime folder of another user",
       [&](Folders& f) -> std::optional<QByteArray> {
         const QByteArray run = f.Make("run", 0700);
         if (!chownOther(run)) return std::nullopt;
         return run;
       },
       own},
      {"a runtime folder through a link",
       [](Folders& f) {
         const QByteArray link = QFile::encodeName(f.Path("link"));
         (void)!::symlink(f.Make("run", 0700).constData(), link.constData());
         return link;
       },
       own},
      {"our folder open to anyone",
       [&](Folders& f) {
         f.Make(own.constData(), 0777);
         return QByteArray();
       },
       {}},
      {"our folder made by another user",
       [&](Folders& f) -> std::optional<QByteArray> {
         if (!chownOther(f.Make(own.constData(), 0700))) return std::nullopt;
         return QByteArray();
       },
       {}},
      {"our folder a link to one of ours",
       [&](Folders& f) {
         (void)!::symlink(f.Make("altrove", 0700).constData(),
                          QFile::encodeName(f.Path(QString::fromLatin1(own))).constData());
         return QByteArray();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folders folders;
    const std::optional<QByteArray> runtime = c.prepare(folders);
    if (!runtime) continue;  // not root: no folder of another user
    ScopedEnv env("XDG_RUNTIME_DIR", *runtime);
    platform::SingleInstance instance(QStringLiteral("prova.sock"));
    if (c.expected.isEmpty()) {
      EXPECT_EQ(instance.SocketPath(), QString());
      EXPECT_FALSE(instance.Listen([](const QStringList&) {}));
      EXPECT_EQ(instance.HandOver({}), HandedOver::NoProgram);
      continue;
    }
    const QString folder = folders.Path(QString::fromLatin1(c.expected));
    EXPECT_EQ(instance.SocketPath(), folder + "/prova.sock");
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
  }
}

// Neither end talks to a peer of another user.
TEST(SingleInstance, PeersOfAnotherUserAreRefused) {
  struct Case {
    const char* name;
    bool serverExpectsOther;
    bool startExpectsOther;
    bool taken;
  };
  const Case cases[] = {
      {"the same user", false, false, true},
      {"a start of another user", true, false, false},
      {"a listener of another user", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folders folders;
    platform::SingleInstance server(QStringLiteral("prova.sock"));
    if (c.serverExpectsOther) server.SetPeerUserForTesting(AnotherUser());
    QStringList received;
    ASSERT_TRUE(server.Listen([&](const QStringList& d) { received += d; }));
    platform::SingleInstance start(QStringLiteral("prova.sock"));
    if (c.startExpectsOther) start.SetPeerUserForTesting(AnotherUser());
    EXPECT_EQ(HandOverWhileServing(start, {QStringLiteral("/Rossi 2013.qvarc")}), c.taken);
    Serve(c.taken ? 5000 : 100, [&] { return !received.isEmpty(); });
    EXPECT_EQ(received, c.taken ? QStringList{"/Rossi 2013.qvarc"} : QStringList{});
  }
}

// Qt closes a server whose accept fails (no file descriptors left): it
// listens again.
TEST(SingleInstance, AServerThatStoppedListensAgain) {
  Folders folders;
  platform::SingleInstance server(QStringLiteral("prova.sock"));
  server.SetLimitsForTesting({.relistenMs = 20});
  ASSERT_TRUE(server.Listen([](const QStringList&) {}));
  auto* qserver = server.findChild<QLocalServer*>();
  ASSERT_NE(qserver, nullptr);
  qserver->close();
  ASSERT_FALSE(Answers(server.SocketPath()));
  Serve(5000, [&] { return qserver->isListening(); });
  EXPECT_TRUE(Answers(server.SocketPath()));
}

// Names the running program receives are checked as the command line's are:
// a name with a NUL inside, or text that its bytes do not give back, names no
// document ("File non riconosciuto!"), never the file its bytes would name.
TEST(SingleInstance, ReceivedNamesThatNameNoFileAreRefused) {
  Folders folders;
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  quotavia::RigaArchivio riga;
  riga.Anno = 10;
  // The files the names would reach: cut at the NUL, or encoded anyhow.
  for (const QString& name : {QStringLiteral("realdb.db"), QStringLiteral("?.qvarc"),
                              QString(QChar(QChar::ReplacementCharacter)) + ".qvarc"}) {
    ASSERT_TRUE(quotavia::SalvaconnomeArchivio(docs.filePath(name), riga).Ok());
  }
  auto app = quotavia::CreateApp();
  app->TabArt.Build();
  platform::SingleInstance server(QStringLiteral("prova.sock"));
  ASSERT_TRUE(server.Listen([&](const QStringList& d) { app->HandOver(d); }));
  platform::SingleInstance start(QStringLiteral("prova.sock"));
  const QStringList names = {docs.filePath("realdb.db") + QChar(0) + ".qvarc",
                             docs.filePath(QString(QChar(0xD800)) + ".qvarc")};
  ASSERT_TRUE(HandOverWhileServing(start, names));
  Serve(5000, [&] { return TestDialogs().Messages().size() + app->WindowCount() >= 2; });
  Serve(100);
  EXPECT_EQ(TestDialogs().Messages(), QStringList(2, QStringLiteral("File non riconosciuto!")));
  EXPECT_EQ(app->WindowCount(), 0);
}

// A program that listens and whose path is emptied or left to a dead socket
// listens there again; a hand-over then reaches it.
TEST(SingleInstance, AProgramListensAgainWhereItsPathWasLost) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> spoil;
  };
  const Case cases[] = {
      {"the socket file removed", [](const QString&) {}},
      {"a dead socket in its place", [](const QString& path) { ASSERT_TRUE(StaleSocket(path)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folders folders;
    platform::SingleInstance server(QStringLiteral("prova.sock"));
    server.SetLimitsForTesting({.relistenMs = 20});
    QStringList received;
    ASSERT_TRUE(server.Listen([&](const QStringList& d) { received += d; }));
    ASSERT_EQ(::unlink(QFile::encodeName(server.SocketPath()).constData()), 0);
    c.spoil(server.SocketPath());
    Serve(5000, [&] { return Answers(server.SocketPath()); });
    platform::SingleInstance start(QStringLiteral("prova.sock"));
    EXPECT_TRUE(HandOverWhileServing(start, {QStringLiteral("/a.qvarc")}));
    Serve(5000, [&] { return !received.isEmpty(); });
    EXPECT_EQ(received, QStringList{"/a.qvarc"});
  }
}

// A start whose documents the running program does not take in time (busy:
// this thread serves no events) runs without listening; the path stays the
// running program's, which later starts reach.
TEST(SingleInstance, AStartThatGotNoAnswerDoesNotListen) {
  Folders folders;
  platform::SingleInstance running(QStringLiteral("prova.sock"));
  QStringList received;
  ASSERT_TRUE(running.Listen([&](const QStringList& d) { received += d; }));
  const auto socket = Identity(running.SocketPath());

  platform::SingleInstance start(QStringLiteral("prova.sock"));
  start.SetLimitsForTesting({.answerMs = 200, .relistenMs = 20});
  EXPECT_EQ(start.HandOver({QStringLiteral("/proprio.qvarc")}), HandedOver::NotConfirmed);
  QStringList toStart;
  EXPECT_FALSE(start.Listen([&](const QStringList& d) { toStart += d; }));
  EXPECT_EQ(Identity(running.SocketPath()), socket);

  Serve(200);  // the start's check of the path sees a live program there
  EXPECT_EQ(Identity(running.SocketPath()), socket);
  platform::SingleInstance later(QStringLiteral("prova.sock"));
  EXPECT_TRUE(HandOverWhileServing(later, {QStringLiteral("/dopo.qvarc")}));
  Serve(5000, [&] { return received.contains(QStringLiteral("/dopo.qvarc")); });
  EXPECT_EQ(received, QStringList{"/dopo.qvarc"}) << "the unconfirmed documents are not opened";
  EXPECT_EQ(toStart, QStringList{});
}

// Two programs, the second holding the path that was the first's: whichever
// ends removes only its own socket, and the one left holds the path.
TEST(SingleInstance, AProgramEndingLeavesThePathAnotherHolds) {
  for (const bool firstEnds : {true, false}) {
    SCOPED_TRACE(firstEnds ? "the first ends" : "the second ends");
    Folders folders;
    QStringList toFirst, toSecond;
    auto first = std::make_unique<platform::SingleInstance>(QStringLiteral("prova.sock"));
    first->SetLimitsForTesting({.relistenMs = 20});
    ASSERT_TRUE(first->Listen([&](const QStringList& d) { toFirst += d; }));
    const QString path = first->SocketPath();
    ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    auto second = std::make_unique<platform::SingleInstance>(QStringLiteral("prova.sock"));
    second->SetLimitsForTesting({.relistenMs = 20});
    ASSERT_TRUE(second->Listen([&](const QStringList& d) { toSecond += d; }));
    const auto socket = Identity(path);
    Serve(200);  // the first sees a live program at its path and leaves it
    EXPECT_EQ(Identity(path), socket);

    if (firstEnds) {
      first.reset();
      EXPECT_EQ(Identity(path), socket) << "the second's socket stays";
    } else {
      second.reset();
      Serve(5000, [&] { return Answers(path); });  // the first listens again
    }
    platform::SingleInstance start(QStringLiteral("prova.sock"));
    EXPECT_TRUE(HandOverWhileServing(start, {QStringLiteral("/a.qvarc")}));
    Serve(5000, [&] { return !toFirst.isEmpty() || !toSecond.isEmpty(); });
    EXPECT_EQ(firstEnds ? toSecond : toFirst, QStringList{"/a.qvarc"});
  }
}

// A program opening a long list of handed-over documents keeps answering
// later starts: the documents open one per turn of the event loop.
TEST(SingleInstance, ALaterStartIsAnsweredWhileALongListOpens) {
  class SlowToOpen : public platform::Application {
   public:
    QStringList opened;

   protected:
    void Event_OpenDocument(const QString& path) override {
      QThread::msleep(5);
      opened << path;
    }
  };
  Folders folders;
  SlowToOpen app;
  platform::SingleInstance server(QStringLiteral("prova.sock"));
  ASSERT_TRUE(server.Listen([&](const QStringList& d) { app.HandOver(d); }));
  QStringList many;
  for (int i = 0; i < 400; ++i) many << QStringLiteral("/conto-%1.qvarc").arg(i);
  platform::SingleInstance first(QStringLiteral("prova.sock"));
  ASSERT_TRUE(HandOverWhileServing(first, many));
  Serve(5000, [&] { return !app.opened.isEmpty(); });

  platform::SingleInstance later(QStringLiteral("prova.sock"));
  later.SetLimitsForTesting({.answerMs = 1000});
  EXPECT_TRUE(HandOverWhileServing(later, {QStringLiteral("/dopo.qvarc")}));
  EXPECT_LT(app.opened.size(), many.size()) << "answered while the list opened";
  Serve(10000, [&] { return app.opened.size() > many.size(); });
  EXPECT_EQ(app.opened, many + QStringList{"/dopo.qvarc"});
}

// A start that the program answered, whose word that it ends has come but
// is still unread when the program drops the connection (another start
// beyond its limit of connections came first): the start ended told its
// documents were taken, and they open.
TEST(SingleInstance, ADroppedStartThatConfirmedHasItsDocumentsOpened) {
  Folders folders;
  platform::SingleInstance server(QStringLiteral("prova.sock"));
  server.SetLimitsForTesting({.maxConnections = 1});
  QStringList received;
  ASSERT_TRUE(server.Listen([&](const QStringList& d) { received += d; }));
  const sockaddr_un address = Address(server.SocketPath());
  auto connectStart = [&] {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
  };
  // The start, byte by byte: its documents, the answer, its word.
  const int start = connectStart();
  QByteArray payload;
  {
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << QStringList{QStringLiteral("/a.qvarc")};
  }
  QByteArray message;
  QDataStream(&message, QIODevice::WriteOnly) << static_cast<quint32>(payload.size());
  message += payload;
  ASSERT_EQ(::write(start, message.constData(), message.size()), message.size());
  Serve(2000, [&] {
    pollfd p{start, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  });
  char answer[64] = {};
  ASSERT_GT(::read(start, answer, sizeof answer), 0);
  EXPECT_STREQ(answer, "QUOTAVIA PRESI\n");
  ASSERT_EQ(::write(start, ".", 1), 1);
  ::close(start);
  const int later = connectStart();  // taken before the word is read

  Serve(2000, [&] { return !received.isEmpty(); });
  EXPECT_EQ(received, QStringList{"/a.qvarc"});
  ::close(later);
}

// A program whose last window closes as a later start (the real program)
// hands it a document: either the start is answered and the document opens
// here, which keeps the program running, or the start is not and opens it
// itself. The windows close as the program takes the start's connection, or
// a moment after the start.
TEST(SingleInstance, AProgramEndingOpensWhatItAnsweredFor) {
  Folders folders;
  const QString doc = folders.Path(QStringLiteral("conto.qvarc"));
  quotavia::RigaArchivio riga;
  riga.Anno = 10;
  ASSERT_TRUE(quotavia::SalvaconnomeArchivio(doc, riga).Ok());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QApplication::setQuitOnLastWindowClosed(true);
  int openedHere = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    SCOPED_TRACE(attempt);
    auto app = quotavia::CreateApp();
    platform::SingleInstance instance(QStringLiteral("quotavia.sock"));
    ASSERT_TRUE(instance.Listen([](const QStringList&) {}));
    bool opened = false;
    // Closes every window, noting one that holds the document, and from then
    // on every window that opens.
    QTimer closer;
    auto closeAll = [&] {
      while (app->WindowCount() > 0) {
        platform::Window* w = app->WindowAt(0);
        if (w->windowTitle().contains(QStringLiteral("conto.qvarc"))) opened = true;
        w->close();
      }
      closer.start(10);
    };
    QObject::connect(&closer, &QTimer::timeout, closeAll);
    if (attempt % 2 == 0) {
      QObject::connect(instance.findChild<QLocalServer*>(), &QLocalServer::newConnection, closeAll);
    } else {
      closer.start(attempt * 3);
    }
    OpenWatch watch(doc);
    QProcess start;
    start.setProcessEnvironment(env);
    start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start.start(QStringLiteral(QUOTAVIA_PROGRAM), {doc});
    ASSERT_TRUE(start.waitForStarted(5000));
    QTimer deadline;  // for a start that never came
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, closeAll);
    deadline.start(5000);
    quotavia::RunAnswering(*app, instance, {});
    closer.stop();
    if (opened) {
      ++openedHere;
      start.waitForFinished(5000);  // false when it had ended already
      EXPECT_EQ(start.state(), QProcess::NotRunning) << "opened here: the start ended";
      EXPECT_EQ(start.exitCode(), 0);
    } else {
      EXPECT_TRUE(watch.Opened(5000));
      start.waitForFinished(100);
      EXPECT_EQ(start.state(), QProcess::Running) << "not opened here: the start runs on its own";
    }
    start.kill();
    start.waitForFinished(5000);
  }
  QApplication::setQuitOnLastWindowClosed(false);
  RecordProperty("opened here", openedHere);
}

}  // namespace
