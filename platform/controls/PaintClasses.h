#pragma once
// The painted classes of the window layer, for descriptions and styles.

namespace vorlan {

// Registers the shapes, texts, pictures, layouts, labels and style books with the class registry.
// Call at start-up, before any window or style is read.
void RegisterPaintClasses();

} // namespace vorlan
