#pragma once

// The shared dispatcher, and the registration of every screen that the menus open.

class CommandRegistry;
class vokWindow;

// Runs the shared command with this id, if the shared table holds it, over parent.
void dispatchSharedMenuCommand(vokWindow* parent, int commandId);

// Registers the handlers of the screens built so far; start-up runs it once. A later screen adds
// its line here.
void registerCommandHandlers(CommandRegistry& registry);
