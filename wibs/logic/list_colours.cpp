/*
 * Works out one colour per entry of a listing and keeps them in a vector indexed like the listing
 * itself, directories first and files after them. compute fills the vector, recompute replaces one
 * file's colour in it, and colourOf reads it. Both writers decide through FileColour and call the
 * association lookup only where ColourNeedsAssociation says it matters.
 */
#include "list_colours.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Files of one extension share their association.
const char* ExtensionOf(const char* name) {
    // The last dot counts: "a.tar.gz" gives "gz", and a name ending in a dot gives an empty
    // extension.
    const char* dot = strrchr(name, '.');
    return dot ? dot + 1 : "";
}

}  // namespace

bool ColourNeedsAssociation(const WibsSettings& s, const DirEntry& file) {
    return s.showColour && strchr(file.name, '.') != nullptr;
}

Colour FileColour(const WibsSettings& s, const DirEntry& file, bool opensWithProgram) {
    if (!ColourNeedsAssociation(s, file)) return s.rgbNormal;
    if (opensWithProgram) return s.rgbExe;
    const uint8_t a = file.attrib;
    // The pair is tested before the single bits; otherwise a hidden system file would get the
    // read-only or hidden colour. After that read-only outranks a lone hidden or system bit.
    if ((a & kAttrHidden) && (a & kAttrSystem)) return s.rgbHidSys;
    if (a & kAttrReadOnly) return s.rgbReadOnly;
    if (a & kAttrHidden) return s.rgbHidden;
    if (a & kAttrSystem) return s.rgbSystem;
    return s.rgbNormal;
}

void ListColours::compute(const EntryLists& lists, const WibsSettings& s, const AssociationLookup& opensWithProgram) {
    colours_.assign(static_cast<size_t>(lists.dirCount()), kDirColour);
    colours_.reserve(static_cast<size_t>(lists.totalCount()));
    std::map<std::string, bool> known;
    for (int i = 0; i < lists.fileCount(); ++i) {
        const DirEntry& file = lists.fileList[i];
        bool program = false;
        if (ColourNeedsAssociation(s, file)) {
            // A new extension enters as false and is looked up once, through the first file that
            // has it; later files reuse that answer. The map lasts for one compute call only.
            auto [at, added] = known.try_emplace(ExtensionOf(file.name), false);
            if (added) at->second = opensWithProgram(file.name);
            program = at->second;
        }
        colours_.push_back(FileColour(s, file, program));
    }
}

void ListColours::recompute(const EntryLists& lists, int index, const WibsSettings& s,
                            const AssociationLookup& opensWithProgram) {
    // Directory colours never change, and an index past the vector has no slot to replace.
    if (!lists.isFileIndex(index) || index >= static_cast<int>(colours_.size())) return;
    const DirEntry& file = *lists.entryAt(index);
    const bool program = ColourNeedsAssociation(s, file) && opensWithProgram(file.name);
    colours_[static_cast<size_t>(index)] = FileColour(s, file, program);
}

Colour ListColours::colourOf(int index) const {
    if (index < 0 || index >= static_cast<int>(colours_.size())) return MakeColour(0, 0, 0);
    return colours_[static_cast<size_t>(index)];
}
