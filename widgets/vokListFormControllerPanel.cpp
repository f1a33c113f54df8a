#include "widgets/vokListFormControllerPanel.h"

#include "framework/vokFormPanel.h"
#include "framework/vokListPanel.h"
#include "framework/vokWindow.h"

namespace {

const char16_t* const kListCard = u"ListView";
const char16_t* const kFormCard = u"FormView";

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
    if (m_listPanel)
        showCard(kListCard, 1);
}

void vokListFormControllerPanel::showFormView()
{
    if (m_formPanel)
        showCard(kFormCard, 1);
}

void vokListFormControllerPanel::showNewRecordForm()
{
    if (!m_formPanel)
        return;
    m_formPanel->clearForm();
    showFormView();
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
        (void)window->closeWindow();
}

vokString& vokListFormControllerPanel::getChosenKey(vokString& key)
{
    key = m_chosenKey;
    return key;
}

void vokListFormControllerPanel::closeWindow()
{
    if (vokWindow* window = getWindow())
        (void)window->closeWindow();
}
