#pragma once
// One-line text boxes as a screen reader reads them. The toolkit's own description of a line edit
// gives every character a style run of its own that ends where it starts; a screen reader that joins
// the runs to speak a line stops one character short (a box holding 100 was read as "10"). Ours
// gives the box's text one run, and describes the rest (text, caret, selection, editing) as the
// toolkit does.

namespace vorlan {

// Describes every line edit made from now on, and those not yet described, this way; done once.
void InstallLineEditAccessibility();

} // namespace vorlan
