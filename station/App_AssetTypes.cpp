#include "station/App_AssetTypes.h"

#include "common/FieldCheck.h"
#include "station/StationInternal.h"
#include "widgets/PromptHelpers.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kTextColumn = 1;
constexpr char16_t kPrompt[] = u"Please enter the new asset type:";
// The width of the assettype column.
constexpr int kNameWidth = 40;

// Asks for the name, starting from the current one; a name the column cannot hold whole is
// refused, and so is an empty one: the name is all the reports show of a type.
bool editAssetType(SetupFormRun& run)
{
    vokString name = cellText(run.cells, u"assettype");
    int password = 0;
    if (!promptForString(&run.list, kPrompt, name, password, vokString()))
        return false;
    FieldFailure failure;
    if (!checkText(u"Asset Type", name, kNameWidth, FieldEntry::Required, failure)) {
        showFieldFailure(run.list, failure);
        return false;
    }
    run.cells = { { u"assettype", name } };
    return true;
}

constexpr StationGridColumn kColumns[] = {
    { u"assettype", u"Asset Type", 250, kLeftAligned, kTextColumn, 40 },
};
constexpr const char16_t* kFormColumns[] = { u"assettype" };

constexpr SetupListDescription kAssetTypes {
    .dialog = { u"LBL_Asset_Types", 500, 410, u"assettypes", u"LBL_Asset_Types_Setup", kColumns },
    .form = { editAssetType, u"assettype", kFormColumns },
    .rowNumber = SetupRowNumber { u"IDENTITYASSETNO", u"identityassetno", u"Error generating a new Asset#", u"Database error" },
    .writes = SetupWrites::AtOnce,
};

}

App_AssetTypes::App_AssetTypes()
    : StationSetupList(kAssetTypes)
{
}
