#pragma once
// Registers the window layer's classes, so descriptions can name them.

namespace vorlan {

void RegisterWindowClasses();

} // namespace vorlan
