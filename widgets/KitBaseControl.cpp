/*
 * Gives the kit controls a fallback to a style read from the program's resources, and a plain
 * rectangle paint. ResolveStyleObject tries the framework's lookup first, and only when that
 * yields nothing is the resource read and handed to AfterStyleLoaded. ApplyStyle calls Update
 * after the base, so descendants refresh once a style is in place.
 */
#include "widgets/KitBaseControl.h"

#include "widgets/KitResources.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TKitBaseControl, [](ClassInfo&) {})

TKitBaseControl::TKitBaseControl(TBaseObject* owner) : TStyledControl(owner) {}

void TKitBaseControl::Paint(TCanvas& canvas) {
    TStyledControl::Paint(canvas);
    canvas.Fill().Assign(fill_);
    // Assigned as a TBrush only, so the thickness, cap, dash and join come from the stored fields
    // set next.
    canvas.Stroke().TBrush::Assign(stroke_);
    canvas.Stroke().SetThickness(strokeThickness_);
    canvas.Stroke().SetCap(strokeCap_);
    canvas.Stroke().SetDash(strokeDash_);
    canvas.Stroke().SetJoin(strokeJoin_);
    const TRectF r = BoundsRect();
    const float opacity = AbsoluteOpacity();
    canvas.DrawRect(r, 0, 0, AllCorners, opacity);
    canvas.FillRect(r, 0, 0, AllCorners, opacity);
}

void TKitBaseControl::ApplyStyle() {
    TStyledControl::ApplyStyle();
    Update();
}

std::unique_ptr<TBaseObject> TKitBaseControl::ResolveStyleObject() {
    if (std::unique_ptr<TBaseObject> style = LookupStyleObject())
        return style;
    std::unique_ptr<TBaseObject> style = LoadStyleFromResource();
    if (style)
        AfterStyleLoaded(*style);
    return style;
}

const TResourceModule& TKitBaseControl::GetStyleResourceModule() const {
    return MainInstance();
}

std::string TKitBaseControl::GetStyleResourceName() const {
    return StyleNameForClass(GetClass());
}

std::unique_ptr<TBaseObject> TKitBaseControl::LoadStyleFromResource() const {
    // The name is noted before the read, whether or not the resource then exists.
    NoteResolvedStyle(GetStyleResourceName());
    return ReadStyleResource(GetStyleResourceModule(), GetStyleResourceName());
}

} // namespace vorlan
