/*
 * Checks a panel that shows a list or a form as its current card, passes saves from the form to
 * the list and keeps the key of a chosen record. Form and List record the calls that reach them,
 * and List also decides the result of a save. Tests that need a visible card or a window to close
 * run the controller in a modal dialog; the others call it directly.
 */
#include "WidgetTestSupport.h"

#include "framework/vokFormPanel.h"
#include "framework/vokListPanel.h"
#include "widgets/vokListFormControllerPanel.h"

namespace {

struct Record {
    int number { 0 };
};

class Form : public vokFormPanel {
public:
    void clearForm() override { calls.push_back("clear"); }
    // The pointer is cast back to Record and read without a null check, so the test with a null
    // record relies on the controller not passing it on.
    void showRecord(void* record) override
    {
        calls.push_back("show " + std::to_string(static_cast<Record*>(record)->number));
    }
    std::vector<std::string> calls;
};

class List : public vokListPanel {
public:
    int saveRecord(void* record) override
    {
        saved.push_back(static_cast<Record*>(record)->number);
        // The record is noted whether or not the save is accepted, so a refused save still appears
        // in the list.
        return answer;
    }
    std::vector<int> saved;
    int answer { 1 };
};

class ListFormControllerPanelTest : public WidgetTest { };

TEST_F(ListFormControllerPanelTest, WithoutAListOrAFormNothingHappens)
{
    vokListFormControllerPanel controller;
    controller.setListView(nullptr);
    controller.setFormView(nullptr);
    EXPECT_EQ(controller.getComponentCount(), 0);
    Record record;
    EXPECT_EQ(controller.saveRecord(&record), 0);
    controller.showNewRecordForm();
    controller.showRecordForm(&record);
    controller.showListView();
    EXPECT_EQ(utf8(controller.getCurrentCardName()), "");
    // Starts with a text, so the empty result cannot come from an argument left untouched.
    vokString key(u"stale");
    EXPECT_EQ(utf8(controller.getChosenKey(key)), "");
    EXPECT_EQ(controller.getType(), 57);
}

TEST_F(ListFormControllerPanelTest, ListAndFormSwitchThroughTheController)
{
    vokListFormControllerPanel controller;
    List list;
    Form form;
    controller.setListView(&list);
    controller.setFormView(&form);
    EXPECT_EQ(list.getControllerPanel(), &controller);
    EXPECT_EQ(form.getControllerPanel(), &controller);
    Record seven { 7 };
    Record eight { 8 };
    std::vector<std::string> cards;
    // Joins the card's name with what is really showing. "FormView form" means that both agree;
    // two visible panels would give a name followed by "list form".
    auto shown = [&] { cards.push_back(utf8(controller.getCurrentCardName()) + (list.isShowing() ? " list" : "") + (form.isShowing() ? " form" : "")); };
    run({ &controller }, 200,
        {
            [&] {
                shown();
                list.getControllerPanel()->showNewRecordForm();
                shown();
                EXPECT_EQ(form.getControllerPanel()->saveRecord(&seven), 1);
                list.answer = 0;
                EXPECT_EQ(form.getControllerPanel()->saveRecord(&eight), 0);
                form.getControllerPanel()->showListView();
                shown();
                // A null record leaves the list in view: the fourth card equals the third, and the
                // form gets no call for it.
                controller.showRecordForm(nullptr);
                shown();
                controller.showRecordForm(&eight);
                shown();
            },
        });
    EXPECT_EQ(cards,
        (std::vector<std::string> { "ListView list", "FormView form", "ListView list", "ListView list", "FormView form" }));
    EXPECT_EQ(form.calls, (std::vector<std::string> { "clear", "show 8" }));
    EXPECT_EQ(list.saved, (std::vector<int> { 7, 8 }));
}

TEST_F(ListFormControllerPanelTest, ChoosingARecordKeepsTheKeyAndClosesTheWindow)
{
    vokListFormControllerPanel loose;
    loose.chooseRecord(u"17");
    vokString key;
    EXPECT_EQ(utf8(loose.getChosenKey(key)), "17") << "the key is kept without a window";
    loose.closeWindow();

    vokListFormControllerPanel controller;
    List list;
    controller.setListView(&list);
    int closedByChoice = 0;
    run({ &controller }, 200,
        {
            [&] { controller.chooseRecord(u"C-1001"); },
            [&] { closedByChoice = dialog.closed; },
        });
    EXPECT_EQ(closedByChoice, 1) << "the choice closes the dialog";
    EXPECT_EQ(utf8(controller.getChosenKey(key)), "C-1001");

    vokListFormControllerPanel closing;
    WidgetDialog second;
    second.setSize(400, 300);
    second.build = [&](TestDialog& d) {
        d.getContentPane()->addColumn(300);
        d.getContentPane()->addRow(200);
        d.getContentPane()->add(&closing, 0, 0, 1, 1, 0);
    };
    m_driver.whenIdle([&] { closing.closeWindow(); });
    EXPECT_EQ(second.runModal(nullptr), 1);
    EXPECT_EQ(second.closed, 1);
    // The variable still holds "C-1001" from the controller before, so the empty result also shows
    // that an old key is not handed on.
    EXPECT_EQ(utf8(closing.getChosenKey(key)), "") << "a close without a choice keeps no key";
}

}
