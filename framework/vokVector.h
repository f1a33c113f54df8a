#pragma once

// A growable list of pointers in insertion order; entries may be null. With ownsItems set to 1
// the vector deletes every item that leaves it (remove, a shrinking setSize, destruction).

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class vokVector {
public:
    vokVector() = default;
    // A copy of an owning vector would delete its items twice.
    vokVector(const vokVector&) = delete;
    vokVector& operator=(const vokVector&) = delete;
    virtual ~vokVector() { setSize(0); }

    int size() const { return static_cast<int>(m_items.size()); }

    T* get(int index) const
    {
        if (index < 0 || index >= size())
            return nullptr;
        return m_items[static_cast<std::size_t>(index)];
    }

    void add(T* item) { m_items.push_back(item); }

    // Inserts before the index; an index outside the list appends.
    void insert(int index, T* item)
    {
        if (index < 0 || index >= size()) {
            add(item);
            return;
        }
        m_items.insert(m_items.begin() + index, item);
    }

    // Exchanges two entries; nothing for an index outside the list.
    void swap(int first, int second)
    {
        if (first < 0 || first >= size() || second < 0 || second >= size())
            return;
        std::swap(m_items[static_cast<std::size_t>(first)], m_items[static_cast<std::size_t>(second)]);
    }

    void remove(int index)
    {
        if (index < 0 || index >= size())
            return;
        // The slot goes first, so that an item whose destructor looks at the vector no longer
        // finds itself there.
        T* item = m_items[static_cast<std::size_t>(index)];
        m_items.erase(m_items.begin() + index);
        if (ownsItems == 1)
            delete item;
    }

    void setSize(int n)
    {
        if (n < 0 || n == size())
            return;
        if (n > size()) {
            m_items.resize(static_cast<std::size_t>(n), nullptr);
            return;
        }
        std::vector<T*> dropped(m_items.begin() + n, m_items.end());
        m_items.resize(static_cast<std::size_t>(n));
        if (ownsItems == 1) {
            for (T* item : dropped)
                delete item;
        }
    }

private:
    std::vector<T*> m_items;

public:
    int ownsItems { 0 };
};
