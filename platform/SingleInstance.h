#pragma once

// One running program per user. The first start listens on a local socket
// in the user's runtime folder; a later start hands its documents to it and
// ends. A socket left behind by a program that crashed is removed when
// nobody answers on it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // name: the socket's file name, inside the user's runtime folder.
  explicit SingleInstance(const QString& name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket's full path.
  QString SocketPath() const { return path_; }

  // True when a running program took the documents (absolute paths, in
  // order; none asks it to bring its front window forward): this start ends.
  bool HandOver(const QStringList& documents);

  // Listens for later starts; each start's documents go to received, from
  // the event loop. False when the socket cannot be made: the program then
  // runs on its own.
  bool Listen(std::function<void(const QStringList&)> received);

 private:
  void Read(QLocalSocket* socket);

  QString path_;
  QLocalServer* server_ = nullptr;
  std::function<void(const QStringList&)> received_;
};

}  // namespace platform
