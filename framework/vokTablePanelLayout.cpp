// The track arithmetic of the table panel and the placement of its children.
#include "framework/vokTablePanel.h"

#include "framework/ComponentTypes.h"

#include <algorithm>

namespace {

constexpr int kSingleLineHeight = 30;

// Sizes the tracks along one axis and sets their positions: fixed tracks shrink in proportion
// when they do not fit, fill tracks share the rest.
template <class Track>
void sizeTracks(std::vector<Track>& tracks, int start, int length, int gap, int leadingMargin, int trailingMargin)
{
    int count = static_cast<int>(tracks.size());
    // What is left for the tracks themselves: three tracks in 300 pixels with a gap of 1 and no
    // margins share 298.
    int inner = length - (count - 1) * gap - trailingMargin - leadingMargin;
    int fixedSum = 0;
    int fillCount = 0;
    for (auto& track : tracks) {
        if (track.requestedSize == vokTablePanel::kFillSize) {
            track.size = 0;
            ++fillCount;
        } else {
            track.size = track.requestedSize;
            fixedSum += track.requestedSize;
        }
    }
    int total = fixedSum;
    if (total > inner && fixedSum >= 1) {
        // With fixed tracks of 100 and 200 and room for 240, the excess of 60 is 20 percent, so
        // they lose 20 and 40. Rounding down can leave a rest, so passes repeat until the tracks
        // fit or a whole pass cuts nothing. No track goes below 0, and fill tracks stay at 0.
        int percent = (total - inner) * 100 / fixedSum;
        bool changed = true;
        while (total > inner && changed) {
            changed = false;
            for (auto& track : tracks) {
                if (track.requestedSize == vokTablePanel::kFillSize)
                    continue;
                int cut = track.requestedSize * percent / 100;
                if (cut > total - inner)
                    cut = total - inner;
                if (cut > track.size)
                    cut = track.size;
                if (cut < 1)
                    continue;
                track.size -= cut;
                total -= cut;
                changed = true;
                if (total <= inner)
                    break;
            }
        }
    } else if (total < inner && fillCount >= 1) {
        int share = (inner - total) / fillCount;
        if (share >= 1) {
            for (auto& track : tracks) {
                if (track.requestedSize == vokTablePanel::kFillSize) {
                    track.size = share;
                    total += share;
                }
            }
        }
        // Hands out the pixels that the division left over, one per fill track from the first on:
        // 100 pixels for three tracks become 34, 33 and 33. The loop ends because there is at
        // least one fill track here.
        while (total < inner) {
            for (auto& track : tracks) {
                if (track.requestedSize == vokTablePanel::kFillSize && total < inner) {
                    ++track.size;
                    ++total;
                }
            }
        }
    }
    // A gap follows each track, even one squeezed to size 0.
    int position = start + leadingMargin;
    for (auto& track : tracks) {
        track.position = position;
        position = track.position + track.size + gap;
    }
}

// The count must be at least 1, since with 0 tracks the result would be -1; callers check this
// first.
int clampIndex(int index, int count)
{
    if (index < 0)
        return 0;
    return index >= count ? count - 1 : index;
}

// Expects an index already clamped, so the span never falls below 1. Index 2 with span 3 in four
// tracks is cut to 2.
int clampSpan(int index, int span, int count)
{
    if (span < 1)
        span = 1;
    while (index + span - 1 > count - 1)
        --span;
    return span;
}

// What one child asks for along one axis. The first track and the span are clamped before they are
// stored, so minimumLength() can use them as indexes unchecked.
struct Need {
    int first;
    int span;
    int size;
};

// The least length of the tracks along one axis: a fixed track its size, a fill track what the
// panels in it need; a panel spanning tracks that give it too little puts the rest on its first
// fill track.
template <class Track>
int minimumLength(const std::vector<Track>& tracks, const std::vector<Need>& needs, int gap, int margins)
{
    int count = static_cast<int>(tracks.size());
    std::vector<int> sizes(tracks.size(), 0);
    for (int i = 0; i < count; ++i)
        if (tracks[static_cast<std::size_t>(i)].requestedSize != vokTablePanel::kFillSize)
            sizes[static_cast<std::size_t>(i)] = tracks[static_cast<std::size_t>(i)].requestedSize;
    // Children in a single track are counted first, so a spanning child adds only what is still
    // missing. A child needing 120 across an empty fill track and a fixed one of 50 with gap 1
    // already has 51, so the fill track grows by 69.
    for (bool spanned : { false, true }) {
        for (const Need& need : needs) {
            if ((need.span > 1) != spanned)
                continue;
            int have = (need.span - 1) * gap;
            int fill = -1;
            for (int i = need.first; i < need.first + need.span; ++i) {
                have += sizes[static_cast<std::size_t>(i)];
                if (fill < 0 && tracks[static_cast<std::size_t>(i)].requestedSize == vokTablePanel::kFillSize)
                    fill = i;
            }
            // A child that covers only fixed tracks changes nothing, because those never grow.
            if (fill >= 0 && need.size > have)
                sizes[static_cast<std::size_t>(fill)] += need.size - have;
        }
    }
    int total = margins + std::max(count - 1, 0) * gap;
    for (int size : sizes)
        total += size;
    return total;
}

// What a child needs: a table panel its minimum; another container (a card panel) what the
// largest of its children needs, as each fills it in turn; any other component nothing.
void minimumSizeOf(vokComponent* component, int& width, int& height)
{
    width = height = 0;
    // This test must come before the one for vokContainer, which a table panel is as well. A null
    // component fails both casts and needs nothing.
    if (auto* panel = dynamic_cast<vokTablePanel*>(component)) {
        panel->getMinimumSize(width, height);
        return;
    }
    auto* container = dynamic_cast<vokContainer*>(component);
    if (!container)
        return;
    // Hidden children count too, so the result also holds for cards that are not showing at the
    // moment.
    for (int i = 0; i < container->getComponentCount(); ++i) {
        int childWidth = 0;
        int childHeight = 0;
        minimumSizeOf(container->getComponent(i), childWidth, childHeight);
        width = std::max(width, childWidth);
        height = std::max(height, childHeight);
    }
}

}

