/*
 * Keeps the listener in force, falling back to a static silent RunView so CurrentView never
 * dereferences null.
 */
#include "engine/RunView.h"

namespace vorlan {

namespace {
RunView silentView;
RunView* currentView = &silentView;
} // namespace

RunView& CurrentView() {
    return *currentView;
}
void SetRunView(RunView* view) {
    currentView = view ? view : &silentView;
}

} // namespace vorlan
