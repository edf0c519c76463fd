#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
#include <cstring>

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

// The file a path names itself (a link not followed); none when there is none.
std::optional<SingleInstance::FileId> IdOf(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return std::nullopt;
  return SingleInstance::FileId{st.st_dev, st.st_ino};
}

// Whether path still names the file id and that file is a socket.
bool SocketAt(const QByteArray& path, const SingleInstance::FileId& id) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
         SingleInstance::FileId{st.st_dev, st.st_ino} == id;
}

// The address of a socket file; false when the path is too long for one.
bool Address(const QByteArray& path, sockaddr_un* address) {
  *address = {};
  address->sun_family = AF_UNIX;
  if (path.size() + 1 > static_cast<qsizetype>(sizeof address->sun_path)) return false;
  std::memcpy(address->sun_path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
  return true;
}

enum class Listener { Live, Dead, None };

// Who answers at path: a connection taken, or a backlog too full to take
// one, is a live program's; a refused one finds a dead socket (or a file
// that is none).
Listener Probe(const QByteArray& path) {
  sockaddr_un address;
  if (!Address(path, &address)) return Listener::Live;  // cannot tell: leave it be
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return Listener::Live;
  const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const int error = errno;
  ::close(fd);
  if (result == 0) return Listener::Live;
  if (error == ECONNREFUSED) return Listener::Dead;
  if (error == ENOENT) return Listener::None;
  return Listener::Live;
}

// Gives the socket file at temporary the name path as well, never replacing
// what bears that name (errno EEXIST then).
bool Place(const QByteArray& temporary, const QByteArray& path) {
  if (::link(temporary.constData(), path.constData()) == 0) return true;
  if (errno != EPERM && errno != EOPNOTSUPP) return false;
  // A file system without hard links: the name moves instead.
  return ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, path.constData(),
                     RENAME_NOREPLACE) == 0;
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
  RemoveOwnSocket();
}

void SingleInstance::RemoveOwnSocket() {
  const QByteArray path = QFile::encodeName(path_);
  if (own_ && IdOf(path) == own_) ::unlink(path.constData());
  own_.reset();
}

SingleInstance::HandedOver SingleInstance::HandOver(const QStringList& documents) {
  using enum HandedOver;
  if (path_.isEmpty()) return NoProgram;
  const QDeadlineTimer deadline(limits_.answerMs);
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(Remaining(deadline))) {
    const QLocalSocket::LocalSocketError error = socket.error();
    return error == QLocalSocket::ServerNotFoundError ||
                   error == QLocalSocket::ConnectionRefusedError
               ? NoProgram
               : NotConfirmed;
  }
  if (PeerUser(socket) != user_) {
    socket.abort();
    return NotConfirmed;
  }
  // Whether what was written went out before the deadline.
  auto sent = [&] {
    while (socket.bytesToWrite() > 0) {
      if (!socket.waitForBytesWritten(Remaining(deadline))) return false;
    }
    return true;
  };
  socket.write(Message(documents));
  if (!sent()) return NotConfirmed;
  // Only the running program's own answer, in time, counts.
  const qint64 expected = sizeof kTaken - 1;
  QByteArray answer;
  while (answer.size() < expected) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(Remaining(deadline))) {
      return NotConfirmed;
    }
    answer += socket.read(expected - answer.size());
  }
  if (answer != kTaken) return NotConfirmed;
  socket.write(&kEnds, 1);
  if (!sent()) return NotConfirmed;
  socket.disconnectFromServer();
  return Yes;
}

bool SingleInstance::Listen(std::function<void(const QStringList&)> received) {
  if (path_.isEmpty()) return false;
  received_ = std::move(received);
  if (!server_) {
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, &SingleInstance::Watch);
  }
  if (server_->isListening()) return true;
  const bool listening = ListenOnPath();
  watch_->start(limits_.relistenMs);
  return listening;
}

