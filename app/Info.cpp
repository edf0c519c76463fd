/*
 * Builds and shows the about box and opens the read-me. The constructor lays out the window, then
 * creates controls registered under fixed names, which the FindControl accessors and Event_Open
 * use to reach them. The version label gets its version as it is made, but the picture arrives
 * only when the window opens. InfoWindow reuses an open box that is not closing, so ShowInfo
 * raises one box at a time.
 */
#include "app/Info.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Resources.h"

namespace quotavia {

Info::Info() {
  Layout();
  CreateControls();
  FinishConstruction();
}

void Info::Layout() {
  SetTitle(QString::fromLatin1(kTitle));
  SetContentSize(kWidth, kHeight);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowModality(Qt::ApplicationModal);
}

void Info::CreateControls() { _CreateControls0(); }

void Info::_CreateControls0() {
  QWidget* content = Content();
  const QFont font = platform::SystemFont(false);

  auto* version = new Label(content);
  Register(version, QStringLiteral("StaticText1"));
  version->setFont(font);
  // The labels start at 20 and are 385 wide, leaving 20 on each side of the 425-wide window, just
  // below the 290-tall picture.
  version->setGeometry(20, 302, 385, 20);
  version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  version->SetCaption(QString::fromLatin1(kVersionText));
  StaticText1_Open(*version);

  auto* copyright = new Label(content);
  Register(copyright, QStringLiteral("StaticText2"));
  copyright->setFont(font);
  copyright->setGeometry(20, 326, 385, 20);
  copyright->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  copyright->SetCaption(QString::fromUtf8(kCopyright));

  auto* ok = new PushButton(content);
  Register(ok, QStringLiteral("PushButton1"));
  ok->setFont(font);
  // 172 plus half of 80 is 212, the middle of the 425-wide window.
  ok->setGeometry(172, 400, 80, 22);
  ok->setText(QStringLiteral("OK"));
  ok->setDefault(true);
  SetDefaultButton(ok);
  ok->Action = [this](PushButton& b) { PushButton1_Action(b); };

  auto* well = new ImageWell(content);
  Register(well, QStringLiteral("ImageWell1"));
  well->setGeometry(0, 0, 425, 290);

  ok->setFocus();
}

void Info::StaticText1_Open(Label& label) {
  label.SetCaption(label.Caption() + QLatin1Char(' ') + platform::Application::ShortVersion());
}

void Info::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape closes the box; any other key, or Escape with a modifier, goes to the base
  // window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  Window::keyPressEvent(event);
}

void Info::Event_Open() { ImageWell1()->SetImage(_x_infoQvt_arco()); }

Info* InfoWindow(const platform::Application& app) {
  for (int i = 0; i < app.WindowCount(); ++i) {
    if (auto* info = dynamic_cast<Info*>(app.WindowAt(i))) {
      if (!info->IsClosing()) return info;
    }
  }
  return new Info;
}

QPixmap _x_infoQvt_arco() { return platform::ResourcePicture(QStringLiteral("quotavia.jpg")); }

bool ShowInfo(const platform::Application& app) {
  InfoWindow(app)->BringToFront();
  return true;
}

bool OpenReadMe() {
  const QString path = platform::ResourceFile(QString::fromLatin1(kReadMeName));
  // An empty or missing resource path does nothing, and the message on a failed launch names the
  // file with native separators.
  if (!path.isEmpty() && QFileInfo::exists(path)) {
    platform::LaunchFile(path, [path] {
      platform::MsgBox(QString::fromUtf8(kMsgLeggimiNonAperto).arg(QDir::toNativeSeparators(path)));
    });
  }
  return false;
}

}  // namespace quotavia
