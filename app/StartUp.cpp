#include "app/StartUp.h"

#include "platform/controls/PaintClasses.h"
#include "platform/desktop/EndRequest.h"
#include "platform/fx/FxClasses.h"
#include "platform/windows/Application.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/WindowClasses.h"
#include "ui/about/AboutUnit.h"
#include "ui/about/ProductInfo.h"
#include "ui/experiment/ExperimentUnit.h"
#include "ui/main/HelpFile.h"
#include "ui/main/MainUnit.h"
#include "widgets/KitClasses.h"

namespace vorlan {

void RegisterAllClasses() {
    RegisterWindowClasses();
    RegisterPaintClasses();
    RegisterFxClasses();
    RegisterClasses<TMainForm, TAboutBox, TExperimentForm>();
    RegisterKitClasses();
}

int RunVorlan() {
    RegisterAllClasses();
    TApplication& app = Application();
    app.SetTitle(ProductInfo::AppName);
    // The main window first (shown at once), then the About and Experiment windows, hidden.
    app.CreateForm<TMainForm>(MainFormDescription());
    app.CreateForm<TAboutBox>(AboutFormDescription());
    app.CreateForm<TExperimentForm>(ExperimentFormDescription());
    // Once both windows exist.
    InitUserFilesFolder();
    // A session that ends, or Ctrl+C in a terminal, closes the window as its close box does.
    HandleEndRequests([&app] {
        if (TForm* main = app.MainForm())
            main->Close();
    });
    return app.Run();
}

} // namespace vorlan
