#pragma once

// The Edit menu's commands, carried out on a text field.

#include <QString>
#include <optional>

class QLineEdit;

namespace platform {

// Runs the Edit command named by an Edit item ("EditCopy", ...) on field.
// False when name is no Edit command or there is no field. Commands that
// change the text leave a read-only field alone.
bool RunEditCommand(const QString& name, QLineEdit* field);

// Whether the Edit command can act on field now; none when name is no Edit
// command.
std::optional<bool> EditCommandEnabled(const QString& name, const QLineEdit* field);

}  // namespace platform
