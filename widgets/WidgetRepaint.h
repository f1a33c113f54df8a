#pragma once

#include "framework/Forward.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"

// The repaint of every widget: while the widget is showing, its painting flag is on and it has a
// size, it draws at once into its window's surface at its own rectangle, and the window copies
// that rectangle to the screen.
template <class Widget>
void repaintWidget(Widget& widget)
{
    if (!widget.isShowing() || !widget.isPaintEnabled() || widget.getWidth() == 0 || widget.getHeight() == 0)
        return;
    vokGraphics* graphics = widget.getGraphics(&widget);
    if (!graphics)
        return;
    vokRect rect(widget.getX(), widget.getY(), widget.getWidth(), widget.getHeight());
    widget.draw(graphics, &rect);
    widget.repaintComponent(&widget);
}

// Marks the component's window as changed by the user or by the screen.
void markWindowChanged(vokComponent& component);
