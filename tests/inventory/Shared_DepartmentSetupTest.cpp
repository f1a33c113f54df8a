/*
 * Drives the departments setup through its buttons on each database engine and then reads the
 * department table to see what was stored. The fixture sets the number counter first, so the first
 * department added gets a known number. Steps passed to runSetupDialog run while the dialog is
 * open and the last one closes it; table checks come after that.
 */
#include "inventory/Shared_DepartmentSetup.h"

#include "InventoryTestSupport.h"
#include "SetupTextWidths.h"

namespace {

class DepartmentSetupTest : public SetupTextWidthsTest {
protected:
    void SetUp() override
    {
        SetupTextWidthsTest::SetUp();
        if (m_database->ok()) {
            // The next department is numbered one above this value: 100 here gives 101, the key
            // both tests below rely on.
            ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYDEPTNO", u"keyvalue", u"100"));
        }
    }
};

TEST_P(DepartmentSetupTest, ADepartmentIsAddedEditedSelectedAndDeleted)
{
    REQUIRE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"department", { { u"identitydeptno", u"30" }, { u"deptdescription", u"Automotive" }, { u"isActive", u"Y" } }));
    ASSERT_TRUE(addRow(db(), u"department", { { u"identitydeptno", u"31" }, { u"deptdescription", u"Old" }, { u"isActive", u"N" } }));
    runSetupDialog<Shared_DepartmentSetup>(0, [&](Shared_DepartmentSetup& setup) {
        EXPECT_EQ(windowText(setup), "Department Setup");
        InventorySetupListPanel& list = setup.getList();
        Shared_DepartmentSetupForm& form = setup.getForm();
        // Two rows are in the table, but 31 is inactive, so the grid shows just Automotive.
        EXPECT_EQ(list.getGrid().getRowCount(), 1);
        list.getButton(InventorySetupListPanel::kNewCommand).fireAction();
        form.getSaveButton().fireAction();
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Please enter a department name" }));
        form.getNameField().setText(u"Snacks");
        form.getLocationField().setText(u"Aisle 2");
        form.getRemarkField().setText(u"Chips and candy");
        form.getManagerField().setText(u"Lee");
        form.getReportSeparatelyBox().setChecked(1);
        form.getSaveButton().fireAction();
        EXPECT_FALSE(form.isShowing());
        // Clearing the form for another new department keeps the box as last shown.
        list.getButton(InventorySetupListPanel::kNewCommand).fireAction();
        EXPECT_EQ(form.getReportSeparatelyBox().isChecked(), 1);
        EXPECT_EQ(form.getNameField().getText().toUtf8(), "");
        form.getCancelButton().fireAction();

        // The row found becomes the one that Edit opens, so a failed search has to stop the step
        // here.
        ASSERT_EQ(list.getGrid().findRow(u"deptdescription", u"Automotive", 1), 1);
        list.getButton(InventorySetupListPanel::kEditCommand).fireAction();
        EXPECT_EQ(form.getReportSeparatelyBox().isChecked(), 0);
        form.getNameField().setText(u"Car care");
        form.getSaveButton().fireAction();
        EXPECT_EQ(list.getGrid().getRowCount(), 2) << "an edit adds no row";

        ASSERT_EQ(list.getGrid().findRow(u"deptdescription", u"Car care", 1), 1);
        // The answer is queued before Delete is pressed, because the confirmation is asked while
        // the command runs.
        m_boxes.pushAnswer(plat::IDYES);
        list.getButton(InventorySetupListPanel::kDeleteCommand).fireAction();
        EXPECT_EQ(list.getGrid().getRowCount(), 1);
        list.getButton(InventorySetupListPanel::kDoneCommand).fireAction();
    });
    EXPECT_EQ(rowsOf(u"department", u"identitydeptno", u"101", { u"deptdescription", u"location", u"description", u"manager", u"reportedseparately" }),
        (std::vector<std::string> { "Snacks|Aisle 2|Chips and candy|Lee|Y" }));
    EXPECT_TRUE(rowsOf(u"department", u"identitydeptno", u"30", { u"deptdescription" }).empty()) << "a deleted department is gone";

    // Opened with 1, the setup works as a chooser and hands back the key of the selected row;
    // Select also closes it.
    vokString chosen = runSetupDialog<Shared_DepartmentSetup>(1, [](Shared_DepartmentSetup& setup) {
        ASSERT_EQ(setup.getList().getGrid().findRow(u"deptdescription", u"Snacks", 1), 1);
        setup.getList().getButton(InventorySetupListPanel::kSelectCommand).fireAction();
    });
    EXPECT_EQ(chosen.toUtf8(), "101");
}

TEST_P(DepartmentSetupTest, ATextLongerThanItsColumnIsRefusedByNameAndOneThatFitsIsStoredWhole)
{
    REQUIRE_DATABASE();
    using Form = Shared_DepartmentSetupForm;
    checkTextWidths<Shared_DepartmentSetup, Form>(u"department", u"identitydeptno", 101,
        {
            { &Form::getNameField, u"deptdescription", 40, "Department Name" },
            { &Form::getLocationField, u"location", 60, "Location" },
            { &Form::getRemarkField, u"description", 100, "Remark" },
            { &Form::getManagerField, u"manager", 50, "Department Manager" },
        },
        [](Form& form, const WidthCase<Form>&) { form.getNameField().setText(u"Tools"); });
}

INSTANTIATE_TEST_SUITE_P(Engines, DepartmentSetupTest, testing::ValuesIn(allEngines()), engineName);

}
