#pragma once
// Start-up of the animation and effect layer.

namespace vorlan {

// Registers TFloatAnimation, TColorAnimation, TShadowEffect and TGaussianBlurEffect with the class
// registry, and lets controls run their triggered animations when their states change.
void RegisterFxClasses();

} // namespace vorlan
