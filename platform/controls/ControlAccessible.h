#pragma once
// Painted controls as assistive technology sees them. Qt describes its own widgets to screen readers;
// painted controls have no widgets, so the surface that paints them describes them too: each
// visible control with a role of its own is an element under the surface, a label with its text or
// a push button with a press action; a hidden control is absent; a style's elements are the
// control's own look and are left out. A native control is described by its widget, under the name
// and description set here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/controls/Control.h"

class QWidget;

namespace vorlan {

struct TAccessibleInfo {
    TAccessibleRole role = TAccessibleRole::Automatic;
    std::string name;
    std::string description;
    std::optional<std::string> text;
};

// The role a control has once Automatic is worked out.
TAccessibleRole EffectiveAccessibleRole(const TControl& control);

// Makes Qt ask the surfaces about their painted controls; done once, by the first surface.
void InstallControlAccessibility();

// Marks a widget as the keyboard stand-in of a painted control, which it then describes.
void MarkAsStandIn(QWidget& widget, TControl& control);

// Tells the interfaces that the painted tree may describe itself differently now: a control added,
// removed, shown, hidden, given another role, name or text. Cheap; their lists are worked out again
// at the next question.
void PaintedTreeChanged();
// How many element lists the interfaces have worked out so far (tests, benchmarks).
std::uint64_t AccessibleElementListsCollected();

// Forgets what assistive technology was told of a control that goes away.
void ForgetAccessible(TControl& control);

// Whether assistive technology listens: Qt's answer, unless a test has given its own.
bool AssistiveTechnologyListens();
void SetAssistiveTechnologyListensForTests(std::optional<bool> listens);
// Called with each control whose change is told (tests); empty: nobody.
void ObserveAccessibleChanges(std::function<void(const TControl&)> observer);
// Changes coming closer together than this are told together.
inline constexpr int AccessibleChangeIntervalMs = 250;

} // namespace vorlan