bool SingleInstance::ListenOnPath() {
  const QByteArray path = QFile::encodeName(path_);
  other_.reset();
  // Bound and listening under a name of its own first, so that the socket
  // answers from the moment it bears the path; Qt knows it by that name
  // alone and never removes the path.
  const QByteArray temporary = path + '-' + QByteArray::number(getpid());
  sockaddr_un address;
  if (!Address(temporary, &address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ::unlink(temporary.constData());  // left by a crashed process of this id
  std::optional<FileId> bound;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::chmod(temporary.constData(), S_IRWXU) == 0 && ::listen(fd, 50) == 0) {
    bound = IdOf(temporary);
  }
  bool placed = false;
  for (int attempt = 0; bound && !placed && attempt < 3; ++attempt) {
    placed = Place(temporary, path);
    if (placed || errno != EEXIST) break;
    // Something bears the path: a live program's socket stays; a dead one
    // goes, if it is still the one probed.
    const std::optional<FileId> there = IdOf(path);
    if (!there) continue;
    if (!SocketAt(path, *there)) break;  // a file or folder: never ours to remove
    const Listener listener = Probe(path);
    if (listener == Listener::Live) {
      other_ = there;
      break;
    }
    if (listener == Listener::Dead && IdOf(path) == there) ::unlink(path.constData());
  }
  ::unlink(temporary.constData());
  if (!placed || !server_->listen(fd)) {
    if (placed && IdOf(path) == bound) ::unlink(path.constData());
    ::close(fd);
    return false;
  }
  own_ = bound;
  other_.reset();
  return true;
}

void SingleInstance::Watch() {
  const QByteArray path = QFile::encodeName(path_);
  const std::optional<FileId> there = IdOf(path);
  if (there && there == own_ && server_->isListening()) return;
  if (there && there == other_) return;
  if (there && there != own_ && !SocketAt(path, *there)) {
    // Something that is no socket took the path: no start reaches this
    // program until it has gone, and it is left alone.
    server_->close();
    RemoveOwnSocket();
    return;
  }
  if (there && there != own_ && Probe(path) == Listener::Live) {
    other_ = there;
    return;
  }
  // The path is gone, or holds a dead socket: this program's own once Qt
  // has closed the server (no file descriptors left), or another's.
  server_->close();
  RemoveOwnSocket();
  ListenOnPath();
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (PeerUser(*socket) != user_) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    while (!open_.empty() && static_cast<int>(open_.size()) >= limits_.maxConnections) {
      Finish(open_.front());
    }
    open_.push_back(socket);
    QTimer::singleShot(limits_.connectionMs, socket, [this, socket] { Finish(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Finish(socket); });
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

void SingleInstance::Finish(QLocalSocket* socket) {
  if (std::find(open_.begin(), open_.end(), socket) == open_.end()) return;
  if (socket->property(kAnswered).toBool()) {
    // From here on the start cannot send its word that it ends (its write
    // fails, and it opens its documents itself); a word sent before, even
    // by a start that has ended since, is still there to read.
    const int fd = static_cast<int>(socket->socketDescriptor());
    if (fd >= 0) ::shutdown(fd, SHUT_RD);
    char word = 0;
    const bool read = socket->bytesAvailable() > 0
                          ? socket->read(&word, 1) == 1
                          : fd >= 0 && ::recv(fd, &word, 1, MSG_DONTWAIT) == 1;
    if (read && word == kEnds) Taken(socket->property(kDocuments).toStringList());
  }
  Drop(socket);
}

void SingleInstance::Taken(const QStringList& documents) {
  taken_.push_back(documents);
  // From the event loop, so that the dialogs the documents may raise do not
  // run inside the socket's signal.
  QTimer::singleShot(0, this, [this] { Deliver(); });
}

void SingleInstance::Deliver() {
  std::vector<QStringList> taken;
  taken.swap(taken_);
  for (const QStringList& documents : taken) {
    if (received_) received_(documents);
  }
}

void SingleInstance::Close() {
  if (watch_) watch_->stop();
  if (server_) server_->close();
  RemoveOwnSocket();
  other_.reset();
  while (!open_.empty()) Finish(open_.front());
  Deliver();
}

void SingleInstance::Read(QLocalSocket* socket) {
  if (socket->property(kAnswered).toBool()) {
    if (socket->bytesAvailable() == 0) return;
    Finish(socket);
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
