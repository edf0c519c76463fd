#pragma once

// The calculation window: the form built from the control table, the input
// handlers, the year popup, the fields' contextual menus and "Calcola".

#include <QString>
#include <optional>

#include "archive/Archivio.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "window/ShowToolbarMenuItem.h"
#include "window/Toolbar1.h"

namespace quotavia {

struct RigaArchivio;

// Controls reached by name, in the order they are first created.
#define QV_WINDOW1_SINGLES(X) \
  X(GroupBox, GroupBox1)      \
  X(RadioButton, rbArt)       \
  X(RadioButton, rbComm)      \
  X(Label, StaticText19)      \
  X(TextField, DatiAnag)      \
  X(GroupBox, GroupBox3)      \
  X(Label, StaticText1)       \
  X(PopupMenu, pmAnno)        \
  X(CheckBox, cbNoAnz)        \
  X(Label, StaticText7)       \
  X(Separator, Separator1)    \
  X(Label, StaticText6)       \
  X(Label, StaticText8)       \
  X(Label, StaticText9)       \
  X(Label, StaticText10)      \
  X(Label, StaticText11)      \
  X(Label, StaticText12)      \
  X(Label, StaticText2)       \
  X(Label, StaticText4)       \
  X(Separator, Separator2)    \
  X(Label, StaticText13)      \
  X(Label, StaticText14)      \
  X(Label, StaticText15)      \
  X(Label, StaticText16)      \
  X(Label, StaticText17)      \
  X(Label, StaticText18)      \
  X(Label, StaticText3)       \
  X(Label, StaticText5)       \
  X(Separator, Separator3)    \
  X(PushButton, pbCalcola)    \
  X(Label, Label1)            \
  X(Label, Label2)            \
  X(Label, Label3)            \
  X(Label, Label5)            \
  X(Label, Label6)            \
  X(Label, Label7)            \
  X(Label, Label8)            \
  X(Label, Label9)            \
  X(Label, Label10)           \
  X(Label, Label11)           \
  X(Label, Label12)           \
  X(Label, Label13)           \
  X(Label, Label14)           \
  X(Label, Label15)           \
  X(Label, Label16)           \
  X(Label, Label17)           \
  X(Label, Label18)           \
  X(Label, Label19)           \
  X(TextField, SingAcc)       \
  X(Label, Label20)           \
  X(TextField, CongMin)       \
  X(TextField, CongEcced)     \
  X(Label, Label21)           \
  X(Line, Line1)              \
  X(Line, Line2)              \
  X(Toolbar1, Toolbar11)

#define QV_WINDOW1_ARRAYS(X) \
  X(MesiTit)                 \
  X(MesiPens)                \
  X(MesiColl)                \
  X(Reddito)                 \
  X(Contrib)                 \
  X(Minimale)                \
  X(CtrMinimale)             \
  X(CtrMat)                  \
  X(RedPrima)                \
  X(CtrPrima)                \
  X(CtrSeconda)              \
  X(RedSeconda)              \
  X(AliqPrima)               \
  X(AliqSeconda)             \
  X(TotaleCtrA)              \
  X(TotaleRedB)              \
  X(TotaleCtrB)              \
  X(TotaleRedG)              \
  X(TotaleCtrG)

// Every item of the menu bar, by name: the menus and their items from the
// last (Help) back to the first (File), each menu's items from its foot up.
#define QV_WINDOW1_MENU_ITEMS(X)           \
  X(MenuItem, HelpMenu)                    \
  X(AppleMenuItem, ArchivioInfosuQuotavia) \
  X(MenuItem, UntitledSeparator2)          \
  X(MenuItem, HelpQuotaviaLeggimi)         \
  X(MenuItem, WindowMenu)                  \
  X(MenuItem, ViewMenu)                    \
  X(ShowToolbarMenuItem, ViewShowToolbar)  \
  X(MenuItem, EditMenu)                    \
  X(MenuItem, EditSelectAll)               \
  X(MenuItem, UntitledMenu0)               \
  X(MenuItem, EditClear)                   \
  X(MenuItem, EditPaste)                   \
  X(MenuItem, EditCopy)                    \
  X(MenuItem, EditCut)                     \
  X(MenuItem, UntitledMenu1)               \
  X(MenuItem, EditUndo)                    \
  X(MenuItem, FileMenu)                    \
  X(QuitMenuItem, FileQuit)                \
  X(MenuItem, UntitledSeparator0)          \
  X(MenuItem, FileStampa)                  \
  X(MenuItem, UntitledSeparator)           \
  X(MenuItem, FileChiudi)                  \
  X(MenuItem, FileSalvaconnome)            \
  X(MenuItem, FileSalva)                   \
  X(MenuItem, FileApri)                    \
  X(MenuItem, FileNuovo)

// Each control array has a class of its own, named after it.
namespace window1 {
#define QV_ARRAY_CLASS(Name)                                                            \
  class Name : public platform::TextField {                                             \
   public:                                                                              \
    explicit Name(int index, QWidget* parent = nullptr) : platform::TextField(parent) { \
      SetIndex(index);                                                                  \
    }                                                                                   \
  };
QV_WINDOW1_ARRAYS(QV_ARRAY_CLASS)
#undef QV_ARRAY_CLASS
}  // namespace window1

class AppShell;

class Window1 : public platform::Window {
  Q_OBJECT
 public:
  static constexpr const char* kDesignTitle = "Quotavia Artigiani-Commercianti";

