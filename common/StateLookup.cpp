/*
 * Fills a combo box by walking a recordset over the states table.
 */
#include "common/StateLookup.h"

#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "widgets/vokComboBox.h"

void fillStatesComboBox(vokComboBox& comboBox)
{
    comboBox.removeAllItems();
    ScopedRecordset states(theApplication.getDatabase());
    if (!states.open(u"states") || !states.moveFirst())
        return;
    // moveFirst already stands on a row, so the body runs before the first moveNext.
    do {
        vokString code = states.field(u"abbreviation");
        vokString name = states.field(u"statename");
        comboBox.addItem(name, code, 1);
    } while (states.moveNext());
}
