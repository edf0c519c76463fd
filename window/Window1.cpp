/*
 * Builds the calculation window from kControlTable and wires it together. The constructor creates
 * each row's control under its parent, binds handlers by control name, fills the year popup and
 * clears the changed flag. Window1Form lets the calculation read and write the fields by Field and
 * index. "Calcola" runs the month checks first and records in fermatoDaiMesi_ whether they stopped
 * it, and Stampa reads that flag after pushing the button. The toolbar buttons and the File menu's
 * Stampa and Chiudi reach the same window methods.
 */
#include "window/Window1.h"

#include <QHash>
#include <QPoint>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "numbers/Numbers.h"
#include "platform/CommandRouting.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "rules/Calcola.h"
#include "rules/Checks.h"
#include "window/AppShell.h"
#include "window/ControlTable.h"

namespace quotavia {

// The window's fields as the calculation sees them.
class Window1Form : public CalcForm {
 public:
  // The form keeps only a reference to the window, so it is created as a local wherever it is
  // needed.
  explicit Window1Form(Window1& w) : w_(w) {}

  // Fields are found by FieldName and index; single fields are looked up with index -1, matching
  // the table's value for single controls.
  std::string Text(Field f, int index) const override {
    return Of(f, index)->Contents().toStdString();
  }
  void SetText(Field f, int index, const std::string& text) override {
    Of(f, index)->SetContents(QString::fromStdString(text));
  }
  bool Commerciante() const override { return w_.rbComm()->Value(); }
  bool NoAnz() const override { return w_.cbNoAnz()->Value(); }
  bool NoDialog() const override { return w_.noDialog; }
  // This is the popup's row index; row 0 is TabArt::kFirstYear, as pmAnno_Open fills it.
  int YearIndex() const override { return w_.pmAnno()->ListIndex(); }
  void Notice(const std::string& text) override { platform::MsgBox(QString::fromStdString(text)); }

