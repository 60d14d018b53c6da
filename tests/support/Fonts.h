#pragma once
// Tests whose expected sizes or pixels come from particular faces check first that the machine
// has them, so a machine without them fails with the face's name rather than with a mismatch that
// does not say why. tools/setup.sh installs the faces these tests use (fonts-liberation,
// fonts-dejavu-core).

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace vorlan::testing {

// A family the test names, installed as such rather than stood in for.
inline ::testing::AssertionResult FontInstalled(const QString& family) {
    if (QFontDatabase::hasFamily(family))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the font \"" << family.toStdString() << "\" is not installed (tools/setup.sh installs it)";
}

// A font whose face lines text up in columns: a family such as "Courier New" needs an installed
// face or a stand-in for it (fonts-liberation's Liberation Mono is one).
inline ::testing::AssertionResult ResolvesToFixedPitch(const QFont& font) {
    const QFontInfo face(font);
    if (face.fixedPitch())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the font \"" << font.family().toStdString() << "\" is drawn with \""
           << face.family().toStdString()
           << "\", which is not fixed-pitch: no face stands in for it (tools/setup.sh installs one)";
}

// A font that can draw the capital letters, whatever face stands in for it.
inline ::testing::AssertionResult DrawsLetters(const QFont& font) {
    const QFontMetrics metrics(font);
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!metrics.inFont(QChar(c)))
            return ::testing::AssertionFailure()
                   << "no installed face draws '" << c << "' for the font \"" << font.family().toStdString()
                   << "\" (drawn with \"" << QFontInfo(font).family().toStdString()
                   << "\"; tools/setup.sh installs fonts-dejavu-core)";
    return ::testing::AssertionSuccess();
}

} // namespace vorlan::testing
