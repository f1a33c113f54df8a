/*
 * Declares a key and translation list with lookup, insertion and a cursor walk, and a subclass
 * that ties it to a file and makes display texts. The subclass turns sorting on in its
 * constructor, which selects binary search and ordered insertion in the shared base methods.
 */
#pragma once

// The label dictionary: label keys and their translations, kept sorted and ignoring case, loaded
// from and written to the dictionary file.

#include "framework/vokString.h"

#include <vector>

class vokDictionary {
public:
    vokDictionary() = default;
    vokDictionary(const vokDictionary&) = delete;
    vokDictionary& operator=(const vokDictionary&) = delete;
    virtual ~vokDictionary();

    int indexOf(const vokString& key) const;
    int lookup(const vokString& key, vokString& translation) const;
    int insert(const vokString& key, const vokString& translation);
    int getFirst(vokString& key, vokString& translation);
    int getNext(vokString& key, vokString& translation);
    int getCount() const { return static_cast<int>(m_entries.size()); }
    void removeAll() { m_entries.clear(); }

protected:
    struct Entry {
        vokString key;
        vokString translation;
    };
    std::vector<Entry> m_entries;
    // Position of the walk by getFirst and getNext; the entry count means the walk has ended.
    int m_cursor { 0 };
    // Nonzero promises ordered, unique keys in m_entries; setting it on an unsorted list would
    // break indexOf.
    int m_sorted { 0 };
};

class vokLanguageDictionary : public vokDictionary {
public:
    vokLanguageDictionary();
    ~vokLanguageDictionary() override;

    vokString translate(const vokString& label) const;
    vokString defaultText(const vokString& label) const;
    int load(const vokString& path);
    void setTranslation(const vokString& key, const vokString& translation);
    const vokString& getPath() const { return m_path; }

private:
    // The last file loaded, to which setTranslation writes; empty until a load succeeds.
    vokString m_path;
};

// The process's label dictionary.
vokLanguageDictionary& languageDictionary();

vokString translate(const vokString& label);
void setTranslation(const vokString& key, const vokString& translation);
int loadDictionary(const vokString& folder);
