#pragma once

// Every modal question the program asks goes through one Dialogs object:
// message boxes, the beep, the three-button message sheet, the save-as
// sheet, the open dialog, the page-setup and the print dialogs.
//
// The application object owns the program's Dialogs (QtDialogs, Qt's own
// dialogs). A test puts dialogs of its own in front of them with
// SetDialogsForTesting.

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

// The buttons of a message sheet, in the order the answer is told apart.
enum class MessageButton { Action, Alternate, Cancel };

enum class MessageIcon { None, Note, Caution, Stop };

// A message sheet: a message, its explanation and up to three buttons.
struct MessageDialog {
  MessageIcon icon = MessageIcon::None;
  QString message;
  QString explanation;
  QString actionCaption = QStringLiteral("OK");
  QString alternateCaption;  // empty: no alternate button
  QString cancelCaption;     // empty: no cancel button
};

// A file dialog: its title, its one filter ("Archivio di Quotavia
// (*.qvarc)"), the folder it starts in and, for saving, the suffix that a
// name typed without it gets ("qvarc").
struct FileDialog {
  QString title;
  QString filter;
  QString folder;
  QString suggestedName;
  QString defaultSuffix;
};

// The user's Documents folder, or the home folder while there is none.
QString DocumentsFolder();
// path with "." + suffix added unless its name already ends with it
// (compared without case); an empty suffix leaves path as it is.
QString WithSuffix(const QString& path, const QString& suffix);

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box with an OK button; returns when it is dismissed.
  virtual void MsgBox(QWidget* parent, const QString& text) = 0;
  virtual void Beep() = 0;
  // A message sheet, modal to window; returns the button pressed.
  virtual MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog) = 0;
  // The save-as sheet, modal to window: the chosen path (with the default
  // suffix) or nothing when cancelled. Replacing a file is confirmed in it.
  virtual std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog) = 0;
  // The open dialog, modal to the application: one existing file, or
  // nothing when cancelled.
  virtual std::optional<QString> OpenDialog(QWidget* parent, const FileDialog& dialog) = 0;
  // The page-setup dialog on printer, modal to window: true when accepted.
  virtual bool PageSetupDialog(QWidget* window, QPrinter& printer) = 0;
  // The print dialog on printer, modal to window: true when printer is set
  // up for a job, false when cancelled.
  virtual bool PrintDialog(QWidget* window, QPrinter& printer) = 0;
};

class QtDialogs : public Dialogs {
 public:
  void MsgBox(QWidget* parent, const QString& text) override;
  void Beep() override;
  MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog) override;
  std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog) override;
  std::optional<QString> OpenDialog(QWidget* parent, const FileDialog& dialog) override;
  bool PageSetupDialog(QWidget* window, QPrinter& printer) override;
  bool PrintDialog(QWidget* window, QPrinter& printer) override;
};

// The Dialogs in use: the one a test installed, else the application
// object's, else (no application object, as for a bare window in a tool or
// a test) Qt's own dialogs made for the one call.
Dialogs& CurrentDialogs();
// Puts d in front of the application's dialogs; nullptr removes it. The
// caller keeps ownership and removes it before d ends.
void SetDialogsForTesting(Dialogs* d);
Dialogs* DialogsForTesting();

// The framework's functions over the current Dialogs. A file dialog given no
// folder starts in DocumentsFolder(); Qt's, given one that does not exist, too.
void MsgBox(const QString& text);
void Beep();
MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog);
std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog);
std::optional<QString> OpenDialog(const FileDialog& dialog);
bool PageSetupDialog(QWidget* window, QPrinter& printer);
bool PrintDialog(QWidget* window, QPrinter& printer);

}  // namespace platform
