#include "reports/vokTable.h"

#include "framework/ComponentTypes.h"
#include "framework/DateHelpers.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "reports/vokGenericReport.h"

namespace {

constexpr int kChoiceListType = 2;
constexpr int kDateType = 7;

}

vokTable::vokTable()
{
    m_type = kTypeTable;
}

vokTable::~vokTable() = default;

void vokTable::setTitle(vokString label)
{
    m_title = label;
}

void vokTable::paintTitle(vokDrawable* graphics, vokRect inner, vokRect& rowsArea)
{
    graphics->fillWhite(&inner);
    graphics->setFont(vokString(u"Arial"), 16, 1, 1, 0);
    int bandHeight = graphics->getTextHeight(vokString(u"A"));
    vokRect band(inner.x, inner.y, inner.width, bandHeight);
    if (m_title.length() > 0) {
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(translate(m_title), &band, 4, 1, 1);
    }
    int top = band.getBottom() + 1;
    rowsArea = vokRect(inner.x, top, inner.width, inner.getBottom() - top + 1);
}

int vokTable::unusedCellSlot1(int, int, int, int)
{
    return 1;
}

int vokTable::unusedCellSlot2(int, int, int, int)
{
    return 1;
}

int vokTable::cellRightPressed(int, int, int, int)
{
    return 1;
}

void vokTable::print(int, int)
{
    int row = 0;
    if (m_columns.empty() || !moveToFirstRow(row))
        return;
    vokGenericReport report;
    report.setHeaderTexts(formatDisplayDate(getTodayDate()), translate(m_title), vokString(u""));
    report.setHeadingLine(1, m_headings[0]);
    report.setHeadingLine(2, m_headings[1]);
    report.setHeadingLine(3, m_headings[2] + u", " + m_headings[3] + u": " + m_headings[4]);
    report.setHeadingLine(4, m_headings[5]);
    for (const ListBaseColumn& column : m_columns)
        report.addColumn(translate(column.title), column.requestedWidth, 4);
    do {
        for (const ListBaseColumn& column : m_columns) {
            vokString value;
            if (!column.keepsTotal) {
                getCurrentRowValue(column.fieldName, value);
                if (column.type == kChoiceListType) {
                    vokString text;
                    if (getChoiceText(column.fieldName, value, text))
                        value = text;
                } else if (column.type == kDateType && value.length() == 8) {
                    value = formatDisplayDate(value);
                }
            }
            report.setValue(translate(column.title), value);
        }
        if (!report.printRow())
            break;
    } while (moveToNextRow(row));
    report.close();
}
