#pragma once
// The window's side of the OLifE link: the Client menu's "&Open OLife..." and the server's
// notices that change what the input tab shows.
namespace desk {

class MainMenu;

void register_olife_commands(MainMenu& window);

// Every input list of the input tab bound to `field` selects the entry equal to the field's
// value (trimmed, any case), or its first entry when none is.
void select_field_entries(MainMenu& window, int field);

}  // namespace desk
