#include "widgets/vokSchedule.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kAlignCentre = 4;

const vokColor kNameColumn { 237, 234, 218 };
const vokColor kOutline { 92, 92, 92 };

bool isWorking(char slot)
{
    return slot == 'Y' || slot == 'y';
}

vokString slotText(const vokSchedule::ScheduleEntry& entry)
{
    vokString text;
    for (char slot : entry.slots)
        text += static_cast<char16_t>(static_cast<unsigned char>(slot));
    return text;
}

}

vokSchedule::vokSchedule()
{
    m_type = kTypeSchedule;
}

vokSchedule::~vokSchedule() = default;

void vokSchedule::scrollToItem(int) { }

int vokSchedule::addEntry(const vokString& name, int id)
{
    ScheduleEntry entry;
    entry.id = id;
    entry.name = name;
    entry.name.trim();
    m_entries.push_back(entry);
    repaint();
    return 1;
}

int vokSchedule::removeAllEntries()
{
    m_entries.clear();
    return repaint();
}

vokSchedule::ScheduleEntry* vokSchedule::findByName(const vokString& name)
{
    vokString wanted = name;
    wanted.trim();
    for (ScheduleEntry& entry : m_entries) {
        if (entry.name.equals(wanted))
            return &entry;
    }
    return nullptr;
}

int vokSchedule::setSlotsByName(const vokString& name, const vokString& slots)
{
    ScheduleEntry* entry = findByName(name);
    if (!entry)
        return 0;
    for (int q = 0; q < kSlotCount; ++q)
        entry->slots[static_cast<std::size_t>(q)] = q < slots.length() ? static_cast<char>(slots.charAt(q) & 0xFF) : 'N';
    repaint();
    return 1;
}

int vokSchedule::clearSlotsByName(const vokString& name)
{
    ScheduleEntry* entry = findByName(name);
    if (!entry)
        return 0;
    entry->slots.fill('N');
    repaint();
    return 1;
}

int vokSchedule::getSlotsByName(const vokString& name, vokString& slots)
{
    ScheduleEntry* entry = findByName(name);
    if (!entry)
        return 0;
    slots = slotText(*entry);
    return 1;
}

int vokSchedule::getEntry(int index, vokString& name, int& id, vokString& slots)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return 0;
    const ScheduleEntry& entry = m_entries[static_cast<std::size_t>(index)];
    name = entry.name;
    id = entry.id;
    slots = slotText(entry);
    return 1;
}

int vokSchedule::getEntryCount(int& count)
{
    count = static_cast<int>(m_entries.size());
    return 1;
}

int vokSchedule::getSelectedEntry(int& index, vokString& name, int& id)
{
    if (m_entries.empty() || m_selected < 0 || m_selected >= static_cast<int>(m_entries.size()))
        return 0;
    index = m_selected;
    name = m_entries[static_cast<std::size_t>(m_selected)].name;
    id = m_entries[static_cast<std::size_t>(m_selected)].id;
    return 1;
}

