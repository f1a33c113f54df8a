#pragma once

// The check of a list/form setup's typed texts against the widths of their columns.

#include "InventoryTestSupport.h"
#include "inventory/InventorySetupListPanel.h"
#include "widgets/vokTextField.h"

// A text typed into a setup form's field and the width of the column it is written to.
template <class Form>
struct WidthCase {
    vokTextField& (Form::*field)();
    const char16_t* column;
    int width;
    std::string shown; // the field as the box names it
    char16_t character = u'x';
};

class SetupTextWidthsTest : public InventoryTest {
protected:
    // For each case, on a new record of the list/form setup: the text a character longer than its
    // column is refused by name, the form kept and nothing added; then the text of the width is
    // saved. The rows, numbered on from the first number in case order, hold each text whole.
    template <class Setup, class Form>
    void checkTextWidths(const char16_t* table, const char16_t* keyColumn, int firstNumber,
        const std::vector<WidthCase<Form>>& cases, std::function<void(Form&, const WidthCase<Form>&)> prepare)
    {
        runSetupDialog<Setup>(0, [&](Setup& setup) {
            InventorySetupListPanel& list = setup.getList();
            Form& form = setup.getForm();
            int listed = list.getGrid().getRowCount();
            for (const WidthCase<Form>& c : cases) {
                SCOPED_TRACE(c.shown);
                m_boxes.clear();
                list.getButton(InventorySetupListPanel::kNewCommand).fireAction();
                prepare(form, c);
                (form.*c.field)().setText(textOfLength(c.width + 1, c.character));
                form.getSaveButton().fireAction();
                EXPECT_EQ(boxes(), (std::vector<std::string> { tooLongBox(c.shown, c.width) }));
                EXPECT_TRUE(form.isShowing()) << "the form stays with the entries";
                EXPECT_EQ((form.*c.field)().getText().length(), c.width + 1);
                EXPECT_EQ(list.getGrid().getRowCount(), listed) << "nothing is added";

                m_boxes.clear();
                (form.*c.field)().setText(textOfLength(c.width, c.character));
                form.getSaveButton().fireAction();
                EXPECT_EQ(boxes(), std::vector<std::string> {});
                EXPECT_FALSE(form.isShowing());
                ++listed;
            }
            list.getButton(InventorySetupListPanel::kDoneCommand).fireAction();
        });
        // A refused save draws no number.
        int number = firstNumber;
        for (const WidthCase<Form>& c : cases) {
            std::u16string key = vokString().setInt(number++, 0, u' ').getBuffer();
            EXPECT_EQ(rowsOf(table, keyColumn, key, { c.column }), (std::vector<std::string> { textOfLength(c.width, c.character).toUtf8() }))
                << c.shown << " is stored whole";
        }
    }
};
