#include "reports/vokTable.h"

#include "framework/ComponentTypes.h"
#include "framework/DateHelpers.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "reports/PrintoutHeadings.h"
#include "reports/vokGenericReport.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr int kChoiceListType = 2;
constexpr int kDateType = 7;

// Joins the parts that are not empty with the separator that goes before each of them, so that
// an empty part leaves no separator standing alone on the printout.
vokString joined(std::initializer_list<std::pair<const char16_t*, vokString>> parts)
{
    vokString text;
    for (const auto& [separator, part] : parts) {
        if (part.length() == 0)
            continue;
        if (text.length() > 0)
            text += separator;
        text += part;
    }
    return text;
}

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
    // Nothing sets the table's own headings: the printout heads with the station's name and
    // address instead.
    const PrintoutHeadings headings = printoutHeadings();
    vokString title = translate(m_title);
    if (m_printSubtitle.length() > 0)
        title += vokString(u"\n") + m_printSubtitle;
    vokGenericReport report;
    report.setHeaderTexts(formatDisplayDate(getTodayDate()), title, vokString(u""));
    report.setHeadingLine(1, headings[0]);
    report.setHeadingLine(2, headings[1]);
    report.setHeadingLine(3, joined({ { u"", headings[2] }, { u", ", headings[3] }, { u": ", headings[4] } }));
    report.setHeadingLine(4, headings[5]);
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
