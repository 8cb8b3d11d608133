#pragma once

#include "app/message_text.h"
#include "archive/disk/written_tree.h"

#include <vector>

// Adds to a success box what the folder's file system made change: one line
// of the program's own in numbers, and in the box's details each name and
// what it became, so that every file can be found. Nothing where nothing
// changed.
void tell_name_changes(MessageText& text, const std::vector<extract::NameChange>& changes);