  // A window of the application shell, which it asks for the table of
  // years, the menu bar and the window-menu upkeep.
  explicit Window1(AppShell& shell);

  using GroupBox = platform::GroupBox;
  using RadioButton = platform::RadioButton;
  using Label = platform::Label;
  using TextField = platform::TextField;
  using PopupMenu = platform::PopupMenu;
  using CheckBox = platform::CheckBox;
  using Separator = platform::Separator;
  using PushButton = platform::PushButton;
  using Line = platform::Line;
  using Toolbar = platform::Toolbar;
  using MenuItem = platform::MenuItem;
  using AppleMenuItem = platform::AppleMenuItem;
  using QuitMenuItem = platform::QuitMenuItem;

#define QV_SINGLE_ACCESSOR(Kind, Name) \
  Kind* Name() const { return FindControl<Kind>(QStringLiteral(#Name)); }
#define QV_ARRAY_ACCESSOR(Name) \
  TextField* Name(int index) const { return FindControl<TextField>(QStringLiteral(#Name), index); }
#define QV_MENU_ACCESSOR(Kind, Name) \
  Kind* Name() const { return qobject_cast<Kind*>(MenuItemNamed(#Name)); }
  QV_WINDOW1_SINGLES(QV_SINGLE_ACCESSOR)
  QV_WINDOW1_ARRAYS(QV_ARRAY_ACCESSOR)
  QV_WINDOW1_MENU_ITEMS(QV_MENU_ACCESSOR)
#undef QV_SINGLE_ACCESSOR
#undef QV_ARRAY_ACCESSOR
#undef QV_MENU_ACCESSOR

  // The document's file; empty until the document is opened or saved.
  QString NomeArchivio;
  // The file NomeArchivio led to when it was opened or last saved: save
  // writes into no other.
  IdentitaFile IdentitaArchivio;
  // Set while a loaded document's "Calcola" is pressed from code: no notice
  // that no percentage contributions are due.
  bool noDialog = false;

  // Handlers bound to the controls.
  void rbArt_Action(RadioButton&) { SetContentsChanged(true); }
  void rbComm_Action(RadioButton&) { SetContentsChanged(true); }
  void DatiAnag_TextChange(TextField&) { SetContentsChanged(true); }
  void pmAnno_Open(PopupMenu& popup);
  void pmAnno_Change(PopupMenu&) { SetContentsChanged(true); }
  void cbNoAnz_Action(CheckBox&) { SetContentsChanged(true); }
  void MesiTit_TextChange(TextField&) { SetContentsChanged(true); }
  void MesiPens_TextChange(TextField&) { SetContentsChanged(true); }
  void MesiColl_TextChange(TextField&) { SetContentsChanged(true); }
  void Reddito_TextChange(TextField&) { SetContentsChanged(true); }
  void pbCalcola_Action(PushButton&);
  // Every text field offers the Edit menu's items as its contextual menu.
  bool ConstructContextualMenu(TextField& field, platform::MenuItem& base, int x, int y);

  // The toolbar's Action event, with the button clicked.
  void Toolbar11_Action(Toolbar1& toolbar, platform::ToolItem& item);

  // File-menu commands of the window: false lets the application's handler
  // of the same item run next.
  bool _FileStampa_Action();
  bool _FileChiudi_Action();
  // --- Documents (Window1Archivio.cpp) ---
  // Loads file into this window, just made for it; on success the window is
  // counted and listed in the window menu, on a refusal it closes.
  void ApriFileDesk(const QString& file);
  // The calculation window of shell that holds file, if any.
  static Window1* FinestraConArchivio(const AppShell& shell, const QString& file);
  // The open dialog for a document: the file chosen; none when cancelled,
  // or refused with its message for a name that would open another file.
  static std::optional<QString> ScegliArchivio();
  bool _FileSalva_Action();
  bool _FileSalvaconnome_Action();
  bool _FileApri_Action();
  // --- end of documents ---

 protected:
  void Event_Close() override;

  // Prints the window: "Calcola" first, then a picture of the form on one
  // landscape page at three quarters of its size, after the page setup and
  // the print dialog. Months that fail their checks end it at their message.
  void Stampa();
  // --- Documents (Window1Archivio.cpp) ---
  void SalvaFile();
  void SalvaconnomeFile();
  void ApriFile();
  bool ArchivioApri();
  bool Event_CancelClose(bool appQuitting) override;
  void Event_EnableMenuItems() override;
  // Another window whose document file bears the name of file, existing or not.
  Window1* FinestraConNome(const QString& file) const;
  // --- end of documents ---

  bool ControllaErrori();
  void Calcola();
  static double mensile(std::int32_t annual, std::int32_t months);

 private:
  AppShell& shell_;

  void Layout();
  void CreateControls();
  void AddMenuHandlers();
  void Bind(QWidget* control);
  platform::MenuItem* MenuItemNamed(const char* name) const;

  // The last press of "Calcola" stopped at a month check.
  bool fermatoDaiMesi_ = false;

  // --- Documents (Window1Archivio.cpp) ---
  RigaArchivio RigaDellaFinestra() const;
  void MettiRiga(const RigaArchivio& riga);
  bool CaricaRiga(const QString& file);
  void FinisciCaricamento();
  void TieniArchivio(const QString& file, const IdentitaFile& identita);
  // Save in place, or save as while the window has no file: the toolbar's
  // "Salva" and the prompts' save step.
  void SalvaOSalvaconnome();
  platform::MessageButton ChiediSalvare(const QString& explanation);
  // --- end of documents ---
};

}  // namespace quotavia
