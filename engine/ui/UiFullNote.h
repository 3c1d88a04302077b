#pragma once

#include "engine/ui/UiTree.h"

namespace Engine {

// Shows the text field's full note while the field holds its most characters and hides it
// otherwise; a field without a note (or one whose note is missing) is let be. Called whenever
// the field's text changes: typing, pasting, the game setting it.
void ShowFullNote(UiTree& tree, UiId field);

} // namespace Engine
