/*
 * Carries out the Edit menu's commands on a QLineEdit. EditOf turns an item name into one of six
 * commands, RunEditCommand performs it and EditCommandEnabled tells whether the menu item should
 * be enabled. Commands that change the text are refused on a read-only field, while Copy and
 * Select All still work there. Pasting into a TextField goes through its PasteClipboard, so the
 * field's entry mask applies.
 */
#include "platform/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "platform/Controls.h"

namespace platform {
namespace {

enum class Edit { Undo, Cut, Copy, Paste, Clear, SelectAll };

std::optional<Edit> EditOf(const QString& name) {
  if (name == QLatin1String("EditUndo")) return Edit::Undo;
  if (name == QLatin1String("EditCut")) return Edit::Cut;
  if (name == QLatin1String("EditCopy")) return Edit::Copy;
  if (name == QLatin1String("EditPaste")) return Edit::Paste;
  if (name == QLatin1String("EditClear")) return Edit::Clear;
  if (name == QLatin1String("EditSelectAll")) return Edit::SelectAll;
  return std::nullopt;
}

bool ChangesText(Edit e) {
  return e == Edit::Undo || e == Edit::Cut || e == Edit::Paste || e == Edit::Clear;
}

}  // namespace

bool RunEditCommand(const QString& name, QLineEdit* field) {
  const std::optional<Edit> edit = EditOf(name);
  // An unknown name or a null field returns false, meaning nothing was carried out.
  if (!edit || !field) return false;
  // QLineEdit's own slots change a read-only field too.
  if (ChangesText(*edit) && field->isReadOnly()) return true;
  switch (*edit) {
    case Edit::Undo:
      field->undo();
      break;
    case Edit::Cut:
      field->cut();
      break;
    case Edit::Copy:
      field->copy();
      break;
    case Edit::Paste:
      if (auto* text = qobject_cast<TextField*>(field)) {
        text->PasteClipboard();
      } else {
        field->paste();
      }
      break;
    case Edit::Clear:
      field->del();
      break;
    case Edit::SelectAll:
      field->selectAll();
      break;
  }
  return true;
}

std::optional<bool> EditCommandEnabled(const QString& name, const QLineEdit* field) {
  const std::optional<Edit> edit = EditOf(name);
  if (!edit) return std::nullopt;
  // editable is false for a null field, so every case below yields false without a field.
  const bool editable = field && !field->isReadOnly();
  switch (*edit) {
    case Edit::Undo:
      return editable && field->isUndoAvailable();
    case Edit::Cut:
    case Edit::Clear:
      return editable && field->hasSelectedText();
    case Edit::Copy:
      return field && field->hasSelectedText();
    case Edit::Paste:
      // Paste is enabled only while the clipboard holds text; an empty clipboard leaves it
      // disabled.
      return editable && !QApplication::clipboard()->text().isEmpty();
    case Edit::SelectAll:
      return field && !field->text().isEmpty();
  }
  return std::nullopt;
}

}  // namespace platform