 private:
  platform::TextField* Of(Field f, int index) const {
    return w_.FindControl<platform::TextField>(QLatin1String(FieldName(f)),
                                               IsSingle(f) ? -1 : index);
  }
  Window1& w_;
};

namespace {

// Returns a new widget for a row's kind. A text field with an index belongs to an array and gets
// the class named after it in QV_WINDOW1_ARRAYS.
QWidget* MakeControl(const ControlDesc& d, QWidget* parent) {
  using namespace platform;
  switch (d.kind) {
    case ControlKind::GroupBox:
      return new GroupBox(parent);
    case ControlKind::RadioButton:
      return new RadioButton(parent);
    case ControlKind::Label:
      return new Label(parent);
    case ControlKind::PopupMenu:
      return new PopupMenu(parent);
    case ControlKind::CheckBox:
      return new CheckBox(parent);
    case ControlKind::Separator:
      return new Separator(parent);
    case ControlKind::PushButton:
      return new PushButton(parent);
    case ControlKind::Line:
      return new Line(parent);
    case ControlKind::Toolbar:
      return new Toolbar1(parent);
    case ControlKind::TextField:
      break;
  }
  if (d.index < 0) return new TextField(parent);
  static const std::map<std::string, std::function<TextField*(int, QWidget*)>> kArrays = {
#define QV_ARRAY_FACTORY(Name) \
  {#Name, [](int i, QWidget* p) -> TextField* { return new window1::Name(i, p); }},
      QV_WINDOW1_ARRAYS(QV_ARRAY_FACTORY)
#undef QV_ARRAY_FACTORY
  };
  // std::map::at throws std::out_of_range for a name missing from QV_WINDOW1_ARRAYS, so every
  // array row's name must be listed there.
  return kArrays.at(d.name)(d.index, parent);
}

// None, Default and Left all map to left alignment.
Qt::Alignment AlignmentOf(Align a) {
  switch (a) {
    case Align::Center:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Applies a row's design properties; left and top are in the coordinates
// of the content area, origin those of the parent there.
void ApplyDesign(QWidget* widget, const ControlDesc& d, QPoint origin) {
  using namespace platform;
  if (auto* c = dynamic_cast<Control*>(widget)) c->SetIndex(d.index);
  const QString text = QString::fromUtf8(d.text);
  // With FontSize::None the widget keeps its own font.
  if (d.font != FontSize::None) {
    widget->setFont(SystemFont(d.font == FontSize::SmallSystem, d.bold, d.italic));
  }
  // Example: end points (10,50) and (200,50) give a span at (10,50), shifted by the parent's
  // origin, with the line drawn from (0,0) to (190,0) inside it.
  if (d.kind == ControlKind::Line) {
    // The widget spans the two end points.
    QRect span = QRect(QPoint(d.x1, d.y1), QPoint(d.x2, d.y2)).normalized();
    widget->setGeometry(span.translated(-origin));
    static_cast<Line*>(widget)->SetPoints(QPoint(d.x1, d.y1) - span.topLeft(),
                                          QPoint(d.x2, d.y2) - span.topLeft());
    return;
  }
  // Example: a control at (300,120) inside a group box at (280,100) is placed at (20,20) in the
  // box.
  widget->setGeometry(d.left - origin.x(), d.top - origin.y(), d.width, d.height);
  switch (d.kind) {
    case ControlKind::GroupBox:
      static_cast<GroupBox*>(widget)->setTitle(text);
      break;
    case ControlKind::RadioButton: {
      auto* r = static_cast<RadioButton*>(widget);
      r->setText(text);
      r->SetValue(d.selected);
      break;
    }
    case ControlKind::CheckBox: {
      auto* c = static_cast<CheckBox*>(widget);
      c->setText(text);
      c->SetValue(d.selected);
      break;
    }
    case ControlKind::Label: {
      auto* l = static_cast<Label*>(widget);
      l->SetCaption(text);
      l->SetMultiLine(d.multiLine);
      // Labels align to the top and text fields to the vertical centre.
      l->setAlignment(AlignmentOf(d.align) | Qt::AlignTop);
      break;
    }
    case ControlKind::TextField: {
      auto* t = static_cast<TextField*>(widget);
      t->SetEditable(d.editable);
      t->SetEntryMask(QString::fromLatin1(d.mask));
      t->SetFormat(QString::fromLatin1(d.format));
      t->setAlignment(AlignmentOf(d.align) | Qt::AlignVCenter);
      t->SetContents(text);
      break;
    }
    case ControlKind::PushButton:
      static_cast<PushButton*>(widget)->setText(text);
      break;
    default:
      break;
  }
}

}  // namespace

// Layout runs first, so the menu bar and the content size exist before any control is placed.
Window1::Window1(AppShell& shell) : shell_(shell) {
  Layout();
  CreateControls();
  SetContentsChanged(false);
  AddMenuHandlers();
  // The popup is filled here, after its handlers are bound; pmAnno_Open selects the last year and
  // clears the changed flag itself.
  pmAnno_Open(*pmAnno());
  DatiAnag()->setFocus();  // where a user starts typing
  FinishConstruction();
}

void Window1::Layout() {
  // Uses the shell's single menu bar rather than a bar of its own.
  UseMenuBar(shell_.SharedMenuBar());
  SetTitle(QString::fromLatin1(kDesignTitle));
  // This is the content size the table's coordinates are measured in.
  SetContentSize(993, 579);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

// Makes one pass over the table. The parents hash is filled row by row, so a parent row must come
// before its children.
void Window1::CreateControls() {
  struct Placed {
    QWidget* widget;
    QPoint origin;  // top left in content coordinates
  };
  QHash<QString, Placed> parents;
  // The map's ordering by (parent, tab) walks each parent's controls in tab number order.
  std::map<std::pair<QWidget*, int>, QWidget*> tabOrder;  // per parent, by tab number
  std::vector<QWidget*> parentOrder;

  for (const ControlDesc& d : kControlTable) {
    // The toolbar is registered without an index and is not placed by coordinates.
    if (d.kind == ControlKind::Toolbar) {
      auto* toolbar = static_cast<Toolbar1*>(MakeControl(d, this));
      addToolBar(toolbar);
      Register(toolbar, QLatin1String(d.name));
      toolbar->Action = [this](platform::Toolbar& t, platform::ToolItem& item) {
        Toolbar11_Action(static_cast<Toolbar1&>(t), item);
      };
      continue;
    }
    Placed parent{Content(), QPoint(0, 0)};
    if (d.parent) parent = parents.value(QLatin1String(d.parent));
    QWidget* widget = MakeControl(d, parent.widget);
    Register(widget, QLatin1String(d.name), d.index);
    ApplyDesign(widget, d, parent.origin);
    // Every control is recorded as a possible parent, with its table position as the origin for
    // its children.
    parents.insert(QLatin1String(d.name), {widget, QPoint(d.left, d.top)});
    if (widget->focusPolicy() != Qt::NoFocus && d.tab >= 0) {
      tabOrder[{parent.widget, d.tab}] = widget;
    }
    // Only group boxes enter parentOrder, in table order, so the keyboard chain below covers only
    // their children.
    if (d.kind == ControlKind::GroupBox) parentOrder.push_back(widget);
    if (d.clickThrough) widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (d.defaultButton) {
      auto* button = static_cast<PushButton*>(widget);
      // setDefault gives the button its default look, but Qt presses a
      // default button on Return only inside a dialog: the window presses
      // it itself (SetDefaultButton).
      button->setDefault(true);
      SetDefaultButton(button);
    }
    // Bind runs after ApplyDesign, so the design's text and selections are applied while the
    // control's events still have no handler.
    Bind(widget);
  }

  // A one-line label beside a field stands on the line of the field's text.
  for (const ControlDesc& d : kControlTable) {
    // Example: a one-line label with top 120 in a group box takes the baseline of the first text
    // field in that box, in table order, that also has top 120.
    if (d.kind != ControlKind::Label || d.multiLine || !d.parent) continue;
    for (const ControlDesc& f : kControlTable) {
      if (f.kind == ControlKind::TextField && f.top == d.top && f.parent &&
          std::string_view(f.parent) == d.parent) {
        FindControl<Label>(QLatin1String(d.name))
            ->SetBaseline(FindControl<TextField>(QLatin1String(f.name), f.index)->TextBaseline());
        break;
      }
    }
  }

  // Keyboard order: the group boxes in turn, each by its controls' tab numbers.
  QWidget* previous = nullptr;
  // The chain runs through one box's controls by tab number, then continues from its last control
  // into the next box's first.
  for (QWidget* box : parentOrder) {
    for (const auto& [key, widget] : tabOrder) {
      if (key.first != box) continue;
      if (previous) setTabOrder(previous, widget);
      previous = widget;
    }
  }
}

namespace {

// Sets a control's event to one of the window's handlers.
using Binder = std::function<void(Window1& window, QWidget* control)>;

// Returns a binder that sets the control's event member to call the handler on the window; it
// captures the window by reference.
template <class Control>
Binder On(std::function<void(Control&)> Control::*event, void (Window1::*handler)(Control&)) {
  return [event, handler](Window1& window, QWidget* control) {
    static_cast<Control*>(control)->*event = [&window, handler](Control& c) {
      (window.*handler)(c);
    };
  };
}

// The window's handlers, by the name of the control whose event they handle
// (both elements of an array share its name).
const std::multimap<std::string_view, Binder>& Handlers() {
  using namespace platform;
  // A multimap allows two entries under pmAnno, one for Open and one for Change.
  static const std::multimap<std::string_view, Binder> kHandlers = {
      {"rbArt", On(&RadioButton::Action, &Window1::rbArt_Action)},
      {"rbComm", On(&RadioButton::Action, &Window1::rbComm_Action)},
      {"DatiAnag", On(&TextField::TextChange, &Window1::DatiAnag_TextChange)},
      {"pmAnno", On(&PopupMenu::Open, &Window1::pmAnno_Open)},
      {"pmAnno", On(&PopupMenu::Change, &Window1::pmAnno_Change)},
      {"cbNoAnz", On(&CheckBox::Action, &Window1::cbNoAnz_Action)},
      {"MesiTit", On(&TextField::TextChange, &Window1::MesiTit_TextChange)},
      {"MesiPens", On(&TextField::TextChange, &Window1::MesiPens_TextChange)},
      {"MesiColl", On(&TextField::TextChange, &Window1::MesiColl_TextChange)},
      {"Reddito", On(&TextField::TextChange, &Window1::Reddito_TextChange)},
      {"pbCalcola", On(&PushButton::Action, &Window1::pbCalcola_Action)},
  };
  return kHandlers;
}

}  // namespace

// Every text field gets the contextual menu; after that, each handler listed under the control's
// object name is bound, which covers both elements of an array.
void Window1::Bind(QWidget* control) {
  if (auto* field = dynamic_cast<TextField*>(control)) {
    field->ConstructContextualMenu = [this](TextField& f, platform::MenuItem& base, int x, int y) {
      return ConstructContextualMenu(f, base, x, y);
    };
  }
  const QByteArray name = control->objectName().toLatin1();
  const auto [first, last] = Handlers().equal_range(std::string_view(name.constData()));
  for (auto it = first; it != last; ++it) it->second(*this, control);
}

void Window1::AddMenuHandlers() {
  platform::AddMenuHandlers(*this, {{"FileSalva", &Window1::_FileSalva_Action},
                                    {"FileSalvaconnome", &Window1::_FileSalvaconnome_Action},
                                    {"FileApri", &Window1::_FileApri_Action},
                                    {"FileStampa", &Window1::_FileStampa_Action},
                                    {"FileChiudi", &Window1::_FileChiudi_Action}});
}

bool Window1::_FileStampa_Action() {
  Stampa();
  return false;
}

bool Window1::_FileChiudi_Action() {
  close();
  return false;
}

void Window1::Event_Close() { shell_.CloseThisWindow(*this); }

// Example: with UBound 3, four years are listed starting at kFirstYear, and row 3, the latest
// year, is selected.
void Window1::pmAnno_Open(PopupMenu& popup) {
  const TabArt& table = shell_.Table();
  for (int year = TabArt::kFirstYear; year <= TabArt::kFirstYear + table.UBound(); ++year) {
    popup.AddRow(QString::fromStdString(numbers::Str(year)));
  }
  popup.SetListIndex(table.UBound());
  SetContentsChanged(false);
}

bool Window1::ConstructContextualMenu(TextField&, platform::MenuItem& base, int, int) {
  platform::MenuItem* edit = EditMenu();
  // Each item of the Edit menu is appended to the contextual menu; when there is no Edit menu,
  // nothing is added.
  for (int i = 0; edit && i <= edit->Count() - 1; ++i) base.Append(edit->Item(i));
  return true;
}

void Window1::pbCalcola_Action(PushButton&) {
  // The result is kept because Stampa reads it right after pushing this button.
  fermatoDaiMesi_ = ControllaErrori();
  if (fermatoDaiMesi_) return;
  Calcola();
}

bool Window1::ControllaErrori() {
  Window1Form form(*this);
  // A message means the months failed their checks: it is shown, and true reports the stop.
  if (auto message = quotavia::ControllaErrori(MonthsOf(form))) {
    platform::MsgBox(QString::fromStdString(*message));
    return true;
  }
  return false;
}

void Window1::Calcola() {
  // The incomes are read as shown: rounded to the euro.
  for (int b = 0; b < 2; ++b) Reddito(b)->Reformat();
  Window1Form form(*this);
  quotavia::Calcola(shell_.Table(), form);
}

double Window1::mensile(std::int32_t annual, std::int32_t months) {
  return quotavia::mensile(annual, months);
}

platform::MenuItem* Window1::MenuItemNamed(const char* name) const {
  platform::MenuBar* bar = GetMenuBar();
  return bar ? bar->Find(QLatin1String(name)) : nullptr;
}

}  // namespace quotavia

namespace quotavia {

// The toolbar: each button acts on this window.
void Window1::Toolbar11_Action(Toolbar1&, platform::ToolItem& item) {
  // These names must match those set in Toolbar1; any other name does nothing.
  const QString name = item.Name();
  if (name == QLatin1String("TBNuovo")) {
    shell_.NewNumberedWindow();
  } else if (name == QLatin1String("TBApri")) {
    ArchivioApri();  // the application's "Apri..." is not involved
  } else if (name == QLatin1String("TBSalva")) {
    SalvaOSalvaconnome();
  } else if (name == QLatin1String("TBStampa")) {
    Stampa();
  }
}

// Printing.
void Window1::Stampa() {
  constexpr double kScale = 0.75;
  PushButton* calcola = pbCalcola();
  // fermatoDaiMesi_ is read right after this push; pbCalcola_Action sets it.
  calcola->Push();
  if (fermatoDaiMesi_) return;  // its message shown: nothing to print
  calcola->setFocus(Qt::OtherFocusReason);

  // The picture is taken before any dialog opens.
  const QPixmap picture = platform::ContentPicture(*this);

  platform::PrinterSetup setup;
  setup.SetJobName(Title().trimmed());  // also the name a PDF file is offered under
  setup.SetLandscape(true);
  if (!setup.PageSetupDialog(this)) return;
  setup.SetLandscape(true);  // whatever the user chose
  std::unique_ptr<platform::Graphics> g = platform::OpenPrinterDialog(setup, this);
  if (!g) return;
  const QSize size = platform::PictureSize(picture);
  // Example: a picture of 993 x 579 is drawn at 744 x 434, because the int cast drops the
  // fractions.
  g->DrawPicture(picture,
                 QRect(0, 0, static_cast<int>(size.width() * kScale),
                       static_cast<int>(size.height() * kScale)),
                 QRect(QPoint(0, 0), size));
}  // releasing the graphics ends the one-page job

}  // namespace quotavia
