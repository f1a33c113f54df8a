#pragma once

// The commands of the main window and the screens that answer them.
//
// The command table (CommandRegistry.cpp) has one row per command id: whether the shared
// dispatcher or the frame answers it, and the task of application_tasks that the user needs for
// it (none: every logged-in user). A command is wired by registering its handler here; its menu
// entry shows greyed until then. The frame's own actions (login, logout, exit, time clock,
// rebuild, backup, restore notice, help) are the frame's and need no handler.
//
// A screen is wired in registerCommandHandlers (CommandHandlers.cpp), which start-up runs once:
//
//     registry.add(command::kFuelTaxSetup, [](vokWindow& parent) {
//         App_FuelTaxes screen;
//         screen.showModal(&parent);
//     });

#include <functional>
#include <map>
#include <span>

class vokWindow;

enum class CommandScope {
    Shared, // answered by dispatchSharedMenuCommand
    Frame, // answered by the main frame's own table
};

struct CommandRow {
    int commandId;
    CommandScope scope;
    const char16_t* task; // null: no right needed
};

std::span<const CommandRow> commandRows();
// The row of the command, or null for an id that neither dispatcher knows.
const CommandRow* findCommandRow(int commandId);

// True when the logged-in user holds the command's right; otherwise the user sees the
// "Insufficient Privileges" box over parent and the answer is false.
bool mayRunCommand(const CommandRow& row, vokWindow* parent);

using CommandHandler = std::function<void(vokWindow& parent)>;

class CommandRegistry {
public:
    // Wires a command of the table (replacing an earlier handler); false for an id without a row,
    // which the wiring tests catch, so start-up ignores the answer.
    bool add(int commandId, CommandHandler handler);
    void remove(int commandId);
    bool contains(int commandId) const;
    // Checks the right and runs the handler with parent as the owner of its modal runs. False
    // when no handler is registered.
    bool run(int commandId, vokWindow& parent) const;
    void clear() { m_handlers.clear(); }

private:
    std::map<int, CommandHandler> m_handlers;
};

// The process's one registry, which start-up fills.
CommandRegistry& commandRegistry();

// What runs after every login once the Main card shows (the first-run setup prompts); nothing
// until a screen installs it.
void setLoginPrompts(CommandHandler prompts);
void runLoginPrompts(vokWindow& frame);
