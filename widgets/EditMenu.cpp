/*
 * Builds the menu afresh for each call, so nothing is kept between clicks, and returns what
 * tracking it yields.
 */
#include "widgets/EditMenu.h"

#include "framework/Event.h"
#include "framework/vokPopupMenu.h"

int trackEditMenu(const MouseEvent& event, EditMenuItems items)
{
    vokPopupMenu menu;
    menu.addItem(u"Copy", kCopyCommand, 1);
    if (items == EditMenuItems::CopyPasteCut) {
        menu.addItem(u"Paste", kPasteCommand, 1);
        menu.addItem(u"Cut", kCutCommand, 1);
    }
    return menu.track(event.screenX, event.screenY, event.window);
}
