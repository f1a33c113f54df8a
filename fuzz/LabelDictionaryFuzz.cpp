// Arbitrary bytes as the label dictionary file: load it, change a stored key and add a new one,
// load it again. The entries are sorted and unique, nothing stored is lost, and both changes
// are there after the reload.

#include "FuzzSupport.h"

#include "framework/vokLanguageDictionary.h"

#include <vector>

using fuzz_support::check;

namespace {

constexpr char16_t kFile[] = u"c:\\fuzz\\vokDictionary.dat";
std::filesystem::path s_file;

std::vector<std::pair<vokString, vokString>> entriesOf(vokLanguageDictionary& dictionary)
{
    std::vector<std::pair<vokString, vokString>> entries;
    vokString key;
    vokString translation;
    for (int more = dictionary.getFirst(key, translation); more; more = dictionary.getNext(key, translation)) {
        check(entries.empty() || entries.back().first.compare(key) < 0, "the keys are sorted and unique");
        entries.emplace_back(key, translation);
    }
    check(static_cast<int>(entries.size()) == dictionary.getCount(), "the enumeration gives every entry");
    return entries;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_file = fuzz_support::makeRoot() / "c" / "fuzz" / "vokdictionary.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::writeFile(s_file, data, size);
    vokLanguageDictionary dictionary;
    check(dictionary.load(kFile) == 1, "an existing file loads");
    check(dictionary.getCount() <= static_cast<int>(size / 400), "no more entries than records");
    auto before = entriesOf(dictionary);
    for (const auto& [key, translation] : before) {
        vokString found;
        check(dictionary.lookup(key, found) == 1 && found.equals(translation), "every entry is found by its key");
    }
    (void)dictionary.translate(u"LBL_Fuzz_Label:");

    // A stored key whose record a change can address (the stored form: trimmed, no colon).
    vokString changed;
    for (const auto& [key, translation] : before) {
        if (key.length() >= 2 && key.length() <= 99 && key.charAt(key.length() - 1) != u':') {
            changed = key;
            break;
        }
    }
    if (changed.length() > 0)
        dictionary.setTranslation(changed, u"fuzz changed");
    dictionary.setTranslation(u"LBL_Fuzz_Added", u"fuzz added");

    vokLanguageDictionary reloaded;
    check(reloaded.load(kFile) == 1, "the changed file loads");
    auto after = entriesOf(reloaded);
    for (const auto& [key, translation] : before) {
        vokString found;
        check(reloaded.lookup(key, found) == 1, "no stored key is lost by a change");
        if (!key.equals(changed) && !key.equals(u"LBL_Fuzz_Added"))
            check(found.equals(translation), "an unchanged key keeps its translation");
    }
    vokString found;
    check(reloaded.lookup(u"LBL_Fuzz_Added", found) == 1 && found.equals(u"fuzz added"), "the added key is stored");
    if (changed.length() > 0)
        check(reloaded.lookup(changed, found) == 1 && found.equals(u"fuzz changed"), "the changed key is stored");
    return 0;
}
