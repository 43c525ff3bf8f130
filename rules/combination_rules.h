#pragma once

#include "rules/combinations.h"
#include "rules/grid.h"
#include "rules/selection.h"

namespace tessaline {

// True when the picked dice form one group joined along their sides (corners do not count).
// Meant for selections of 2 to 5 dice.
bool IsConnected(const SelectionSlots& selection, const Grid& selectedBoard);

// The combination that the picked dice form, or NoCategory.
Category FindCategory(const SelectionSlots& selection);

}  // namespace tessaline
