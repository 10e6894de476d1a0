// What the attribute dialogs show and write: the four attribute boxes and the
// bits a group of files shares. Window-free.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "dir_scan.h"

// One attribute bit and the check box that shows it (ids in wibs_ids.h).
struct AttribBox {
    uint8_t bit;
    int id;
};
// Read only, hidden, system, archive; volume and directory bits have no box.
extern const AttribBox kAttribBoxes[4];

// Whether the box with this id is checked for the attribute byte.
bool AttribBoxChecked(uint8_t attrib, int boxId);
// The byte the boxes make: the bit of each checked box, every other bit 0.
uint8_t AttribFromBoxes(const std::function<bool(int boxId)>& checked);

// The bits every file among the entry indices has (directories and indices that name
// nothing are skipped); nothing when no index names a file.
std::optional<uint8_t> CommonFileAttribs(const EntryLists& lists, const std::vector<int>& indices);
