/*
 * Keeps the label untranslated and looks it up at each getTranslated call, when the item enters a
 * menu.
 */
#include "framework/vokMenuItem.h"

#include "framework/vokLanguageDictionary.h"

vokMenuItem::vokMenuItem(const vokString& label, int commandId)
    : m_label(label)
    , m_commandId(commandId)
{
}

vokMenuItem::~vokMenuItem() = default;

void vokMenuItem::getTranslated(vokString& label, int& id) const
{
    label = translate(m_label);
    id = m_commandId;
}
