/*
 * Fills the About window's controls from ProductInfo and the version record, and switches its blur
 * and animations on when the window activates and off when it closes. A file-scope pointer holds
 * the most recently constructed box. Controls are looked up by name through Find, which throws
 * EFormError when a name is missing or names a control of another type, so renaming a control in
 * the description breaks these handlers.
 */
#include "ui/about/AboutUnit.h"

#include "platform/controls/Effect.h"
#include "platform/controls/Label.h"
#include "platform/fx/Animation.h"
#include "resources/EmbeddedText.h"
#include "ui/about/ProductInfo.h"
#include "ui/about/VersionInfo.h"

namespace vorlan {

namespace {

TAboutBox* theAboutBox = nullptr;

} // namespace

VORLAN_DEFINE_CLASS(TAboutBox, [](ClassInfo&) {})

VORLAN_FORM_HANDLERS(TAboutBox, VORLAN_HANDLER(FormCreate), VORLAN_HANDLER(FormActivate),
                     VORLAN_HANDLER(FormClose), VORLAN_HANDLER(CloseButtonClick))

std::string AboutFormDescription() {
    return EmbeddedText("AboutForm.txt");
}

TAboutBox* AboutBox() {
    return theAboutBox;
}

TAboutBox::TAboutBox(TBaseObject* owner) : TForm(owner) {
    theAboutBox = this;
}

TAboutBox::~TAboutBox() {
    // The pointer is cleared only if it still names this box, so destroying an older box does not
    // lose a newer one.
    if (theAboutBox == this)
        theAboutBox = nullptr;
}

template <class T> T* TAboutBox::Find(const char* name) const {
    TBaseObject* o = FindComponent(name);
    T* t = o ? o->As<T>() : nullptr;
    if (!t)
        throw EFormError(std::string("the About window has no ") + name);
    return t;
}

TLabel* TAboutBox::TitleLine() const {
    return Find<TLabel>("Label1");
}

TLabel* TAboutBox::CopyrightLine() const {
    return Find<TLabel>("Label3");
}

void TAboutBox::FormCreate() {
    // Below the client area, so that the first showing slides the text in.
    Find<TControl>("Layout2")->Position()->SetY(280);
    TitleLine()->SetText(ProductInfo::AppName);
    Find<TLabel>("Label2")->SetText(ProductInfo::AppMaker);
    CopyrightLine()->SetText(ProductInfo::AppCopyright);
    // When the version record yields nothing, the built-in version text is shown instead.
    std::string version = ReadVersionInfo(*this);
    if (version.empty())
        version = ProductInfo::AppVersion;
    Find<TLabel>("Label4")->SetText("Ver. " + std::string(" ") + version);
    Find<TLabel>("Label6")->SetText(ProductInfo::AppWebAddress);
    Find<TLabel>("Label7")->SetText("");
}

void TAboutBox::SetAnimationsEnabled(bool enabled) {
    Find<TEffect>("GaussianBlurEffect1")->SetEnabled(enabled);
    for (const char* name : {"FloatAnimation1", "FloatAnimation2", "FloatAnimation3"})
        Find<TAnimation>(name)->SetEnabled(enabled);
}

void TAboutBox::FormActivate() {
    SetAnimationsEnabled(true);
}

void TAboutBox::FormClose() {
    SetAnimationsEnabled(false);
}

void TAboutBox::CloseButtonClick() {
    Close();
}

} // namespace vorlan
