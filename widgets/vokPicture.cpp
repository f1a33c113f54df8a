#include "widgets/vokPicture.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokRect.h"
#include "widgets/WidgetRepaint.h"

vokPicture::vokPicture()
{
    m_type = kTypePicture;
    setFocusable(0);
}

vokPicture::~vokPicture() = default;

int vokPicture::setImage(const vokString& path, int flag)
{
    m_imagePath = path;
    m_imageFlag = flag;
    repaint();
    return 1;
}

void vokPicture::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !m_painting || m_width == 0 || m_height == 0)
        return;
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 0, 0, 0);
    graphics->setBackgroundColor(m_backgroundColor);
    graphics->fillRect(rect);
    graphics->drawImage(m_imagePath, rect, 0);
    graphics->drawGreyRect(rect);
}

void vokPicture::repaint()
{
    repaintWidget(*this);
}

void vokPicture::paint()
{
    if (isShowing())
        repaint();
}

void vokPicture::mouseDoubleClicked(MouseEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    ActionEvent event;
    event.sourceId = getId();
    event.secondId = getId();
    event.text = m_imagePath;
    fireActionEvent(event);
}
