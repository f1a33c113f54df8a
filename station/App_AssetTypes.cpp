#include "station/App_AssetTypes.h"

#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"
#include "widgets/PromptHelpers.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kAddCommand = 3;
constexpr int kModifyCommand = 4;
constexpr int kLeftAligned = 0;
constexpr int kTextColumn = 1;
constexpr char16_t kPrompt[] = u"Please enter the new asset type:";
// The width of the assettype column.
constexpr int kNameWidth = 40;
}

App_AssetTypes::App_AssetTypes()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Asset_Types");
}

App_AssetTypes::~App_AssetTypes() = default;

void App_AssetTypes::buildUI(WindowEvent&)
{
    setSize(500, 410);
    setTitle(u"LBL_Asset_Types");
    setCentered(1);

    layOutSetupList(*getContentPane(), m_grid, m_addButton, m_modifyButton, m_okButton, m_cancelButton, this);

    m_grid.setMouseHandler(this);
    m_grid.setTitle(u"LBL_Asset_Types_Setup");
    addGridColumn(m_grid, u"assettype", u"Asset Type", 250, kLeftAligned, 0, kTextColumn, 40);
    (void)m_grid.openTable(u"assettypes", 1);
}

void App_AssetTypes::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        // Every change was written when it was made; one whose write failed is tried again,
        // and the dialog stays open while it cannot be written.
        if (m_grid.isModified() && !saveGridChanges(*this, m_grid))
            break;
        (void)closeWindow();
        break;
    case kCancelCommand:
        (void)closeWindow();
        break;
    case kAddCommand:
        addAssetType();
        break;
    case kModifyCommand:
        modifyAssetType();
        break;
    default:
        break;
    }
}

void App_AssetTypes::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        modifyAssetType();
}

void App_AssetTypes::addAssetType()
{
    vokString name;
    int password = 0;
    if (!promptForString(this, kPrompt, name, password, vokString()) || !nameFits(name))
        return;
    if (!m_grid.addRow())
        return;
    vokString number;
    if (!getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYASSETNO", number)) {
        showWarning(u"Error generating a new Asset#", u"Database error", 0);
        // A type without a number is never written: its row goes again.
        (void)m_grid.deleteCurrentRow();
        return;
    }
    if (!setCurrentRowValues(*this, m_grid, { { u"identityassetno", number }, { u"assettype", name } })) {
        (void)m_grid.deleteCurrentRow();
        return;
    }
    (void)saveGridChanges(*this, m_grid);
}

int App_AssetTypes::nameFits(const vokString& name)
{
    // The name is all the reports show of a type: a type without one would be an unnamed line.
    FieldFailure failure;
    if (checkText(u"Asset Type", name, kNameWidth, FieldEntry::Required, failure))
        return 1;
    showFieldFailure(*this, failure);
    return 0;
}

void App_AssetTypes::modifyAssetType()
{
    vokString name;
    if (!m_grid.getCurrentRowValue(u"assettype", name))
        return;
    int password = 0;
    if (!promptForString(this, kPrompt, name, password, vokString()) || !nameFits(name))
        return;
    if (setCurrentRowValues(*this, m_grid, { { u"assettype", name } }))
        (void)saveGridChanges(*this, m_grid);
}
