#include "common/ZipCodeFill.h"

#include "framework/vokString.h"
#include "reports/lookupZipCode.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokTextField.h"

void fillCityAndState(const vokString& zip, vokTextField& city, vokComboBox& state)
{
    vokString foundCity;
    vokString foundState;
    if (!lookupZipCode(zip.toUtf8().c_str(), foundCity, foundState))
        return;
    city.setText(foundCity);
    state.selectValue(foundState);
}
