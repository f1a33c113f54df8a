#pragma once

// The layout container: columns and rows fixed in pixels or fill tracks that share what the
// fixed ones leave, children placed in cells with spans, and insets. Every paint lays the
// children out afresh.

#include "framework/vokContainer.h"

#include <vector>

class vokDrawable;
class vokListFormControllerPanel;

class vokTablePanel : public vokContainer {
public:
    // The requested size that marks a fill track.
    static constexpr int kFillSize = 2258;

    class vokTablePanelColumn {
    public:
        virtual ~vokTablePanelColumn() = default;
        int position { 0 };
        int size { 0 };
        int requestedSize { 0 };
        int reserved { 0 };
    };

    class vokTablePanelRow {
    public:
        virtual ~vokTablePanelRow() = default;
        int position { 0 };
        int size { 0 };
        int requestedSize { 0 };
        int reserved { 0 };
    };

    vokTablePanel();
    ~vokTablePanel() override;

    bool isContainer() override;
    void paint() override;
    vokColor getBackgroundColor() override;
    void setShown(int flag) override;
    virtual int checkState();
    virtual int isTabbedPane();
    virtual int reservedOperation();

    void addColumn(int size);
    void addRow(int size);
    void add(vokComponent* component, int column, int row, int columnSpan, int rowSpan, int unused);
    void setInsets(int left, int top, int right, int bottom);
    void setTitle(const vokString& text);
    const vokString& getTitle() const { return m_title; }
    // The list/form switch that hosts this panel as its list or form card.
    vokListFormControllerPanel* getControllerPanel() const { return m_controllerPanel; }
    void setControllerPanel(vokListFormControllerPanel* panel) { m_controllerPanel = panel; }
    void layout(int x, int y, int width, int height);
    // The smallest bounds at which no fixed track of the panel or of a panel inside it (on every
    // card and tab) is squeezed: its margins, gaps, border and fixed tracks, and in each fill
    // track what the panels placed there need.
    void getMinimumSize(int& width, int& height);
    void paintChildren(vokDrawable* drawable);

    const std::vector<vokTablePanelColumn>& getColumns() const { return m_columns; }
    const std::vector<vokTablePanelRow>& getRows() const { return m_rows; }

protected:
    vokListFormControllerPanel* m_controllerPanel { nullptr }; // not owned
    std::vector<vokTablePanelColumn> m_columns;
    std::vector<vokTablePanelRow> m_rows;
    int m_columnGap { 1 };
    int m_rowGap { 1 };
    int m_leftMargin { 0 };
    int m_rightMargin { 0 };
    int m_topMargin { 0 };
    int m_bottomMargin { 0 };
    vokString m_title;
};
