#include "common/StateLookup.h"

#include "common/RecordsetInternal.h"
#include "framework/vokApplication.h"
#include "widgets/vokComboBox.h"

using common_internal::OwnedRecordset;

void fillStatesComboBox(vokComboBox& comboBox)
{
    comboBox.removeAllItems();
    OwnedRecordset states(theApplication.getDatabase());
    if (!states.open(u"states") || !states.moveFirst())
        return;
    do {
        vokString code = states.text(u"abbreviation");
        vokString name = states.text(u"statename");
        comboBox.addItem(name, code, 1);
    } while (states.moveNext());
}
