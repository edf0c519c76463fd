#pragma once

// The calculation window's design: one description per control, in the
// order the window creates them. Positions are measured from the top left
// corner of the window's content area (993 x 579), whatever the parent.

#include <array>

namespace quotavia {

enum class ControlKind {
  GroupBox,
  RadioButton,
  Label,
  TextField,
  PopupMenu,
  CheckBox,
  Separator,
  PushButton,
  Line,
  Toolbar,
};

enum class FontSize { None, System, SmallSystem };
// None: the control has no text to align (boxes, buttons, lines...).
// Default: a field left at the framework's alignment, which is left; it
// draws like Left, and the table keeps the design's word for it.
enum class Align { None, Default, Left, Center, Right };

struct ControlDesc {
  const char* name;
  ControlKind kind;
  int index;           // 0 or 1 for an array element, -1 for a single control
  const char* parent;  // name of the holding control, nullptr for the window
  int left, top, width, height;
  const char* text;  // UTF-8; "" for none
  FontSize font;
  bool bold, italic, multiLine;
  Align align;
  int tab;             // keyboard order within the parent; -1 for none
  bool editable;       // text fields: the user can type into it
  const char* mask;    // text fields: "99", "999999999" or ""
  const char* format;  // text fields: "###,##0.00" or ""
  bool selected;       // radio button selected / check box checked
  bool defaultButton;  // push button pushed by Return
  bool lockedLeftTop;
  int x1, y1, x2, y2;         // lines: end points in content-area coordinates
  bool clickThrough = false;  // labels: clicks reach the control beneath
};

inline constexpr int kControlCount = 94;
extern const std::array<ControlDesc, kControlCount> kControlTable;

}  // namespace quotavia
