#pragma once
// An effect acts on its parent control while enabled: the painter renders the parent and its
// subtree to an image, hands it to the effect, and draws what comes back in its place.

#include <QImage>

#include "platform/controls/Control.h"

namespace vorlan {

class TEffect : public TBaseObject {
    VORLAN_CLASS(TEffect, TBaseObject)
public:
    explicit TEffect(TBaseObject* owner = nullptr) : TBaseObject(owner) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // The control the effect acts on.
    TControl* Target() const;

    // How far the output reaches beyond the parent's rectangle on each side, in units.
    virtual TRectF Outset() const { return {}; }
    // source: the parent's subtree rendered over its rectangle grown by Outset(), at `scale` pixels
    // per unit (premultiplied ARGB). Returns the image to draw over the same area.
    virtual QImage Apply(const QImage& source, qreal scale) const = 0;

protected:
    // A setting changed: the cached image of the target is stale.
    void Changed();

private:
    bool enabled_ = true;
};

// The enabled effects among a control's children, in order.
std::vector<TEffect*> ActiveEffects(const TControl& control);

} // namespace vorlan
