/*
 * Ties four attribute bits to their check boxes through one table, so reading and writing the
 * boxes cannot disagree, and works out which bits a group of files shares.
 */
#include "attrib_rules.h"

#include "wibs_ids.h"

const AttribBox kAttribBoxes[4] = {
    {kAttrReadOnly, IDC_ATTRIB_READONLY},
    {kAttrHidden, IDC_ATTRIB_HIDDEN},
    {kAttrSystem, IDC_ATTRIB_SYSTEM},
    {kAttrArchive, IDC_ATTRIB_ARCHIVE},
};

bool AttribBoxChecked(uint8_t attrib, int boxId) {
    for (const AttribBox& box : kAttribBoxes)
        if (box.id == boxId) return (attrib & box.bit) != 0;
    return false;
}

uint8_t AttribFromBoxes(const std::function<bool(int boxId)>& checked) {
    uint8_t attrib = 0;
    for (const AttribBox& box : kAttribBoxes)
        if (checked(box.id)) attrib |= box.bit;
    return attrib;
}

std::optional<uint8_t> CommonFileAttribs(const EntryLists& lists, const std::vector<int>& indices) {
    // Starts with every bit set, so the first file sets the pattern and later ones only take bits
    // away: 0x21 and 0x20 leave 0x20.
    uint16_t common = 0xFFFF;
    bool anyFile = false;
    for (int index : indices) {
        if (!lists.isFileIndex(index)) continue;
        common &= lists.entryAt(index)->attrib;
        anyFile = true;
    }
    if (!anyFile) return std::nullopt;
    return static_cast<uint8_t>(common);
}
