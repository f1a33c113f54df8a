#pragma once

// The small editor of one sales tax code: its name and its rate in percent (two decimals).

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_TaxItem : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_TaxItem();
    ~Shared_TaxItem() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Shows the two texts in the editor over the parent; when the user accepts, they take the
    // fields' texts and the answer is 1, else 0 with both untouched.
    int run(vokWindow* parent, vokString& name, vokString& rate);

    int getAccepted() const { return m_accepted; }
    vokTextField& getName() { return m_name; }
    vokTextField& getRate() { return m_rate; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokLabel m_nameLabel;
    vokLabel m_rateLabel;
    vokTextField m_name;
    vokTextField m_rate;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokString m_startName;
    vokString m_startRate;
    int m_accepted { 0 };
};
