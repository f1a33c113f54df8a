#pragma once

#include "framework/Forward.h"
#include "framework/vokColor.h"

// Reads the background and text colours of a device and sets them back when the scope ends.
class ColorStateSaver {
public:
    explicit ColorStateSaver(NativeGraphic& graphic);
    ~ColorStateSaver();
    ColorStateSaver(const ColorStateSaver&) = delete;
    ColorStateSaver& operator=(const ColorStateSaver&) = delete;

    // The text colour set last is kept (the sunken border leaves its own).
    void keepTextColor() { m_restoreText = false; }

private:
    NativeGraphic& m_graphic;
    vokColor m_background;
    vokColor m_text;
    bool m_restoreText { true };
};
