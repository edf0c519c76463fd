#pragma once

// Every modal question the program asks goes through one Dialogs object.
// The program uses QtDialogs; tests install ScriptedDialogs, which records
// what would have been shown and gives the answers it was told to give.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace platform {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box with an OK button; returns when it is dismissed.
  virtual void MsgBox(QWidget* parent, const QString& text) = 0;
  virtual void Beep() = 0;
};

class QtDialogs : public Dialogs {
 public:
  void MsgBox(QWidget* parent, const QString& text) override;
  void Beep() override;
};

class ScriptedDialogs : public Dialogs {
 public:
  void MsgBox(QWidget* parent, const QString& text) override;
  void Beep() override { ++beeps; }

  QStringList messages;  // every message box text, in order
  int beeps = 0;
};

Dialogs& CurrentDialogs();
// Installs d; returns the previous one.
std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> d);

// The framework's functions over the current Dialogs.
void MsgBox(const QString& text);
void Beep();

}  // namespace platform
