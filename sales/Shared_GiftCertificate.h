#pragma once

// The gift certificate screen: certificates are issued (New, Save), looked up (Find), deleted and
// printed. A saved certificate is shown read-only.
//
//     empty    --newCertificate-->  entering  --saveCertificate-->  showing
//     entering --cancelEdit-->      empty;    showing --deleteCertificate--> empty
//     any mode --findCertificate--> showing (or empty when the chosen one cannot be read)

#include "framework/vokDialog.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <array>
#include <initializer_list>

class Shared_GiftCertificate : public vokDialog {
public:
    static constexpr int kDoneCommand = 2;
    static constexpr int kFindCommand = 3;
    static constexpr int kNewCommand = 4;
    static constexpr int kDeleteCommand = 5;
    static constexpr int kSaveCommand = 6;
    static constexpr int kPrintCommand = 7;

    // The ten fields, in this order.
    enum Field {
        CertificateNumber,
        PurchaseDate,
        PurchaseValue,
        RedemptionValue,
        BuyerFirstName,
        BuyerLastName,
        IssuedToFirstName,
        IssuedToLastName,
        ExpirationDate,
        Note,
        kFieldCount,
    };

    Shared_GiftCertificate();
    ~Shared_GiftCertificate() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    // Cancels the entry unless something was typed into it.
    void onCancelKey() override;
    void actionPerformed(ActionEvent& event) override;
    // A certificate being entered, changed since New; its save is Save's.
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    void setEditing(int flag);
    void newCertificate();
    int saveCertificate();
    void saveAndClose();
    void cancelEdit();
    void findCertificate();
    void deleteCertificate();
    void printCertificate();

    vokTextField& getField(Field field) { return m_fields[static_cast<std::size_t>(field)]; }
    vokButton& getButton(int command);
    int getIsNewCertificate() const { return isNewCertificate; }
    const vokString& getCertificateNumber() const { return certificateNumber; }

private:
    vokString text(Field field) { return getField(field).getText(); }
    // Nothing but blanks counts as nothing typed.
    bool isBlank(Field field) { return text(field).trim().length() == 0; }
    // Empties every field but those kept.
    void emptyFields(std::initializer_list<Field> kept);
    // The showing of no certificate.
    void showNone();

    int isNewCertificate { 1 };
    vokString certificateNumber;
    std::array<vokTextField, kFieldCount> m_fields;
    std::array<vokLabel, 5> m_dataCaptions;
    std::array<vokLabel, 4> m_nameCaptions;
    vokLabel m_purchasedByHeading;
    vokLabel m_issuedToHeading;
    vokLabel m_noteCaption;
    vokTablePanel m_dataPanel;
    vokTablePanel m_namesPanel;
    vokTablePanel m_buttonsPanel;
    vokButton m_findButton;
    vokButton m_newButton;
    vokButton m_deleteButton;
    vokButton m_saveButton;
    vokButton m_printButton;
    vokButton m_doneButton;
};
