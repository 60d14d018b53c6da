#include "app/StartUp.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/PaintClasses.h"
#include "platform/WindowClasses.h"
#include "platform/animation/FxClasses.h"
#include "ui/main/HelpFile.h"
#include "ui/main/MainUnit.h"
#include "widgets/KitClasses.h"

namespace vorlan {

void RegisterAllClasses() {
    RegisterWindowClasses();
    RegisterPaintClasses();
    RegisterFxClasses();
    RegisterClasses<TMainForm>();
    RegisterKitClasses();
}

int RunVorlan() {
    RegisterAllClasses();
    TApplication& app = Application();
    app.CreateForm<TMainForm>(MainFormDescription());
    // The About window is created here, hidden, once it exists.

    InitUserFilesFolder();
    return app.Run();
}

} // namespace vorlan
