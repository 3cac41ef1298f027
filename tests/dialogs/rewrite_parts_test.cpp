// What the two rewrite dialogs share: a typed number read, refused with the dialog's own box,
// or corrected in its edit.
#include "dialogs/rewrite_parts.h"
#include "support/message_recorder.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(RewriteParts, ATypedNumberIsReadOrRefusedWithTheDialogsOwnBox)
{
    // Texts the reader takes from its dialog: the blank box, what a blank edit is reset to, the
    // no-number box and the hex-digits box; an unconvertible text instead gets a box quoting it.
    const TypedNumberTexts texts{u"blank"_s, u"#0000"_s, u"no number"_s, u"four digits"_s};
    // Per case: typed text, expected fault, first box (empty for none), edit text afterwards, and
    // for a clean read its value and correction flag; "  #00FF " is trimmed and read as 255, "1-2"
    // loses its dash and reads 12.
    const struct {
        QString typed;
        TypedNumberFault fault;
        QString box;
        QString shown;
        int value;
        bool corrected;
    } cases[] = {
        {u"  #00FF "_s, TypedNumberFault::None, QString(), u"#00FF"_s, 255, false},
        {u"0x1F"_s, TypedNumberFault::None, QString(), u"0x1F"_s, 31, false},
        // A character dropped: read, and said to be corrected.
        {u"1-2"_s, TypedNumberFault::None, QString(), u"12"_s, 12, true},
        {u"   "_s, TypedNumberFault::Blank, u"blank"_s, u"#0000"_s, 0, false},
        {u"-"_s, TypedNumberFault::NoNumber, u"no number"_s, QString(), 0, false},
        {u"#12"_s, TypedNumberFault::HexDigits, u"four digits"_s, u"#12"_s, 0, false},
        {u"99999999999"_s, TypedNumberFault::NotANumber,
         u"「99999999999」は数値に変換できません。\n再試行願います。"_s, u"99999999999"_s, 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MessageRecorder boxes;
        QLineEdit edit(c.typed);
        const TypedNumber typed = readTypedNumber(&edit, texts, false);
        EXPECT_EQ(typed.fault, c.fault);
        EXPECT_EQ(boxes.texts.isEmpty() ? QString() : boxes.texts.first(), c.box);
        EXPECT_EQ(edit.text(), c.shown);
        // Value and correction are only meaningful when nothing was refused.
        if (c.fault == TypedNumberFault::None) {
            EXPECT_EQ(typed.value, c.value);
            EXPECT_EQ(typed.cleaned.corrected, c.corrected);
        }
    }
}

} // namespace
