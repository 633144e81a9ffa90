#pragma once

class ClientSettings;
namespace ui { class Gui; }

namespace sk {

class Screen;

// Builds the screen that the options ask for at start-up (the login screen
// otherwise). The one place, with main, that knows every screen.
Screen* makeFirstScreen(ui::Gui& gui, const ClientSettings& settings);

} // namespace sk
