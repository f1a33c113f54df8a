#pragma once

// The price adjustments of one date (table price_adjustments): store items that the register
// rang up one unit at a time at the unit price but that were sold by the package. An item, the
// units sold, the unit price, the units per package and the package price are added as one row
// at once; while they are typed the form shows the package count and the adjustment amount
// (see computePackageAdjustment). The list shows the date's rows as the database holds them,
// and Delete Item removes the selected one. A write that fails shows the database's error,
// keeps the fields and shows the rows again.

#include "framework/vokDataChangeHandler.h"
#include "framework/vokListHandler.h"
#include "station/DayClosingPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokLookupField.h"
#include "widgets/vokTextField.h"

class INVENTORYINFO;

class Shared_GasStationWizard_Adjustments : public DayClosingPanel,
                                            public vokDataChangeHandler,
                                            public vokListHandler {
public:
    Shared_GasStationWizard_Adjustments();
    ~Shared_GasStationWizard_Adjustments() override;

    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void plusButtonPressed(vokComponent* source) override;
    void listNotification(vokComponent* source) override;
    void lookupButtonPressed(vokComponent* source) override;

    void addAdjustment();
    void deleteAdjustment();
    // Empties the four typed fields; the item and the computed figures stay.
    void clear() override;

    vokLookupField& getItemField() { return m_itemField; }
    vokTextField& getSoldUnitsField() { return m_soldUnitsField; }
    vokTextField& getUnitPriceField() { return m_unitPriceField; }
    vokTextField& getUnitsPerPackageField() { return m_unitsPerPackageField; }
    vokTextField& getPackagePriceField() { return m_packagePriceField; }
    vokTextField& getPackageCountField() { return m_packageCountField; }
    vokTextField& getAdjustmentAmountField() { return m_adjustmentAmountField; }
    vokButton& getAddButton() { return m_addButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }

private:
    void openList() override;
    void takeItem(const INVENTORYINFO& item);

    vokLabel m_itemCaption;
    vokLabel m_soldUnitsCaption;
    vokLabel m_unitsPerPackageCaption;
    vokLabel m_packageCountCaption;
    vokLabel m_unitPriceCaption;
    vokLabel m_packagePriceCaption;
    vokLabel m_adjustmentAmountCaption;
    vokLookupField m_itemField;
    vokTextField m_soldUnitsField;
    vokTextField m_unitPriceField;
    vokTextField m_unitsPerPackageField;
    vokTextField m_packagePriceField;
    vokTextField m_packageCountField;
    vokTextField m_adjustmentAmountField;
    vokButton m_deleteButton;
    vokButton m_addButton;
};
