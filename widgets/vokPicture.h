#pragma once

#include "framework/vokComponent.h"

class vokDrawable;
class vokRect;

// One picture file in a framed white box; a double click sends its path to the action handler.
class vokPicture : public vokComponent {
public:
    vokPicture();
    ~vokPicture() override;

    void mouseDoubleClicked(MouseEvent& event) override;
    void paint() override;

    // 0 when the file cannot be shown: the picture stays empty, which is all a caller could do.
    int setImage(const vokString& path, int flag);
    vokString getImage() const { return m_imagePath; }
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

private:
    vokString m_imagePath;
    int m_imageFlag { 0 };
    vokColor m_backgroundColor { vokColor::white() };
};
