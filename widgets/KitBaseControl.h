#pragma once
// The base of the kit's styled controls: a default style kept as a text resource of the program,
// used when the window's style book and the framework's default styles have nothing for the control.
//
// The resource is named after the control's class: the class name less its first character, plus
// "style" (TKitBadge -> "KitBadgestyle", which finds KITBADGESTYLE). A class derived from a kit
// control looks for a resource named after itself, so it gets no default style from a resource.

#include <memory>
#include <string>

#include "platform/controls/StyledControl.h"
#include "platform/paint/Canvas.h"

namespace vorlan {

class TResourceModule;

class TKitBaseControl : public TStyledControl {
    VORLAN_CLASS(TKitBaseControl, TStyledControl)
public:
    explicit TKitBaseControl(TBaseObject* owner = nullptr);

    // A plain rectangle, outline first, then the body over it. With the construction values (no
    // fill, no outline) it leaves no mark.
    void Paint(TCanvas& canvas) override;

    // The framework's lookup; when it finds nothing, the default style read from the resource.
    std::unique_ptr<TBaseObject> ResolveStyleObject() override;

    // The module that holds the default styles: the running program's.
    virtual const TResourceModule& GetStyleResourceModule() const;
    // Sees each tree just read from the resource, before the framework gets it.
    virtual void AfterStyleLoaded(TBaseObject& style) { (void)style; }
    virtual std::string GetStyleResourceName() const;
    // Runs after every style application; a descendant refreshes its look here.
    virtual void Update() {}

    // Reads the default style afresh (nothing is cached), or nullptr when the resource is missing or
    // cannot be read.
    std::unique_ptr<TBaseObject> LoadStyleFromResource() const;

protected:
    void ApplyStyle() override;

private:
    TStrokeJoin strokeJoin_ = TStrokeJoin::Miter;
    float strokeThickness_ = 1.0f;
    TStrokeCap strokeCap_ = TStrokeCap::Flat;
    TStrokeDash strokeDash_ = TStrokeDash::Solid;
    TBrush fill_{TBrushKind::None, 0xFFFFFFFF};
    TBrush stroke_{TBrushKind::None, 0xFFC0C0C0};
};

} // namespace vorlan
