// Sources whose findings read the editor's own lines, their count and the file name, which a
// core with no view and the window's Assemble command must report alike.
#pragma once

#include <QString>
#include <QStringList>

namespace source_findings {

using namespace Qt::StringLiterals;

// A period for a comma: the note names the period's column in the editor's whole line, which
// the line handed to the reader loses past its trailing comment.
inline const QStringList kPeriodSource = {
    u"PRG     START"_s,
    u"        LD      GR1.GR2"_s,
    u"        RET"_s,
    u"        END"_s,
};
inline const QString kPeriodColumn = u"    20 文字目にペリオド(.)がある。　"_s;

// A literal on line 3 whose word, at address 5, is linked to its line only within the
// editor's line count.
inline const QStringList kLiteralSource = {
    u"PRG     START"_s, u"        LD      GR1,DATA"_s, u"        ADDA    GR1,=3"_s,
    u"        RET"_s,   u"DATA    DC      5"_s,        u"        END"_s,
};
inline constexpr int kLiteralAddress = 7;
inline constexpr int kLiteralLine = 2;

inline const QString kFileName = u"two words.cas"_s;

} // namespace source_findings
