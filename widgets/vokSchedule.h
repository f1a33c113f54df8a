/*
 * Keeps the schedule rows in one vector, with a window of visible row indices and a single
 * selected index beside it. Rows are reached by name, by position or through the selection, and
 * the const getters expose the window, the selection and the button rectangles as they currently
 * stand.
 */
#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokScrollable.h"

#include <array>
#include <vector>

// Only pointers to it appear below, so a forward declaration is enough here.
class vokDrawable;

// Named entries of 96 quarter-hour slots each, one row per entry, with every run of working
// slots drawn as a bar under an hour scale. It shows and stores the slots; the screen edits them.
class vokSchedule : public vokComponent, public vokScrollable {
public:
    static constexpr int kSlotCount = 96;

    class ScheduleEntry {
    public:
        // Without this fill the characters would start out indeterminate, because std::array
        // leaves a char array uninitialised by default.
        ScheduleEntry() { slots.fill('N'); }
        // Entries are held by value in m_entries, so an object of a derived class stored there
        // would be cut down to this base.
        virtual ~ScheduleEntry() = default;
        int id { 0 };
        vokString name;
        vokRect rect;
        std::array<char, kSlotCount> slots;
    };

    vokSchedule();
    ~vokSchedule() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    int tabKeyPressed(KeyEvent& event) override;
    void paint() override;

    int getItemCount() override { return 0; }
    int getFirstVisibleItem() override { return 0; }
    int getVisibleItemCount() override { return 0; }
    void scrollToItem(int index) override;

    void setTitle(const vokString& text) { m_title = text; }
    int addEntry(const vokString& name, int id);
    int removeAllEntries();
    // 0 when no entry has the name; callers filling their own entries may ignore it.
    int setSlotsByName(const vokString& name, const vokString& slots);
    [[nodiscard]] int clearSlotsByName(const vokString& name);
    [[nodiscard]] int getSlotsByName(const vokString& name, vokString& slots);
    [[nodiscard]] int getEntry(int index, vokString& name, int& id, vokString& slots);
    int getEntryCount(int& count);
    [[nodiscard]] int getSelectedEntry(int& index, vokString& name, int& id);
    void draw(vokDrawable* graphics, vokRect* rect);
    int drawEntryRow(vokDrawable* graphics, vokRect* grid, int index, int selected);
    int repaint();

    int getFirstVisibleEntry() const { return m_firstVisible; }
    int getLastVisibleEntry() const { return m_lastVisible; }
    int getSelectedIndex() const { return m_selected; }
    // The index is not checked and must lie from 0 to the entry count minus 1. The reference goes
    // stale once the vector reallocates or is cleared.
    const ScheduleEntry& getScheduleEntry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    const vokRect& getUpButtonRect() const { return m_upButton; }
    const vokRect& getDownButtonRect() const { return m_downButton; }

private:
    ScheduleEntry* findByName(const vokString& name);
    bool active() const { return isEnabled() && isShowing(); }
    void previousStep();
    void nextStep();
    void selectAt(int x, int y);

    std::vector<ScheduleEntry> m_entries;
    int m_rowsPerPage { 0 };
    int m_firstVisible { 0 };
    // The last row is inclusive, so -1 beside a first row of 0 means an empty window: -1 - 0 + 1 =
    // 0 rows.
    int m_lastVisible { -1 };
    // Starts at 0 even while there are no entries, so it is no proof that a row exists.
    int m_selected { 0 };
    int m_nameWidth { 140 };
    int m_headerHeight { 80 };
    int m_rowHeight { 50 };
    int m_slotWidth { 30 };
    vokString m_title;
    vokRect m_upButton;
    vokRect m_downButton;
};
