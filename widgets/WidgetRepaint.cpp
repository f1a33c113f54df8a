/*
 * Sets the changed flag of a component's window, if it has one.
 */
#include "widgets/WidgetRepaint.h"

#include "framework/vokWindow.h"

void markWindowChanged(vokComponent& component)
{
    if (vokWindow* window = component.getWindow())
        window->setChanged(1);
}
