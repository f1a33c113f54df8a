#pragma once

// Reaching into a stock dialog that a helper runs: the open window, its components by kind and
// order, clicks and caption.

#include "WidgetTestSupport.h"

#include "framework/vokWindow.h"
#include "platform/MessageBox.h"

#include <string>

class StockDialogTest : public WindowTest {
protected:
    // The framework window that is open on top.
    vokWindow* openWindow()
    {
        for (plat::HWND handle : plat::windowsInZOrder()) {
            if (auto* window = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA)))
                return window;
        }
        return nullptr;
    }

    // The index-th component of that kind in the open window's content pane.
    template <class Component>
    Component* find(int index = 0)
    {
        vokWindow* window = openWindow();
        if (!window)
            return nullptr;
        vokTablePanel* pane = window->getContentPane();
        for (int i = 0; i < pane->getComponentCount(); ++i) {
            if (auto* component = dynamic_cast<Component*>(pane->getComponent(i))) {
                if (index-- == 0)
                    return component;
            }
        }
        return nullptr;
    }

    void clickAt(vokComponent* component, int x, int y)
    {
        ASSERT_NE(component, nullptr);
        m_driver.clickClient(openWindow()->getHandle(), component->getX() + x, component->getY() + y);
    }

    std::string caption()
    {
        plat::WCHAR text[256] {};
        (void)plat::GetWindowTextW(openWindow()->getHandle(), text, 255);
        return vokString(text).toUtf8();
    }

    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxGuard { m_boxes };
};
