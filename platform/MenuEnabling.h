#pragma once

// The enabling of the menus at a menu update: the Edit items by what the
// text field concerned allows, every other auto-enabled item enabled, then
// the front window's EnableMenuItems event and each item's EnableMenu event.

namespace platform {

// Works out the enabled state of every item of the application's menu bar;
// run before a menu shows and after every command.
void UpdateMenus();

}  // namespace platform
