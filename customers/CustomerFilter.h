#pragma once

// The customer filter that the mailing labels and the e-mail campaign share: a choice of All
// Customers, By Zipcode, By State, By Area Code or By Gender, with the inputs of each.

#include "framework/vokString.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokRadioButton.h"
#include "widgets/vokTextField.h"

class vokActionHandler;
class vokGridBase;
class vokTablePanel;

enum CustomerFilterChoice {
    kAllCustomers = 2001,
    kByZipcode = 2002,
    kByState = 2003,
    kByAreaCode = 2004,
    kByGender = 2005,
};

// The columns of one customer that the filter looks at.
struct CustomerFilterRow {
    vokString zipCode;
    vokString state;
    vokString telephone;
    vokString gender;
};

class CustomerFilterInputs {
public:
    CustomerFilterInputs();

    // The choice with its five options ("All Customers" selected, without an event), the labels,
    // fields and check boxes; every input starts disabled.
    void setUp(vokActionHandler* handler);
    // The choice at (1, 1) over five rows; labels in column 4 and fields in column 5 of rows 2 to
    // 4; "Male" and "Female" at (5, 5) and (6, 5).
    void place(vokTablePanel& pane);
    // True for the choice's own commands, whose inputs it then enables.
    bool handleChoice(int command);

    // The labels' rule: case ignored, whole texts; the area code is a start of the telephone; by
    // gender, a checked box takes its gender and no box takes no one.
    bool takes(const CustomerFilterRow& row);
    // The campaign's rule as grid filters: with both or neither gender box checked, no gender
    // filter.
    void addGridFilters(vokGridBase& grid);

    int choice() const { return m_choice.getSelectedValue(); }
    vokRadioButton& getChoice() { return m_choice; }
    vokTextField& getZipCodeField() { return m_zipCodeField; }
    vokTextField& getStateField() { return m_stateField; }
    vokTextField& getAreaCodeField() { return m_areaCodeField; }
    vokCheckBox& getMaleBox() { return m_maleBox; }
    vokCheckBox& getFemaleBox() { return m_femaleBox; }

private:
    void enableInputs(int choice);

    vokRadioButton m_choice;
    vokLabel m_zipCodeLabel;
    vokLabel m_stateLabel;
    vokLabel m_areaCodeLabel;
    vokTextField m_zipCodeField;
    vokTextField m_areaCodeField;
    vokTextField m_stateField;
    vokCheckBox m_maleBox;
    vokCheckBox m_femaleBox;
};
