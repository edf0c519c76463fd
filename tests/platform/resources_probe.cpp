// Prints what the program finds in its resources folder: the folder, then
// each shipped picture's size (or "null") and whether the read-me is there.
#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdlib>

#include "platform/Resources.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QTextStream out(stdout);
  out << "folder " << platform::ResourcesFolder() << '\n';
  for (const char* name :
       {"document_new.png", "folder.png", "save.png", "print.png", "quotavia.jpg"}) {
    const QPixmap picture = platform::ResourcePicture(QString::fromLatin1(name));
    out << name << ' ';
    if (picture.isNull()) {
      out << "null\n";
    } else {
      out << picture.width() << 'x' << picture.height() << '\n';
    }
  }
  const QString readMe = platform::ResourceFile(QStringLiteral("Quotavia Leggimi!.rtf"));
  out << "readme " << (!readMe.isEmpty() && QFileInfo(readMe).isFile() ? "yes" : "no") << '\n';
  return 0;
}
