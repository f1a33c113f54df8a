#pragma once

// Message boxes. The call goes to the installed message-box driver: the display driver draws
// real boxes; the scripted driver answers from a queue that tests fill and records every box
// it was asked to show. Until a display driver is installed, the scripted driver answers.

#include "platform/Win32Types.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScopedInstall.h"

namespace plat {

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a box and waits for the answer; 0 when the box could not be shown.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The buttons of a box type (MB_TYPEMASK), in order, as ID values; a type it does not know
// shows OK alone.
[[nodiscard]] std::vector<int> messageBoxButtons(UINT type);

// The index among messageBoxButtons of the button that has the focus first (MB_DEFMASK); the
// first button when the box has fewer buttons than the flag names.
[[nodiscard]] std::size_t messageBoxDefaultButton(UINT type);

// The answer of Escape and of the close box: Cancel where the box has it, else No where it has
// that, OK where OK is its only button, else 0: the other boxes must be answered with a button.
[[nodiscard]] int messageBoxEscapeAnswer(UINT type);

// The answer of a scripted box closed without a choice: Cancel where the box has it, OK where OK
// is its only button, else the default button (as Enter answers).
[[nodiscard]] int messageBoxDismissAnswer(UINT type);

struct MessageBoxRecord {
    HWND owner { nullptr }; // not owned
    std::u16string text;
    std::u16string caption;
    UINT type { 0 };
    int answer { 0 };
};

class MessageBoxDriver {
public:
    virtual ~MessageBoxDriver() = default;
    [[nodiscard]] virtual int showMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) = 0;
};

// Answers from a queue of scripted answers; a box without one is dismissed
// (messageBoxDismissAnswer). Every box is recorded with the answer it got.
class ScriptedMessageBoxes final : public MessageBoxDriver {
public:
    void pushAnswer(int answer) { m_answers.push_back(answer); }
    [[nodiscard]] const std::vector<MessageBoxRecord>& asked() const { return m_asked; }
    [[nodiscard]] std::size_t pendingAnswers() const { return m_answers.size(); }
    void clear();

    [[nodiscard]] int showMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) override;

private:
    std::deque<int> m_answers;
    std::vector<MessageBoxRecord> m_asked;
};

// The driver that answers when none is installed.
[[nodiscard]] ScriptedMessageBoxes& defaultMessageBoxes();

// Installs a driver until the guard ends; the previous one comes back.
class ScopedMessageBoxDriver : public ScopedInstall<MessageBoxDriver> {
public:
    explicit ScopedMessageBoxDriver(MessageBoxDriver& driver);
};

}
