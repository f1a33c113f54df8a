/*
 * Keeps one customer choice with its inputs and applies it in two ways: takes judges a row that
 * has already been read, while addGridFilters turns the same inputs into conditions of a grid. The
 * owner calls setUp and place, then passes its action commands to handleChoice, which opens the
 * inputs of the new choice. Both ways read the controls at the moment of the call, so nothing has
 * to be kept in step with them.
 */
#include "customers/CustomerFilter.h"

#include "framework/vokTablePanel.h"
#include "reports/vokGridBase.h"

namespace {

constexpr int kRight = 2;

// Equal length plus a start that matches without regard to case makes whole equality: "ny" equals
// "NY", while "NYC" against "NY" fails on the length.
bool sameText(const vokString& a, const vokString& b)
{
    return a.length() == b.length() && a.startsWith(b.getBuffer(), false);
}

}

CustomerFilterInputs::CustomerFilterInputs() = default;

void CustomerFilterInputs::setUp(vokActionHandler* handler)
{
    m_choice.addOption(u"All Customers", kAllCustomers);
    m_choice.addOption(u"By Zipcode", kByZipcode);
    m_choice.addOption(u"By State", kByState);
    m_choice.addOption(u"By Area Code", kByAreaCode);
    m_choice.addOption(u"By Gender", kByGender);
    m_choice.selectText(u"All Customers");
    m_choice.setActionHandler(handler);
    for (auto [label, text] : { std::pair { &m_zipCodeLabel, u"LBL_Zipcode:" }, std::pair { &m_stateLabel, u"LBL_State:" },
             std::pair { &m_areaCodeLabel, u"LBL_Area_Code:" } }) {
        label->setText(text);
        label->setAlignment(kRight);
    }
    m_maleBox.setText(u"Male");
    m_femaleBox.setText(u"Female");
    // Selecting the option above raises no event, so the inputs are matched to it by hand.
    enableInputs(kAllCustomers);
}

void CustomerFilterInputs::place(vokTablePanel& pane)
{
    pane.add(&m_choice, 1, 1, 1, 5, 0);
    pane.add(&m_zipCodeLabel, 4, 2, 1, 1, 0);
    pane.add(&m_zipCodeField, 5, 2, 1, 1, 0);
    pane.add(&m_stateLabel, 4, 3, 1, 1, 0);
    pane.add(&m_stateField, 5, 3, 1, 1, 0);
    pane.add(&m_areaCodeLabel, 4, 4, 1, 1, 0);
    pane.add(&m_areaCodeField, 5, 4, 1, 1, 0);
    pane.add(&m_maleBox, 5, 5, 1, 1, 0);
    pane.add(&m_femaleBox, 6, 5, 1, 1, 0);
}

bool CustomerFilterInputs::handleChoice(int command)
{
    // The range test relies on the option values being consecutive, 2001 to 2005.
    if (command < kAllCustomers || command > kByGender)
        return false;
    enableInputs(command);
    return true;
}

void CustomerFilterInputs::enableInputs(int choice)
{
    m_zipCodeField.setEnabled(choice == kByZipcode);
    m_stateField.setEnabled(choice == kByState);
    m_areaCodeField.setEnabled(choice == kByAreaCode);
    m_maleBox.setEnabled(choice == kByGender);
    m_femaleBox.setEnabled(choice == kByGender);
}

bool CustomerFilterInputs::takes(const CustomerFilterRow& row)
{
    switch (choice()) {
    case kByZipcode:
        return sameText(row.zipCode, m_zipCodeField.getText());
    case kByState:
        return sameText(row.state, m_stateField.getText());
    case kByAreaCode: {
        // An empty area code is the start of every number, yet stands for none.
        vokString areaCode = m_areaCodeField.getText();
        return areaCode.length() > 0 && row.telephone.startsWith(areaCode.getBuffer(), false);
    }
    case kByGender:
        return (m_maleBox.isChecked() && sameText(row.gender, u"M"))
            || (m_femaleBox.isChecked() && sameText(row.gender, u"F"));
    default:
        return true;
    }
}

void CustomerFilterInputs::addGridFilters(vokGridBase& grid)
{
    switch (choice()) {
    case kByZipcode:
        grid.addFilter(u"customerzipcode", u"=", m_zipCodeField.getText(), 0, 0);
        return;
    case kByState:
        grid.addFilter(u"customerstate", u"=", m_stateField.getText(), 0, 0);
        return;
    case kByAreaCode:
        grid.addFilter(u"customertelephone", u"startsWith", m_areaCodeField.getText(), 0, 0);
        return;
    case kByGender:
        // Equal states, both or neither, add no condition, so customers with another or no gender
        // stay in the grid; takes leaves them out.
        if (m_maleBox.isChecked() != m_femaleBox.isChecked())
            grid.addFilter(u"gender", u"=", m_maleBox.isChecked() ? u"M" : u"F", 0, 0);
        return;
    default:
        return;
    }
}
