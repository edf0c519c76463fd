#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace platform {
namespace {

constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 10000;
constexpr quint32 kMaxMessage = 1 << 20;
constexpr char kTaken = 'k';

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

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  path_ = QDir(folder).filePath(name);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const QStringList& documents) {
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kConnectMs)) {
    // Nobody listens: a socket file left behind by a crash goes.
    if (socket.error() == QLocalSocket::ConnectionRefusedError) QLocalServer::removeServer(path_);
    return false;
  }
  socket.write(Message(documents));
  if (!socket.waitForBytesWritten(kConnectMs)) return false;
  // The running program says it has the documents; once they are written,
  // this start ends even if the answer is slow.
  while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(kAnswerMs)) {
  }
  return true;
}

bool SingleInstance::Listen(std::function<void(const QStringList&)> received) {
  received_ = std::move(received);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path_)) {
    // A file in the way that no program serves (HandOver found nobody).
    QLocalSocket probe;
    probe.connectToServer(path_);
    if (probe.waitForConnected(kConnectMs)) return false;
    QLocalServer::removeServer(path_);
    if (!server_->listen(path_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
      Read(socket);
    }
  });
  return true;
}

void SingleInstance::Read(QLocalSocket* socket) {
  if (socket->property("qv_done").toBool()) return;
  const QByteArray data = socket->peek(socket->bytesAvailable());
  if (data.size() < 4) return;
  quint32 size = 0;
  {
    QDataStream in(data.left(4));
    in >> size;
  }
  if (size > kMaxMessage) {
    socket->abort();
    return;
  }
  if (static_cast<quint32>(data.size()) < 4 + size) return;
  socket->read(4 + size);
  QStringList documents;
  QDataStream in(data.mid(4, size));
  in.setVersion(QDataStream::Qt_6_0);
  in >> documents;
  socket->setProperty("qv_done", true);
  if (in.status() != QDataStream::Ok) {
    socket->abort();
    return;
  }
  socket->write(&kTaken, 1);
  socket->flush();
  // From the event loop, so that the dialogs the documents may raise do not
  // run inside the socket's signal.
  QTimer::singleShot(0, this, [this, documents] {
    if (received_) received_(documents);
  });
}

}  // namespace platform
