#pragma once

// The categories of one type ("STOCK", "BANK" or "PAIDOUT") in a grid bound to table categories,
// with Add, Modify and Assign Image; the title names the list.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

#include <initializer_list>
#include <utility>

class Shared_Categories : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kAddCommand = 3;
    static constexpr int kModifyCommand = 4;
    static constexpr int kDeleteCommand = 5;
    static constexpr int kAssignImageCommand = 6;

    Shared_Categories();
    ~Shared_Categories() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Shows the categories of the type under the title over the parent; 1 when left with OK.
    int run(vokWindow* parent, const vokString& title, const vokString& categoryType);

    void loadCategories();
    void addCategory();
    void modifyCategory();
    void deleteCategory();
    void assignImage();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);
    const vokString& getCategoryType() const { return m_categoryType; }

private:
    // Saves the grid; on a failure tells the user the database's reason and lists the stored
    // categories again, so that nothing unsaved lingers in the grid.
    using Cell = std::pair<const char16_t*, vokString>;
    // Writes the cells into the current row and saves the grid; on a failure the user is told why
    // and the rows are read again, so callers may ignore the answer.
    bool saveGrid(const vokString& what, std::initializer_list<Cell> cells);

    vokTable m_grid;
    vokString m_categoryType;
    vokButton m_okButton;
    vokButton m_doneButton;
    vokButton m_addButton;
    vokButton m_modifyButton;
    vokButton m_deleteButton;
    vokButton m_assignImageButton;
    int m_accepted { 0 };
};
