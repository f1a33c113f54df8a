#include "platform/MessageBox.h"

#include "platform/Paths.h"

namespace plat {

namespace {

MessageBoxDriver* s_driver { nullptr };

}

std::vector<int> messageBoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { IDOK, IDCANCEL };
    case MB_ABORTRETRYIGNORE:
        return { IDABORT, IDRETRY, IDIGNORE };
    case MB_YESNOCANCEL:
        return { IDYES, IDNO, IDCANCEL };
    case MB_YESNO:
        return { IDYES, IDNO };
    case MB_RETRYCANCEL:
        return { IDRETRY, IDCANCEL };
    default:
        return { IDOK };
    }
}

std::size_t messageBoxDefaultButton(UINT type)
{
    std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < messageBoxButtons(type).size() ? index : 0;
}

namespace {

bool hasButton(UINT type, int id)
{
    for (int button : messageBoxButtons(type)) {
        if (button == id)
            return true;
    }
    return false;
}

}

int messageBoxEscapeAnswer(UINT type)
{
    if (hasButton(type, IDCANCEL))
        return IDCANCEL;
    if (hasButton(type, IDNO))
        return IDNO;
    auto buttons = messageBoxButtons(type);
    return buttons.size() == 1 && buttons.front() == IDOK ? IDOK : 0;
}

int messageBoxDismissAnswer(UINT type)
{
    if (hasButton(type, IDCANCEL))
        return IDCANCEL;
    auto buttons = messageBoxButtons(type);
    if (buttons.size() == 1 && buttons.front() == IDOK)
        return IDOK;
    return buttons[messageBoxDefaultButton(type)];
}

void ScriptedMessageBoxes::clear()
{
    m_answers.clear();
    m_asked.clear();
}

int ScriptedMessageBoxes::showMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type)
{
    int answer = messageBoxDismissAnswer(type);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_asked.push_back({ owner, std::u16string(text), std::u16string(caption), type, answer });
    return answer;
}

ScriptedMessageBoxes& defaultMessageBoxes()
{
    static ScriptedMessageBoxes s_boxes;
    return s_boxes;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxDriver& driver = s_driver ? *s_driver : defaultMessageBoxes();
    return driver.showMessageBox(owner, wideView(text), caption ? wideView(caption) : u"Error", type);
}

ScopedMessageBoxDriver::ScopedMessageBoxDriver(MessageBoxDriver& driver)
    : ScopedInstall(s_driver, driver)
{
}

}