// Clamps cells as layout() does but does not store them in the children, so asking for the minimum
// changes nothing in the grid.
void vokTablePanel::getMinimumSize(int& width, int& height)
{
    std::vector<Need> columnNeeds;
    std::vector<Need> rowNeeds;
    int columnCount = static_cast<int>(m_columns.size());
    int rowCount = static_cast<int>(m_rows.size());
    // Without columns or rows there is no cell to clamp to, so the children are ignored and only
    // margins and border count.
    for (int i = 0; i < m_children.size() && columnCount > 0 && rowCount > 0; ++i) {
        vokComponent* child = m_children.get(i);
        int childWidth = 0;
        int childHeight = 0;
        minimumSizeOf(child, childWidth, childHeight);
        if (childWidth == 0 && childHeight == 0)
            continue;
        int column = clampIndex(child->getCellColumn(), columnCount);
        int row = clampIndex(child->getCellRow(), rowCount);
        columnNeeds.push_back({ column, clampSpan(column, child->getColumnSpan(), columnCount), childWidth });
        rowNeeds.push_back({ row, clampSpan(row, child->getRowSpan(), rowCount), childHeight });
    }
    width = minimumLength(m_columns, columnNeeds, m_columnGap, m_leftMargin + m_rightMargin);
    height = minimumLength(m_rows, rowNeeds, m_rowGap, m_topMargin + m_bottomMargin);
    // The border and title that paint lays the children out inside.
    if (m_border) {
        width += 20;
        height += m_title.length() == 0 ? 36 : 48;
    }
}

void vokTablePanel::layout(int x, int y, int width, int height)
{
    if (!isShowing() || m_columns.empty() || m_rows.empty())
        return;
    int columnCount = static_cast<int>(m_columns.size());
    int rowCount = static_cast<int>(m_rows.size());

    // With a single fill cell no tracks need sharing out. A lone child gets the whole area at
    // once, without the visibility test and the single-line height used below; several children go
    // on to the loop and all land in cell 0, 0.
    if (columnCount == 1 && rowCount == 1 && m_columns[0].requestedSize == kFillSize
        && m_rows[0].requestedSize == kFillSize) {
        m_columns[0].position = x + m_leftMargin;
        m_columns[0].size = width - m_rightMargin - m_leftMargin;
        m_rows[0].position = y + m_topMargin;
        m_rows[0].size = height - m_bottomMargin - m_topMargin;
        if (m_children.size() == 1) {
            if (vokComponent* child = m_children.get(0)) {
                child->setLocation(m_columns[0].position, m_rows[0].position);
                child->setSize(m_columns[0].size, m_rows[0].size);
            }
            return;
        }
    } else {
        sizeTracks(m_columns, x, width, m_columnGap, m_leftMargin, m_rightMargin);
        sizeTracks(m_rows, y, height, m_rowGap, m_topMargin, m_bottomMargin);
    }

    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child)
            continue;
        // A hidden child gives up its area, so it keeps no stale rectangle from an earlier layout.
        if (!child->isShowing()) {
            child->setLocation(0, 0);
            child->setSize(0, 0);
            continue;
        }
        int column = clampIndex(child->getCellColumn(), columnCount);
        int row = clampIndex(child->getCellRow(), rowCount);
        int columnSpan = clampSpan(column, child->getColumnSpan(), columnCount);
        int rowSpan = clampSpan(row, child->getRowSpan(), rowCount);
        // The corrected cell is written back, so a child added at column 9 of a three-column panel
        // stays in column 2, even if columns are added later.
        child->setCell(column, row, columnSpan, rowSpan);

        const auto& first = m_columns[static_cast<std::size_t>(column)];
        const auto& last = m_columns[static_cast<std::size_t>(column + columnSpan - 1)];
        const auto& top = m_rows[static_cast<std::size_t>(row)];
        const auto& bottom = m_rows[static_cast<std::size_t>(row + rowSpan - 1)];
        // Measured from the start of the first track to the end of the last, so the gaps inside a
        // span belong to the child: columns at 0 and 51 with sizes 50 and 100 give 151.
        int childWidth = last.position + last.size - first.position;
        int childHeight = bottom.position + bottom.size - top.position;
        int type = child->getType();
        // One-line controls do not stretch with a tall row: they stop at 30 pixels and stay at its
        // top. In lower rows they take the row's height.
        if (childHeight >= 31
            && (type == kTypeCheckBox || type == kTypeComboBox || type == kTypeTextField || type == kTypeLookupField))
            childHeight = kSingleLineHeight;
        child->setLocation(first.position, top.position);
        child->setSize(childWidth, childHeight);
    }
}