void vokSchedule::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !m_painting || m_width == 0 || m_height == 0)
        return;
    int count = static_cast<int>(m_entries.size());
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 0, 0, 0);
    graphics->fillWhite(rect);
    vokRect inner(rect->x + 8, rect->y + 8, rect->width - 16, rect->height - 16);

    graphics->setFont(u"Times New Roman", 16, 1, 1, 0);
    int th = std::max(graphics->getTextHeight(u""), 25);
    vokRect title(inner.x, inner.y, inner.width, th);
    graphics->fillWhite(&title);
    graphics->setForegroundColor(vokColor::black());
    graphics->drawText(translate(m_title), &title, kAlignCentre, 1, 1);
    m_upButton = vokRect(title.getRight() - th - 4, title.y + 1, th, th - 2);
    m_downButton = vokRect(m_upButton.x - th - 3, title.y + 1, th, th - 2);

    graphics->setFont(u"Arial Narrow", 8, 0, 0, 0);
    int lh = std::max(graphics->getTextHeight(u""), 1);
    m_headerHeight = 2 * lh;
    m_rowHeight = lh + 3;
    vokRect header(inner.x, title.getBottom() + 1, inner.width, 2 * lh);
    int space = std::max(inner.getBottom() - header.getBottom(), 0);
    m_rowsPerPage = space / m_rowHeight;
    header.height += space % m_rowHeight;
    vokRect grid(inner.x, header.getBottom() + 1, inner.width, inner.getBottom() - header.getBottom());
    graphics->drawShadedTitleAlt(&header, u"", 0, 0);
    graphics->draw3DFrame(&header, 1);
    graphics->fillWhite(&grid);
    graphics->setForegroundColor(vokColor::black());

    if (m_firstVisible < 0 || m_lastVisible >= count)
        m_firstVisible = 0;
    int gw = grid.width;
    m_slotWidth = std::max((gw - gw / 6 - 1) / kSlotCount, 0);
    m_nameWidth = gw - kSlotCount * m_slotWidth;
    int s = m_slotWidth;
    int nw = m_nameWidth;
    graphics->drawLine(header.x + nw - 1, header.y, header.x + nw - 1, header.getBottom());
    vokRect names(grid.x, grid.y, nw, grid.height);
    graphics->setBackgroundColor(kNameColumn);
    graphics->fillRect(&names);

    int position = grid.x + nw - 1;
    for (int q = 0; q < kSlotCount && position <= grid.getRight(); ++q, position += s) {
        if (q % 4 == 0) {
            graphics->drawLine(position, header.getBottom() - 9, position, header.getBottom());
            int hour = q / 4;
            if (hour >= 1 && hour <= 23) {
                vokString label;
                label.setInt(hour, 2, u'0');
                vokRect cell(position - s, header.y, 2 * s, lh);
                graphics->drawText(label, &cell, kAlignCentre, 1, 1);
            }
        } else if (q % 2 == 0) {
            graphics->drawLine(position, header.getBottom() - 6, position, header.getBottom());
        }
    }

    for (int k = 0; k < m_rowsPerPage; ++k) {
        int rowY = grid.y + k * m_rowHeight;
        int index = m_firstVisible + k;
        if (index < count)
            m_entries[static_cast<std::size_t>(index)].rect = vokRect(grid.x + nw, rowY, gw - nw - 2, m_rowHeight);
        if (k < m_rowsPerPage - 1)
            graphics->drawLine(grid.x, rowY + m_rowHeight, grid.getRight(), rowY + m_rowHeight);
    }
    m_lastVisible = std::min(m_firstVisible + m_rowsPerPage - 1, count - 1);
    for (int index = m_firstVisible; index <= m_lastVisible; ++index) {
        if (!drawEntryRow(graphics, &grid, index, 0))
            break;
    }
    if (m_selected >= m_firstVisible && m_selected <= m_lastVisible)
        drawEntryRow(graphics, &grid, m_selected, 1);

    graphics->setForegroundColor(vokColor::black());
    graphics->drawLine(grid.x + nw - 1, grid.y, grid.x + nw - 1, grid.getBottom());
    graphics->drawUpArrowButton(&m_upButton, m_firstVisible > 0 ? 1 : 0, 0);
    graphics->drawDownArrowButton(&m_downButton, m_lastVisible < count - 1 ? 1 : 0, 0);
    graphics->drawSunkenBorder(rect);
    graphics->setForegroundColor(kOutline);
    graphics->drawRect(rect);
}

int vokSchedule::drawEntryRow(vokDrawable* graphics, vokRect* grid, int index, int selected)
{
    if (!graphics || !grid || !m_painting || index < 0 || index >= static_cast<int>(m_entries.size()))
        return 0;
    const ScheduleEntry& entry = m_entries[static_cast<std::size_t>(index)];
    const vokRect& e = entry.rect;
    graphics->setFont(u"Arial", graphics->getDefaultFontSize(), 0, 0, 0);
    graphics->setForegroundColor(vokColor::black());
    vokRect name(grid->x, e.y, m_nameWidth, e.height);
    graphics->setBackgroundColor(kNameColumn);
    graphics->fillRect(&name);
    graphics->drawText(entry.name, &name, kAlignCentre, 0, 1);
    vokRect slots(e.x, e.y, grid->getRight() - e.x + 1, e.height);
    graphics->fillWhite(&slots);
    if (selected) {
        vokRect marker(std::max(grid->x, name.getRight() - e.height), e.y, e.height, e.height);
        graphics->drawRightArrow(&marker, vokColor(255, 0, 0), 1);
    }
    graphics->setForegroundColor(vokColor::black());
    int bh = graphics->getTextHeight(u"");
    int top = e.y + (e.height - bh) / 2;
    int position = e.x;
    int runStart = -1;
    auto closeRun = [&](int end) {
        graphics->drawLine(runStart, top + bh - 1, end, top + bh - 1);
        graphics->drawLine(end, top, end, top + bh - 1);
        vokRect bar(runStart, top, end - runStart + 1, bh);
        graphics->drawProgressBar(&bar, 1, 100, 100);
        runStart = -1;
    };
    for (int q = 0; q < kSlotCount; ++q, position += m_slotWidth) {
        bool working = isWorking(entry.slots[static_cast<std::size_t>(q)]);
        if (working && runStart < 0) {
            runStart = position;
            graphics->drawLine(position, top, position, top + bh - 1);
        } else if (!working && runStart >= 0) {
            closeRun(position);
        }
    }
    if (runStart >= 0)
        closeRun(grid->getRight());
    graphics->drawLine(grid->x, e.getBottom(), grid->getRight(), e.getBottom());
    return 1;
}

