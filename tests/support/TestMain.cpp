// Runs the GUI tests offscreen, with a private home, in one QApplication,
// with scripted dialogs for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "platform/Resources.h"
#include "tests/support/TestDialogs.h"

namespace {

std::unique_ptr<support::ScriptedDialogs>& Scripted() {
  static std::unique_ptr<support::ScriptedDialogs> dialogs;
  return dialogs;
}

// Fresh scripted dialogs for each test; checked and removed when it ends.
class ScriptedDialogsForEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Scripted() = std::make_unique<support::ScriptedDialogs>();
    Scripted()->SetUnansweredHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    platform::SetDialogsForTesting(Scripted().get());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    const QStringList left = Scripted()->PendingAnswers();
    if (!left.isEmpty()) {
      ADD_FAILURE() << "answers queued but never asked for: "
                    << left.join(QStringLiteral(", ")).toStdString();
    }
    platform::SetDialogsForTesting(nullptr);
    Scripted().reset();
  }
};

}  // namespace

support::ScriptedDialogs& TestDialogs() {
  // Outside a test (a suite's set-up) there is none yet: make one.
  if (!Scripted()) {
    Scripted() = std::make_unique<support::ScriptedDialogs>();
    platform::SetDialogsForTesting(Scripted().get());
  }
  return *Scripted();
}

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir home;
  QDir(home.path()).mkpath("runtime");
  QFile::setPermissions(home.path() + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  setenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);

  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // No test opens a desktop application: the opener does nothing.
  platform::SetOpenerForTesting(QStringLiteral("true"));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptedDialogsForEachTest);
  const int result = RUN_ALL_TESTS();
  platform::SetDialogsForTesting(nullptr);
  Scripted().reset();
  return result;
}
