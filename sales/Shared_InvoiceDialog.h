#pragma once

// The invoice window: one invoice panel filling it. Clearing the screen turns Clear into Done,
// which closes the window. Enter and Escape do nothing; the close box asks before it drops lines
// that are not saved.

#include "framework/vokDialog.h"
#include "sales/Shared_InvoicePanel.h"

class Shared_InvoiceDialog : public vokDialog {
public:
    explicit Shared_InvoiceDialog(int shippingMode);
    ~Shared_InvoiceDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onCancelKey() override;
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    void setShippingMode(int flag) { m_panel.setShippingMode(flag); }
    Shared_InvoicePanel& getPanel() { return m_panel; }

private:
    Shared_InvoicePanel m_panel;
};