int vokSchedule::repaint()
{
    if (!isShowing() || !isPaintEnabled() || m_width == 0 || m_height == 0 || !getGraphics(this))
        return 0;
    repaintWidget(*this);
    return 1;
}

void vokSchedule::paint()
{
    if (isShowing())
        repaint();
}

void vokSchedule::previousStep()
{
    if (m_selected > m_firstVisible) {
        --m_selected;
    } else if (m_selected >= 1) {
        --m_firstVisible;
        --m_lastVisible;
        --m_selected;
    } else {
        return;
    }
    repaint();
}

void vokSchedule::nextStep()
{
    int n = static_cast<int>(m_entries.size());
    if (m_selected < m_lastVisible) {
        ++m_selected;
    } else if (m_selected < n - 1) {
        ++m_firstVisible;
        ++m_lastVisible;
        ++m_selected;
    } else {
        return;
    }
    repaint();
}

void vokSchedule::upKeyPressed(KeyEvent&)
{
    if (active())
        previousStep();
}

void vokSchedule::downKeyPressed(KeyEvent&)
{
    if (active())
        nextStep();
}

void vokSchedule::pageUpKeyPressed(KeyEvent&)
{
    if (!active())
        return;
    int n = static_cast<int>(m_entries.size());
    int p = m_rowsPerPage;
    if (m_selected > m_firstVisible) {
        m_selected = m_firstVisible;
    } else if (m_selected >= 1 && p >= 1) {
        m_selected = std::max(0, m_selected - p);
        m_firstVisible = m_selected;
        m_lastVisible = std::min(m_selected + p - 1, n - 1);
    } else {
        return;
    }
    repaint();
}

void vokSchedule::pageDownKeyPressed(KeyEvent&)
{
    if (!active())
        return;
    int n = static_cast<int>(m_entries.size());
    int p = m_rowsPerPage;
    if (m_selected < m_lastVisible) {
        m_selected = m_lastVisible;
    } else if (m_selected < n - 1 && p >= 1) {
        m_selected = std::min(m_selected + p, n - 1);
        m_lastVisible = m_selected;
        m_firstVisible = std::max(0, m_selected - p + 1);
    } else {
        return;
    }
    repaint();
}

void vokSchedule::leftKeyPressed(KeyEvent&) { }

void vokSchedule::rightKeyPressed(KeyEvent&) { }

void vokSchedule::homeKeyPressed(KeyEvent&)
{
    int n = static_cast<int>(m_entries.size());
    if (!active() || m_selected < 1 || m_rowsPerPage < 1)
        return;
    m_selected = 0;
    m_firstVisible = 0;
    m_lastVisible = std::min(m_rowsPerPage - 1, n - 1);
    repaint();
}

void vokSchedule::endKeyPressed(KeyEvent&)
{
    int n = static_cast<int>(m_entries.size());
    if (!active() || m_selected >= n - 1 || m_rowsPerPage < 1)
        return;
    m_selected = n - 1;
    m_lastVisible = n - 1;
    m_firstVisible = std::max(0, n - m_rowsPerPage);
    repaint();
}

int vokSchedule::tabKeyPressed(KeyEvent&)
{
    return 0;
}

void vokSchedule::selectAt(int x, int y)
{
    for (int index = m_firstVisible; index <= m_lastVisible && index < static_cast<int>(m_entries.size()); ++index) {
        if (index >= 0 && m_entries[static_cast<std::size_t>(index)].rect.contains(x, y)) {
            m_selected = index;
            repaint();
            return;
        }
    }
}

void vokSchedule::mousePressed(MouseEvent& event)
{
    if (!active())
        return;
    requestFocus();
    int n = static_cast<int>(m_entries.size());
    if (m_upButton.contains(event.x, event.y)) {
        if (m_firstVisible >= 1)
            previousStep();
        return;
    }
    if (m_downButton.contains(event.x, event.y)) {
        if (m_lastVisible < n - 1)
            nextStep();
        return;
    }
    selectAt(event.x, event.y);
}

void vokSchedule::mouseDoubleClicked(MouseEvent& event)
{
    if (!active())
        return;
    requestFocus();
    selectAt(event.x, event.y);
}
