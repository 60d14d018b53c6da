#include "widgets/KitClasses.h"

#include "widgets/KitBadge.h"
#include "widgets/KitBaseControl.h"
#include "widgets/KitHTMLText.h"

namespace vorlan {

void RegisterKitClasses() {
    // TKitProgressBar, TKitBitmap, TKitBarButtonShape, TKitBarButton and TKitSpeedButton join this
    // list as they are written.
    RegisterClasses<TKitBaseControl, TKitHTMLText, TKitBadge>();
}

} // namespace vorlan
