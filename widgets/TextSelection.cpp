/*
 * Fills a SelectionEvent and fires it from the widget; a change from "Red" to "Blue" puts "Blue"
 * in both text and newText.
 */
#include "widgets/TextSelection.h"

#include "framework/Event.h"
#include "framework/vokComponent.h"

void fireTextSelection(vokComponent& source, const vokString& text, const vokString& value, const vokString& oldText)
{
    SelectionEvent event;
    event.sourceId = event.secondId = source.getId();
    event.text = text;
    event.secondText = value;
    event.oldText = oldText;
    event.newText = text;
    source.fireSelectionEvent(event);
}
