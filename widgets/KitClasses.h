#pragma once
// Start-up of the control kit.

namespace vorlan {

// Registers the kit's classes with the class registry, so that window descriptions and style texts
// can name them. Call it before any window loads.
void RegisterKitClasses();

} // namespace vorlan
