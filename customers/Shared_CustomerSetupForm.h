#pragma once

// The customer form of the customers setup: one customer, new or existing, on three tabs (name
// and other data, billing and shipping addresses, telephones and finances) beside a column of
// buttons and the customer's picture. Save checks the names and hands the customer to the list,
// which writes it. The zip codes fill their city and state. A change of the initial balance, typed
// or set by Set Initial Balance, moves the current balance with it; Recalc Balance works the
// balance out again from the customer's rows. The card number shows only its last four digits.
// Payment, Credit and Refund post to a saved customer's account and show the balance worked out
// again.

#include "framework/vokActionHandler.h"
#include "framework/vokDataChangeHandler.h"
#include "framework/vokFormPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokPicture.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextArea.h"
#include "widgets/vokTextField.h"

class CUSTOMERINFO;

class Shared_CustomerSetupForm : public vokFormPanel, public vokActionHandler, public vokDataChangeHandler {
public:
    static constexpr int kRefundCommand = 3;
    static constexpr int kCreditCommand = 4;
    static constexpr int kPaymentCommand = 5;
    static constexpr int kRecalcBalanceCommand = 6;
    static constexpr int kCopyBillingAddressCommand = 7;
    static constexpr int kSetInitialBalanceCommand = 8;
    static constexpr int kImportPictureCommand = 9;
    static constexpr int kScanPictureCommand = 10;
    static constexpr int kSaveCommand = 13;
    static constexpr int kCancelCommand = 14;

    Shared_CustomerSetupForm();
    ~Shared_CustomerSetupForm() override;

    void clearForm() override;
    void showRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;

    // 1 when the list wrote the customer, else 0 (the form keeps what was typed).
    int saveForm();
    // The record the controls hold, discountlevel as its text.
    void readRecord(CUSTOMERINFO& customer);
    void acquirePicture(int scan);
    void setInitialBalance();
    void copyBillingAddress();
    void onRecalcBalance();
    void onPayment();
    void onCredit();
    void onRefund();

    // The text fields by the customers column they show.
    vokTextField* findField(const vokString& column);
    vokTextArea& getNoteArea() { return m_noteArea; }
    vokComboBox& getStateCombo() { return m_stateCombo; }
    vokComboBox& getShipStateCombo() { return m_shipStateCombo; }
    vokComboBox& getGenderCombo() { return m_genderCombo; }
    vokComboBox& getDiscountCombo() { return m_discountCombo; }
    vokComboBox& getTermCombo() { return m_termCombo; }
    vokCheckBox& getMailingBox() { return m_mailingBox; }
    vokCheckBox& getTaxExemptBox() { return m_taxExemptBox; }
    vokPicture& getPicture() { return m_picture; }
    vokTabbedPane& getTabs() { return m_tabs; }
    vokButton& getButton(int command);

private:
    void buildPanel();
    void setUpButtons();
    void layOutPages();
    void placeLabelledControls();
    void setUpFields();
    void showRecalculatedBalance(const vokString& number);
    // Moves the current balance by the change of the initial balance since the current balance
    // last took it in, when the Initial Balance field holds an amount.
    void followInitialBalance();

    vokTabbedPane m_tabs;
    vokTablePanel m_mainPage;
    vokTablePanel m_addressPage;
    vokTablePanel m_otherPage;
    vokTablePanel m_nameGroup;
    vokTablePanel m_otherGroup;
    vokTablePanel m_billingGroup;
    vokTablePanel m_shippingGroup;
    vokTablePanel m_contactGroup;
    vokTablePanel m_financeGroup;
    vokTablePanel m_sidePanel;
    vokLabel m_labels[36];
    vokPicture m_picture;

    vokTextField m_numberField;
    vokTextField m_sinceField;
    vokTextField m_firstNameField;
    vokTextField m_lastNameField;
    vokTextField m_companyField;
    vokTextField m_birthDateField;
    vokTextField m_exemptionField;
    vokTextArea m_noteArea;
    vokTextField m_streetField;
    vokTextField m_zipCodeField;
    vokTextField m_cityField;
    vokTextField m_shipStreetField;
    vokTextField m_shipZipCodeField;
    vokTextField m_shipCityField;
    vokTextField m_telephoneField;
    vokTextField m_extensionField;
    vokTextField m_faxField;
    vokTextField m_emailField;
    vokTextField m_contactNameField;
    vokTextField m_contactPhoneField;
    vokTextField m_contactEmailField;
    vokTextField m_initialBalanceField;
    vokTextField m_currentBalanceField;
    vokTextField m_creditLimitField;
    vokTextField m_cardNumberField;
    vokTextField m_cardOwnerField;
    vokTextField m_expirationField;
    vokTextField m_cardTypeField;
    vokTextField m_pictureFileField;
    vokComboBox m_genderCombo;
    vokComboBox m_stateCombo;
    vokComboBox m_shipStateCombo;
    vokComboBox m_discountCombo;
    vokComboBox m_termCombo;
    vokCheckBox m_mailingBox;
    vokCheckBox m_taxExemptBox;
    vokButton m_refundButton;
    vokButton m_creditButton;
    vokButton m_paymentButton;
    vokButton m_recalcButton;
    vokButton m_copyAddressButton;
    vokButton m_initialBalanceButton;
    vokButton m_importPictureButton;
    vokButton m_scanPictureButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    double m_balancedInitial { 0 }; // the initial balance the Current Balance field holds
    vokString m_cardNumber; // the stored card number, which the field shows masked
};
