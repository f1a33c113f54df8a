#pragma once

// Names of the shell's types, for headers that only pass pointers or references.


class CommandRegistry;
class mainFrame;
class Shared_CashDrawerSetup;
class Shared_ChangePassword;
class Shared_LoginPanel;
struct CommandRow;
struct LoginResult;
enum class CommandScope;
enum class PunchWrite;
