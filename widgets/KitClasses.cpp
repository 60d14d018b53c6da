#include "widgets/KitClasses.h"

#include "widgets/KitBadge.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitBitmapContainer.h"
#include "widgets/KitBaseControl.h"
#include "widgets/KitHTMLText.h"
#include "widgets/KitSpeedButton.h"

namespace vorlan {

void RegisterKitClasses() {
    // TKitProgressBar, TKitBarButtonShape and TKitBarButton join this list as they are written. The
    // container is registered too: descriptions find a component's class only through the registry.
    RegisterClasses<TKitBaseControl, TKitHTMLText, TKitBadge, TKitBitmap, TKitBitmapContainer,
                    TKitSpeedButton>();
}

} // namespace vorlan
