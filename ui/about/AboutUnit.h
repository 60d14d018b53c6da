#pragma once
// TAboutBox: the About window. Its controls come from the description resources/AboutForm.txt:
// the product information in red and aqua over a turning, pulsing ring of stars; on each showing
// the text block slides up into place. Created once, hidden, right after the main window; closing
// hides it.

#include <string>

#include "platform/windows/Form.h"

namespace vorlan {

class TLabel;

class TAboutBox : public TForm {
    VORLAN_CLASS(TAboutBox, TForm)
    VORLAN_FORM(TAboutBox)
public:
    explicit TAboutBox(TBaseObject* owner = nullptr);
    ~TAboutBox() override;

    // Handlers named by the description.
    void FormCreate();
    void FormActivate();
    void FormClose();
    void CloseButtonClick();

    // The lines the version record may replace.
    TLabel* TitleLine() const;
    TLabel* CopyrightLine() const;

private:
    template <class T> T* Find(const char* name) const;
    // The blur and the three animations, in the order the handlers switch them.
    void SetAnimationsEnabled(bool enabled);
};

// The description of the About window, as embedded in the program.
std::string AboutFormDescription();

// The one About window, once the application has created it; nullptr before.
TAboutBox* AboutBox();

} // namespace vorlan
