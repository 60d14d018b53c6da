/*
 * Registers the painted control classes in one call: base controls, layouts, shapes, text,
 * pictures, styled and text controls, labels, style books and buttons.
 */
#include "platform/controls/PaintClasses.h"

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StyleBook.h"
#include "platform/controls/Text.h"

namespace vorlan {

void RegisterPaintClasses() {
    RegisterClasses<TControl, TLayout, TShape, TRectangle, TRoundRect, TEllipse, TText, TImage, TImageControl,
                    TStyledControl, TTextControl, TLabel, TStyleBook,
                    TCustomButton, TSpeedButton>();
}

} // namespace vorlan
