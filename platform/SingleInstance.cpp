#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "platform/FileNames.h"

namespace platform {
namespace {

constexpr quint32 kMaxMessage = 1 << 20;
// The running program's answer once it has read a start's message, and the
// start's word that it ends, which hands the documents over.
constexpr char kTaken[] = "QUOTAVIA PRESI\n";
constexpr char kEnds = '.';
constexpr char kDocuments[] = "qv_documents";
constexpr char kAnswered[] = "qv_answered";

// A message: its length, then the list of documents.
QByteArray Message(const QStringList& documents) {
  QByteArray payload;
  {
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << documents;
  }
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << static_cast<quint32>(payload.size());
  message.append(payload);
  return message;
}

// The user id of the process at the other end; -1 when unknown.
uid_t PeerUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                   &length) != 0 ||
      length != sizeof peer) {
    return static_cast<uid_t>(-1);
  }
  return peer.uid;
}

// A real folder (not a link) of this user's that nobody else may enter.
bool Private(const QByteArray& folder) {
  struct stat st {};
  return ::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 07777) == 0700;
}

int Remaining(const QDeadlineTimer& deadline) {
  return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
}

}  // namespace

QString SingleInstance::PrivateFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && Private(runtime)) return QFile::decodeName(runtime);
  const QByteArray own =
      QFile::encodeName(QDir::tempPath()) + "/quotavia-" + QByteArray::number(getuid());
  if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) return {};
  return Private(own) ? QFile::decodeName(own) : QString();
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), user_(getuid()) {
  const QString folder = PrivateFolder();
  if (!folder.isEmpty()) path_ = QDir(folder).filePath(name);
}

SingleInstance::~SingleInstance() {
  for (QLocalSocket* socket : open_) socket->disconnect(this);
}

bool SingleInstance::HandOver(const QStringList& documents) {
  if (path_.isEmpty()) return false;
  const QDeadlineTimer deadline(limits_.answerMs);
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(Remaining(deadline))) {
    // Nobody listens: a socket file left behind by a crash goes.
    if (socket.error() == QLocalSocket::ConnectionRefusedError) QLocalServer::removeServer(path_);
    return false;
  }
  if (PeerUser(socket) != user_) {
    socket.abort();
    return false;
  }
  // Whether what was written went out before the deadline.
  auto sent = [&] {
    while (socket.bytesToWrite() > 0) {
      if (!socket.waitForBytesWritten(Remaining(deadline))) return false;
    }
    return true;
  };
  socket.write(Message(documents));
  if (!sent()) return false;
  // Only the running program's own answer, in time, counts.
  const qint64 expected = sizeof kTaken - 1;
  QByteArray answer;
  while (answer.size() < expected) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(Remaining(deadline))) {
      return false;
    }
    answer += socket.read(expected - answer.size());
  }
  if (answer != kTaken) return false;
  socket.write(&kEnds, 1);
  if (!sent()) return false;
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Listen(std::function<void(const QStringList&)> received) {
  if (path_.isEmpty()) return false;
  received_ = std::move(received);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
  if (!ListenOnPath()) return false;
  // Qt closes the server when accepting fails (no file descriptors left).
  watch_ = new QTimer(this);
  connect(watch_, &QTimer::timeout, this, [this] {
    if (!server_->isListening()) ListenOnPath();
  });
  watch_->start(limits_.relistenMs);
  return true;
}

bool SingleInstance::ListenOnPath() {
  if (server_->listen(path_)) return true;
  // A file in the way that no program serves (HandOver found nobody).
  QLocalSocket probe;
  probe.connectToServer(path_);
  if (probe.waitForConnected(limits_.answerMs)) return false;
  QLocalServer::removeServer(path_);
  return server_->listen(path_);
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (PeerUser(*socket) != user_) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    while (!open_.empty() && static_cast<int>(open_.size()) >= limits_.maxConnections) {
      Drop(open_.front());
    }
    open_.push_back(socket);
    QTimer::singleShot(limits_.connectionMs, socket, [this, socket] { Drop(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Drop(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    Read(socket);
  }
}

void SingleInstance::Drop(QLocalSocket* socket) {
  const auto it = std::find(open_.begin(), open_.end(), socket);
  if (it == open_.end()) return;
  open_.erase(it);
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void SingleInstance::Read(QLocalSocket* socket) {
  if (socket->property(kAnswered).toBool()) {
    if (socket->bytesAvailable() == 0) return;
    const bool ends = socket->read(1) == QByteArray(1, kEnds);
    const QStringList documents = socket->property(kDocuments).toStringList();
    Drop(socket);
    // From the event loop, so that the dialogs the documents may raise do
    // not run inside the socket's signal.
    if (ends) {
      QTimer::singleShot(0, this, [this, documents] {
        if (received_) received_(documents);
      });
    }
    return;
  }
  const QByteArray data = socket->peek(socket->bytesAvailable());
  if (data.size() < 4) return;
  quint32 size = 0;
  {
    QDataStream in(data.left(4));
    in >> size;
  }
  if (size > kMaxMessage) {
    Drop(socket);
    return;
  }
  if (static_cast<quint32>(data.size()) < 4 + size) return;
  socket->read(4 + size);
  QStringList documents;
  QDataStream in(data.mid(4, size));
  in.setVersion(QDataStream::Qt_6_0);
  in >> documents;
  if (in.status() != QDataStream::Ok) {
    Drop(socket);
    return;
  }
  socket->setProperty(kDocuments, ReceivedDocumentPaths(documents));
  socket->setProperty(kAnswered, true);
  socket->write(kTaken, sizeof kTaken - 1);
  socket->flush();
  Read(socket);  // the start's word may be there already
}

}  // namespace platform
