/*
 * Registers how a reader fills TSample and TProbe. Most names are bound to a getter and setter
 * pair. TSample's Style is a set of named bits, and TProbe's Sample is an owned sub-object.
 * Points, Lines and Throws have hand-written setters that receive the reader's Value and return
 * whether they took it. RegisterTestClasses then passes TControl and TProbe to RegisterClasses so
 * descriptions naming them can be read.
 */
#include "tests/platform/controls/TestClasses.h"

#include <stdexcept>

namespace vorlan::testing {

VORLAN_DEFINE_CLASS(TSample, [](ClassInfo& c) {
    c.Property("Size", &TSample::Size, &TSample::SetSize);
    c.Set("Style", &TSample::Style, &TSample::SetStyle,
          {{"fsBold", 1u}, {"fsItalic", 2u}, {"fsUnderline", 4u}});
})

VORLAN_DEFINE_CLASS(TProbe, [](ClassInfo& c) {
    c.Property("Count", &TProbe::Count, &TProbe::SetCount);
    c.Property("Ratio", &TProbe::Ratio, &TProbe::SetRatio);
    c.Property("Text", &TProbe::Text, &TProbe::SetText);
    c.Color("Color", &TProbe::Color, &TProbe::SetColor);
    c.Property("Flag", &TProbe::Flag, &TProbe::SetFlag);
    c.Property("Data", &TProbe::Data, &TProbe::SetData);
    c.Object("Sample", &TProbe::Sample);
    c.Reference("Buddy", &TProbe::Buddy, &TProbe::SetBuddy);
    c.Add({"Points",
           [](TPersistent& o, const Value& v) {
               // Only a collection is taken. Any other kind returns false before points is
               // touched.
               if (v.kind != Value::Kind::Collection)
                   return false;
               auto& probe = static_cast<TProbe&>(o);
               for (const ValueItem& item : v.items) {
                   // Both fields start at 0, and value_or(0) keeps 0 when a field is missing or
                   // cannot be read as the expected kind.
                   TAlphaColor color = 0;
                   double offset = 0;
                   // Each item is a run of name/value pairs. An unknown name returns false at
                   // once, though pairs already appended from earlier items stay in points.
                   for (const auto& [name, value] : item) {
                       if (SameText(name, "Color"))
                           color = value.AsColor().value_or(0);
                       else if (SameText(name, "Offset"))
                           offset = value.AsFloat().value_or(0);
                       else
                           return false;
                   }
                   // One pair is appended per item, in the collection's order.
                   probe.points.emplace_back(color, offset);
               }
               return true;
           },
           {},
           {},
           {}});
    c.Add({"Lines",
           [](TPersistent& o, const Value& v) {
               if (v.kind != Value::Kind::List)
                   return false;
               // Each entry contributes only its text field, appended after any lines already
               // held.
               for (const Value& line : v.list)
                   static_cast<TProbe&>(o).lines.push_back(line.text);
               return true;
           },
           {},
           {},
           {}});
    // A setter that throws, as one whose value cannot be taken may.
    c.Add({"Throws",
           [](TPersistent&, const Value&) -> bool { throw std::runtime_error("cannot take it"); },
           {},
           {},
           {}});
})

void RegisterTestClasses() {
    // These are the two classes handed to RegisterClasses here.
    RegisterClasses<TControl, TProbe>();
}

} // namespace vorlan::testing
