#include "widgets/KitClasses.h"

#include "widgets/KitBadge.h"
#include "widgets/KitBarButton.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitBitmapContainer.h"
#include "widgets/KitBaseControl.h"
#include "widgets/KitHTMLText.h"
#include "widgets/KitProgressBar.h"
#include "widgets/KitSpeedButton.h"

namespace vorlan {

void RegisterKitClasses() {
    // The container is registered too: descriptions find a component's class only through the
    // registry.
    RegisterClasses<TKitBaseControl, TKitHTMLText, TKitBadge, TKitProgressBar, TKitBitmap, TKitBarButtonShape,
                    TKitBarButton, TKitSpeedButton, TKitBitmapContainer>();
}

} // namespace vorlan
