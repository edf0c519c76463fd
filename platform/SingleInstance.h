#pragma once

// One running program per user. The first start listens on a local socket
// in a folder only the user can enter; a later start hands its documents to
// it and ends once the running program has confirmed them. A start listens
// only where no program does: a socket that takes a connection is a live
// program's, even one too busy to answer; one left behind by a program that
// crashed is removed. Only a socket is ever removed: while anything else
// holds the path, the program runs without listening. A program removes the socket at its end only
// while it is still its own, and listens again when its path is gone or holds a dead socket. Both
// ends talk only to a peer of the same user.

#include <sys/types.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace platform {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // How long each side waits, and how many later starts the server serves
  // at a time.
  struct Limits {
    int answerMs = 2000;      // a start's whole exchange with the running program
    int connectionMs = 2000;  // the server drops a connection not done by then
    int maxConnections = 16;  // beyond this the oldest connection is dropped
    int relistenMs = 1000;    // how often the program checks its path
  };

  // name: the socket's file name, inside the user's private folder.
  explicit SingleInstance(const QString& name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket's full path; empty when the user has no private folder, and
  // the program then runs without the hand-over.
  QString SocketPath() const { return path_; }

  // A folder only this user can enter: XDG_RUNTIME_DIR, else a folder of
  // the user's own in the temp folder (made when missing); each must be a
  // real folder, not a link, owned by the user, with mode 0700. Empty when
  // neither is.
  static QString PrivateFolder();

  // Hands the documents (absolute paths, in order; none asks the running
  // program to bring its front window forward) to a running program.
  enum class HandedOver {
    Yes,           // it confirmed taking them: this start ends
    NoProgram,     // no program takes connections at the path
    NotConfirmed,  // a program took the connection but no confirmation came within answerMs
  };
  HandedOver HandOver(const QStringList& documents);

  // Listens for later starts; each start's documents go to received, from
  // the event loop, checked as the command line's are (an empty path for a
  // name that is no file's). False when the socket cannot be made or the
  // path is held (by a live program, see LiveProgramHoldsPath, or by what is
  // no socket): the program then runs on its own, and listens once the path
  // is free. Called again, it tries the path again.
  bool Listen(std::function<void(const QStringList&)> received);
  // Whether the last try to listen found a live program at the path.
  bool LiveProgramHoldsPath() const { return other_.has_value(); }

  // Stops answering later starts, as the program ends: the socket is
  // closed and removed, starts not yet answered are dropped (they open
  // their documents themselves), and the documents of every start that
  // confirmed go to received now. Listen listens again.
  void Close();

  // Which file a path names: its device and inode.
  struct FileId {
    dev_t device;
    ino_t inode;
    friend bool operator==(const FileId&, const FileId&) = default;
  };

  void SetLimitsForTesting(const Limits& limits) { limits_ = limits; }
  // The user id expected of the peer (this user's by default).
  void SetPeerUserForTesting(uid_t user) { user_ = user; }

 private:
  // Listens with a socket of its own at the path, unless something holds
  // it that is not a dead socket.
  bool ListenOnPath();
  // Listens again when the path no longer leads to this program or to
  // another live one.
  void Watch();
  void RemoveOwnSocket();
  void Accept();
  void Read(QLocalSocket* socket);
  // Ends a connection; a start that was answered and confirmed has its
  // documents taken.
  void Finish(QLocalSocket* socket);
  void Drop(QLocalSocket* socket);
  void Taken(const QStringList& documents);
  // Gives received the documents taken.
  void Deliver();

  QString path_;
  uid_t user_;
  Limits limits_;
  QLocalServer* server_ = nullptr;
  QTimer* watch_ = nullptr;
  std::optional<FileId> own_;        // the socket file this program bound
  std::optional<FileId> other_;      // a live program's, last seen at the path
  std::vector<QLocalSocket*> open_;  // oldest first
  std::function<void(const QStringList&)> received_;
  std::vector<QStringList> taken_;  // confirmed, not yet given to received_
};

}  // namespace platform
