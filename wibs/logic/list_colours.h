// Which colour each name of a listing is drawn in, worked out once when the
// listing or the colour settings change, so that painting only looks it up.
// Window-free: whether a file opens with a program is asked through a callback.
#pragma once

#include <functional>
#include <vector>

#include "dir_scan.h"
#include "settings.h"

// Directories are always navy.
constexpr Colour kDirColour = MakeColour(0, 0, 128);

// Whether a file's colour depends on its association: only with colours on and a dot in its name.
bool ColourNeedsAssociation(const WibsSettings& s, const DirEntry& file);
// A file's colour: the normal one with colours off or without a dot in the name; the
// program colour when it opens with a program; else by its hidden, system and read-only bits.
Colour FileColour(const WibsSettings& s, const DirEntry& file, bool opensWithProgram);

// True when the platform names a program for this file (in the current directory).
using AssociationLookup = std::function<bool(const char* name)>;

class ListColours {
public:
    // Every entry of the lists; the lookup is asked once per extension, and only when it matters.
    void compute(const EntryLists& lists, const WibsSettings& s, const AssociationLookup& opensWithProgram);
    // One entry again, after its name changed.
    void recompute(const EntryLists& lists, int index, const WibsSettings& s,
                   const AssociationLookup& opensWithProgram);
    // The colour of an entry index; black for an index the last computation did not cover.
    Colour colourOf(int index) const;

private:
    std::vector<Colour> colours_;
};
