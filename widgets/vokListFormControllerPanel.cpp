#include "widgets/vokListFormControllerPanel.h"

#include "framework/ComponentTypes.h"
#include "framework/vokFormPanel.h"
#include "framework/vokListPanel.h"
#include "framework/vokVector.h"
#include "framework/vokWindow.h"
#include "widgets/vokTabbedPane.h"

namespace {

const char16_t* const kListCard = u"ListView";
const char16_t* const kFormCard = u"FormView";

bool takesText(const vokComponent& component)
{
    int type = component.getType();
    return type == kTypeTextField || type == kTypeTextArea || type == kTypeLookupField;
}

// Every tabbed pane of the form shows its first tab, as a new form opens.
void showFirstTabs(vokContainer& container)
{
    for (int i = 0; i < container.getComponentCount(); ++i) {
        vokComponent* child = container.getComponent(i);
        if (!child)
            continue;
        if (auto* pane = dynamic_cast<vokTabbedPane*>(child))
            pane->showFirstTab();
        if (child->isContainer())
            showFirstTabs(static_cast<vokContainer&>(*child));
    }
}

// The card's first field that takes text, else its first component that takes the focus, gets
// the focus: what is typed next goes there, not to the button of the other card that showed it.
void focusFirstField(vokContainer& card)
{
    vokVector<vokComponent> showing;
    card.getShowingComponents(showing);
    vokComponent* first = nullptr;
    for (int i = 0; i < showing.size(); ++i) {
        vokComponent* component = showing.get(i);
        if (!component->getFocusable() || !component->isEnabled())
            continue;
        if (takesText(*component)) {
            first = component;
            break;
        }
        if (!first)
            first = component;
    }
    if (first)
        first->requestFocus();
}
}

vokListFormControllerPanel::vokListFormControllerPanel() = default;

vokListFormControllerPanel::~vokListFormControllerPanel() = default;

void vokListFormControllerPanel::setListView(vokListPanel* list)
{
    if (!list)
        return;
    m_listPanel = list;
    list->setControllerPanel(this);
    addCard(kListCard, list);
}

void vokListFormControllerPanel::setFormView(vokFormPanel* form)
{
    if (!form)
        return;
    m_formPanel = form;
    form->setControllerPanel(this);
    addCard(kFormCard, form);
}

void vokListFormControllerPanel::showListView()
{
    if (!m_listPanel)
        return;
    showCard(kListCard, 1);
    focusFirstField(*m_listPanel);
}

void vokListFormControllerPanel::showFormView()
{
    if (!m_formPanel)
        return;
    showCard(kFormCard, 1);
    focusFirstField(*m_formPanel);
    startFromShownRecord();
}

void vokListFormControllerPanel::startFromShownRecord()
{
    // The record as the form shows it now is what the user starts from.
    if (vokWindow* window = getWindow())
        window->setChanged(0);
}

void vokListFormControllerPanel::showNewRecordForm()
{
    if (!m_formPanel)
        return;
    m_formPanel->clearForm();
    showCard(kFormCard, 1);
    // A new record starts on the form's first page, whichever page the last record was left on;
    // a page changes only on a form that shows.
    showFirstTabs(*m_formPanel);
    focusFirstField(*m_formPanel);
    startFromShownRecord();
}

void vokListFormControllerPanel::showRecordForm(void* record)
{
    if (!record || !m_formPanel)
        return;
    m_formPanel->showRecord(record);
    showFormView();
}

int vokListFormControllerPanel::saveRecord(void* record)
{
    if (!m_listPanel)
        return 0;
    return m_listPanel->saveRecord(record);
}

void vokListFormControllerPanel::chooseRecord(const vokString& key)
{
    m_chosenKey = key;
    if (vokWindow* window = getWindow())
        window->closeWindow();
}

vokString& vokListFormControllerPanel::getChosenKey(vokString& key)
{
    key = m_chosenKey;
    return key;
}

void vokListFormControllerPanel::closeWindow()
{
    if (vokWindow* window = getWindow())
        window->closeWindow();
}
