#pragma once

// The address block of a sales document: a pick button that offers the owner's stored addresses
// and the five fields of one address. The owner (a customer, vendor or employee) and the address
// type (bill-to or ship-to) decide the button's caption and what the chooser lists.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_InvoiceAddressPanel : public vokTablePanel, public vokActionHandler {
public:
    static constexpr int kPickCommand = 1;

    Shared_InvoiceAddressPanel();
    ~Shared_InvoiceAddressPanel() override;

    void actionPerformed(ActionEvent& event) override;

    void setEditable(int flag);
    // Type "B" or "S", owner kind "C", "V" or "E", and the owner's number; an owner number of 1
    // or more turns the panel on.
    void setAddressOwner(const vokString& addressType, const vokString& ownerKind, const vokString& ownerNo);
    vokString getAddressNo() const { return m_addressNo; }

    void setAddressName(const vokString& text) { m_addressName.setText(text); }
    vokString getAddressName() { return m_addressName.getText(); }
    void setStreet(const vokString& text) { m_street.setText(text); }
    vokString getStreet() { return m_street.getText(); }
    void setCity(const vokString& text) { m_city.setText(text); }
    vokString getCity() { return m_city.getText(); }
    void setState(const vokString& text) { m_state.setText(text); }
    vokString getState() { return m_state.getText(); }
    void setZipcode(const vokString& text) { m_zipcode.setText(text); }
    vokString getZipcode() { return m_zipcode.getText(); }

    // Empties the address number and the five fields; the owner and the caption stay.
    void clear();

    // Offers the owner's active addresses of the panel's type; a chosen one fills the panel.
    // 1 when an address was chosen and shown.
    int pickAddress();
    // Fills the panel from the owner's active address of that number; 0, changing nothing, when
    // the owner has no such address.
    int showAddress(const vokString& addressNo);

    vokButton& getPickButton() { return m_pickButton; }
    vokTextField& getAddressNameField() { return m_addressName; }
    vokTextField& getStreetField() { return m_street; }
    vokTextField& getCityField() { return m_city; }
    vokTextField& getStateField() { return m_state; }
    vokTextField& getZipcodeField() { return m_zipcode; }
    const vokString& getAddressType() const { return m_addressType; }
    const vokString& getOwnerKind() const { return m_ownerKind; }
    const vokString& getOwnerNo() const { return m_ownerNo; }

private:
    // The type and kind as the chooser may use them: an accepted code, else empty.
    vokString acceptedType() const;
    vokString acceptedKind() const;

    vokLabel m_labels[5];
    vokButton m_pickButton;
    vokTextField m_addressName;
    vokTextField m_street;
    vokTextField m_city;
    vokTextField m_state;
    vokTextField m_zipcode;
    vokString m_addressNo;
    vokString m_addressType;
    vokString m_ownerKind;
    vokString m_ownerNo;
};
