#pragma once

// Controls: Qt widgets with the properties and events the window's form
// uses. Events are plain callbacks bound by the window that owns the control.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <functional>

namespace platform {

class MenuItem;

// Pixel sizes of the two system fonts the form is laid out for.
inline constexpr int kSystemFontPixels = 12;
inline constexpr int kSmallSystemFontPixels = 10;
QFont SystemFont(bool small, bool bold = false, bool italic = false);

// What every control has besides its widget: its index in a control array.
class Control {
 public:
  virtual ~Control() = default;
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

 private:
  int index_ = -1;  // -1: not an array element
};

// A text field. Its own calls have names of their own, so that none is
// mistaken for the QLineEdit call that differs only in case.
class TextField : public QLineEdit, public Control {
  Q_OBJECT
 public:
  explicit TextField(QWidget* parent = nullptr);

  // The text: written through the display format while the field does not
  // have the focus; TextChange follows.
  QString Contents() const { return text(); }
  void SetContents(const QString& text);
  // An input field, or a result field: read-only, on the window's
  // background, reached by a click (to select and copy) but not by Tab.
  bool Editable() const { return !isReadOnly(); }
  void SetEditable(bool editable);
  // "99": at most two digits; "999999999": at most nine; "" anything. A
  // keystroke the mask refuses beeps.
  void SetEntryMask(const QString& mask);
  QString EntryMask() const { return mask_; }
  // Pastes the clipboard in place of the selection, as "Incolla" does. A
  // masked field takes what typing the same characters would: those its
  // mask refuses are dropped with one beep, and a text it takes nothing of
  // changes nothing. So do its paste shortcut, the middle button's paste of
  // the selection and a drop.
  void PasteClipboard();
  // A display format such as "###,##0.00": the value is shown with it
  // while the field does not have the focus, the raw digits while editing.
  // A field with a mask of nines and a format holds an amount: whole units
  // of up to that many digits, entered with a decimal mark and cents if the
  // user likes, and rounded to the unit when formatted.
  void SetFormat(const QString& format);
  QString Format() const { return format_; }
  // Rounds and writes the value as losing the focus would, or, while the
  // field has the focus, as the digits it is edited in. Nothing for a field
  // without a format.
  void Reformat();
  // Where the baseline of the field's text lies, from the field's top (the
  // text vertically centred, as the form's fields have it).
  int TextBaseline() const;

  std::function<void(TextField&)> TextChange;
  std::function<bool(TextField&, MenuItem& base, int x, int y)> ConstructContextualMenu;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;  // Alt, Ctrl, Meta: no text
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Display(const QString& text);  // replaces the text without a TextChange
  void UpdateValidator();
  void PasteAsTyped(const QString& text);        // into a masked field
  double Amount(const QString& text) const;      // rounded to the mask's units
  QString Formatted(const QString& text) const;  // shown without the focus
  QString Edited(const QString& text) const;     // shown while edited

  QString mask_;
  QString format_;
  bool quiet_ = false;
  bool fromCode_ = false;  // setting the text from code: no beep
};

class Label : public QLabel, public Control {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  // The caption as given; a carriage return in it ends a line.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // Puts the baseline of the first line at y from the label's top (to stand
  // on the same line as the text of a field beside it).
  void SetBaseline(int y);
  void SetMultiLine(bool multiLine) { setWordWrap(multiLine); }

 private:
  QString caption_;
};

class PushButton : public QPushButton, public Control {
  Q_OBJECT
 public:
  explicit PushButton(QWidget* parent = nullptr);
  // Pushes the button from code: the Action handler has run when it returns.
  void Push();
  std::function<void(PushButton&)> Action;
};

class RadioButton : public QRadioButton, public Control {
  Q_OBJECT
 public:
  explicit RadioButton(QWidget* parent = nullptr);
  bool Value() const { return isChecked(); }
  // False takes the selection away even from the selected button of a group,
  // so that a group can show none selected.
  void SetValue(bool value);
  std::function<void(RadioButton&)> Action;
};

class CheckBox : public QCheckBox, public Control {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);
  bool Value() const { return isChecked(); }
  void SetValue(bool value) { setChecked(value); }
  std::function<void(CheckBox&)> Action;

 protected:
  bool hitButton(const QPoint& pos) const override;  // the whole box, label included
};

class PopupMenu : public QComboBox, public Control {
  Q_OBJECT
 public:
  explicit PopupMenu(QWidget* parent = nullptr);
  void AddRow(const QString& text) { addItem(text); }
  int ListCount() const { return count(); }
  QString List(int i) const { return itemText(i); }
  int ListIndex() const { return currentIndex(); }
  void SetListIndex(int i) { setCurrentIndex(i); }
  std::function<void(PopupMenu&)> Open;
  std::function<void(PopupMenu&)> Change;

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Alt, Ctrl, Meta: no search
};

class GroupBox : public QGroupBox, public Control {
  Q_OBJECT
 public:
  explicit GroupBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class Separator : public QFrame, public Control {
  Q_OBJECT
 public:
  explicit Separator(QWidget* parent = nullptr);
};

// A one-pixel black line between two points given in the coordinates of
// the widget it is drawn in.
class Line : public QWidget, public Control {
  Q_OBJECT
 public:
  explicit Line(QWidget* parent = nullptr);
  void SetPoints(QPoint from, QPoint to);
  QPoint From() const { return from_; }
  QPoint To() const { return to_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint from_, to_;
};

// An item of a window toolbar, found by its name.
class ToolItem : public QAction {
  Q_OBJECT
 public:
  ToolItem();
  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
};

// A tool button: caption under its icon, help tag as its tooltip. Style 0
// is a plain button that keeps no pushed state and has no menu.
class ToolButton : public ToolItem {
  Q_OBJECT
 public:
  static constexpr int kPushButtonStyle = 0;

  int Style() const { return style_; }
  void SetStyle(int style);
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  QString HelpTag() const { return toolTip(); }
  void SetHelpTag(const QString& tag) { setToolTip(tag); }
  // A null picture: no icon, the caption alone.
  QPixmap Icon() const { return icon_; }
  void SetIcon(const QPixmap& picture);

 private:
  int style_ = kPushButtonStyle;
  QPixmap icon_;
};

// A window toolbar: its items shown with their captions under their icons.
// A click on an item raises Action with the item.
class Toolbar : public QToolBar, public Control {
  Q_OBJECT
 public:
  static constexpr int kIconSize = 32;

  explicit Toolbar(QWidget* parent = nullptr);
  // Shows the item at the end of the toolbar, which owns it.
  void Append(ToolItem* item);
  int Count() const;
  ToolItem* Item(int i) const;
  ToolItem* Child(const QString& name) const;

  std::function<void(Toolbar&, ToolItem&)> Action;
};

}  // namespace platform
