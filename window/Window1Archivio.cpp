// The calculation window's documents: save, save as, open, the save prompts
// and the File-menu handlers behind them. The file work is archive/'s.

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "archive/Archivio.h"
#include "archive/FileTypes1.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "window/AppShell.h"
#include "window/Window1.h"

namespace quotavia {

namespace {

platform::FileDialog DialogoArchivio(const QString& title) {
  platform::FileDialog d;
  d.title = title;
  d.filter = FileTypes1::DBase().Filter();
  d.folder = platform::DocumentsFolder();
  const QStringList extensions = FileTypes1::DBase().ExtensionList();
  d.defaultSuffix = extensions.isEmpty() ? QString() : extensions.first();
  return d;
}

// A refusal of archive/: its message shown, and the reason behind it left in
// the log.
void MostraRifiuto(const Esito& esito) {
  qWarning().noquote() << esito.Messaggio() + QStringLiteral(": ") + esito.Motivo;
  platform::MsgBox(esito.Messaggio());
}

}  // namespace

bool Window1::_FileSalva_Action() {
  SalvaFile();
  return false;
}

bool Window1::_FileSalvaconnome_Action() {
  SalvaconnomeFile();
  return false;
}

bool Window1::_FileApri_Action() { return ArchivioApri(); }

// "Salva" only for a window that has its document file.
void Window1::Event_EnableMenuItems() {
  if (NomeArchivio.isEmpty()) {
    if (platform::MenuItem* item = FileSalva()) item->SetEnabled(false);
  }
}

RigaArchivio Window1::RigaDellaFinestra() const {
  RigaArchivio riga;
  riga.Categoria = rbArt()->Value() ? 0 : 1;
  riga.DatiAnag = DatiAnag()->Contents();
  riga.Anno = pmAnno()->ListIndex();
  riga.NoAnz = cbNoAnz()->Value();
  for (int b = 0; b < 2; ++b) {
    BloccoArchivio& blocco = riga.Blocco[static_cast<std::size_t>(b)];
    blocco.MesiTit = MesiTit(b)->Contents();
    blocco.MesiPens = MesiPens(b)->Contents();
    blocco.MesiColl = MesiColl(b)->Contents();
    blocco.Reddito = Reddito(b)->Contents();
  }
  return riga;
}

void Window1::MettiRiga(const RigaArchivio& riga) {
  rbArt()->SetValue(riga.Categoria == 0);
  rbComm()->SetValue(riga.Categoria == 1);
  DatiAnag()->SetContents(riga.DatiAnag);
  pmAnno()->SetListIndex(riga.Anno);
  cbNoAnz()->SetValue(riga.NoAnz);
  for (int b = 0; b < 2; ++b) {
    const BloccoArchivio& blocco = riga.Blocco[static_cast<std::size_t>(b)];
    MesiTit(b)->SetContents(blocco.MesiTit);
    MesiPens(b)->SetContents(blocco.MesiPens);
    MesiColl(b)->SetContents(blocco.MesiColl);
    Reddito(b)->SetContents(blocco.Reddito);
  }
}

// The window now holds file, as identita: its name, the file it leads to,
// and the title (design title, " - ", the file's name), always together.
void Window1::TieniArchivio(const QString& file, const IdentitaFile& identita) {
  NomeArchivio = QFileInfo(file).absoluteFilePath();
  IdentitaArchivio = identita;
  const QString design = QString::fromLatin1(kDesignTitle);
  SetTitle(Title().left(design.size()) + QStringLiteral(" - ") +
           QFileInfo(NomeArchivio).fileName());
}

void Window1::SalvaFile() {
  if (NomeArchivio.isEmpty()) return;
  const Esito esito = SalvaArchivio(NomeArchivio, RigaDellaFinestra(), &IdentitaArchivio);
  if (!esito.Ok()) {
    MostraRifiuto(esito);
    return;
  }
  SetContentsChanged(false);
}

void Window1::SalvaconnomeFile() {
  platform::FileDialog d = DialogoArchivio(QStringLiteral("Salva con nome"));
  const std::optional<QString> file = platform::SaveAsSheet(this, d);
  if (!file) return;
  if (platform::FileNameMayBeAnother(*file)) {
    // A name the dialog could only show as text: it would make another file.
    platform::MsgBox(QString::fromUtf8(kMsgNonCreato));
    return;
  }
  const QFileInfo scelto(*file);
  if (!scelto.exists() && !scelto.isSymLink() && FinestraConNome(*file)) {
    // Another window still holds this name, its file deleted since: two
    // windows must never hold one file. A file still there is refused below
    // like any existing one.
    platform::MsgBox(QString::fromUtf8(kMsgNonCreato));
    return;
  }
  IdentitaFile identita;
  const Esito esito = SalvaconnomeArchivio(*file, RigaDellaFinestra(), &identita);
  if (!esito.Ok()) {
    MostraRifiuto(esito);
    return;
  }
  TieniArchivio(*file, identita);
  shell_.ChangeNameWindow(*this, Title());
  SetContentsChanged(false);
}

Window1* Window1::FinestraConArchivio(const AppShell& shell, const QString& file) {
  for (int i = 0; i < shell.WindowCount(); ++i) {
    auto* w = dynamic_cast<Window1*>(shell.WindowAt(i));
    if (w && !w->IsClosing() && !w->NomeArchivio.isEmpty() && StessoArchivio(w->NomeArchivio, file))
      return w;
  }
  return nullptr;
}

// Another open window whose document file has the name of file, whether or
// not the file exists (folders resolved as far as they exist).
Window1* Window1::FinestraConNome(const QString& file) const {
  auto name = [](const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
  };
  const QString wanted = name(file);
  for (int i = 0; i < shell_.WindowCount(); ++i) {
    auto* w = dynamic_cast<Window1*>(shell_.WindowAt(i));
    if (w && w != this && !w->IsClosing() && !w->NomeArchivio.isEmpty() &&
        name(w->NomeArchivio) == wanted)
      return w;
  }
  return nullptr;
}

// The row of file into this window. A refused document leaves the window as
// it was.
bool Window1::CaricaRiga(const QString& file) {
  RigaArchivio riga;
  IdentitaFile identita;
  const Esito esito = CaricaArchivio(file, shell_.Table().UBound(), &riga, &identita);
  if (esito.Codice == CodiceEsito::AnnoNonGestito) {
    MostraRifiuto(esito);
    shell_.SetAnnoError(true);
    return false;
  }
  if (!esito.Ok()) {
    platform::Beep();
    MostraRifiuto(esito);
    return false;
  }
  MettiRiga(riga);
  TieniArchivio(file, identita);
  return true;
}

// The results worked out again, without the notice that no percentage
// contributions are due.
void Window1::FinisciCaricamento() {
  SetContentsChanged(false);
  noDialog = true;
  pbCalcola()->Push();
  noDialog = false;
}

std::optional<QString> Window1::ScegliArchivio() {
  const std::optional<QString> file = platform::OpenDialog(DialogoArchivio(QStringLiteral("Apri")));
  if (file && platform::FileNameMayBeAnother(*file)) {
    // A name the dialog could only show as text: it would open another file.
    platform::Beep();
    platform::MsgBox(QString::fromUtf8(kMsgNonApribile));
    return std::nullopt;
  }
  return file;
}

void Window1::ApriFile() {
  const std::optional<QString> file = ScegliArchivio();
  if (!file) return;
  if (FinestraConArchivio(shell_, *file)) return;
  if (!CaricaRiga(*file)) return;
  shell_.ChangeNameWindow(*this, Title());
  FinisciCaricamento();
}

void Window1::ApriFileDesk(const QString& file) {
  if (!CaricaRiga(file)) {
    // Made for this document alone: it goes once the message is dismissed.
    SetContentsChanged(false);
    close();
    return;
  }
  shell_.CountAndListWindow(*this);
  FinisciCaricamento();
}

platform::MessageButton Window1::ChiediSalvare(const QString& explanation) {
  platform::MessageDialog d;
  d.icon = platform::MessageIcon::Caution;
  d.message = QStringLiteral("Il documento è stato cambiato.");
  d.explanation = explanation;
  d.actionCaption = QStringLiteral("Salva");
  d.cancelCaption = QStringLiteral("Annulla");
  d.alternateCaption = QStringLiteral("Non Salvare");
  return platform::ShowMessageSheet(this, d);
}

void Window1::SalvaOSalvaconnome() {
  if (NomeArchivio.isEmpty())
    SalvaconnomeFile();
  else
    SalvaFile();
}

// Before the window closes. A save that did not go through keeps it open,
// still marked changed.
bool Window1::Event_CancelClose(bool) {
  if (!ContentsChanged()) return false;
  switch (ChiediSalvare(QStringLiteral("Salvare i cambiamenti correnti?"))) {
    case platform::MessageButton::Action:
      SalvaOSalvaconnome();
      return ContentsChanged();
    case platform::MessageButton::Alternate:
      return false;
    case platform::MessageButton::Cancel:
      break;
  }
  return true;
}

// "Apri..." into this window: true only when the user cancelled the prompt.
bool Window1::ArchivioApri() {
  if (!ContentsChanged()) {
    ApriFile();
    return false;
  }
  // The trailing blank is deliberate: this prompt's text has it, the close
  // prompt's has not.
  switch (ChiediSalvare(QStringLiteral("Salvare i cambiamenti correnti? "))) {
    case platform::MessageButton::Action:
      SalvaOSalvaconnome();
      if (!ContentsChanged()) ApriFile();
      return false;
    case platform::MessageButton::Alternate:
      ApriFile();
      return false;
    case platform::MessageButton::Cancel:
      break;
  }
  return true;
}

}  // namespace quotavia
