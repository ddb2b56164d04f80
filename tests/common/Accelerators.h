#pragma once
// The keyboard accelerator of a caption, as Qt reads it: the character after a single "&"
// ("&&" is an ampersand), folded to lower case; null when the caption has none.

#include <QChar>
#include <QString>

namespace ostero::testing {

inline QChar AcceleratorOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

} // namespace ostero::testing
