// Tests of the source rows: reading, searching, kept buffers, rewritten slots and the row count.
#include "assembler/intake/source_rows.h"
#include "assembler/intake_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class SourceRows : public IntakeTest {};

TEST_F(SourceRows, ARowIsReadUpToItsFirstNulAndOutsideTheTableAsEmpty)
{
    TBasicData& bd = IntakeTest::bd();
    bd.SrcRow[3] = u" LD GR1,A"_s + QChar(0) + u"rest"_s;
    bd.SrcRow[4] = u" RET"_s;
    EXPECT_EQ(intake::RowView(&bd, 3), u" LD GR1,A"_s);
    EXPECT_EQ(intake::RowAt(&bd, 3), u" LD GR1,A"_s);
    EXPECT_EQ(intake::RowView(&bd, 4), u" RET"_s);
    // A row without a NUL is handed out without a copy.
    EXPECT_EQ(intake::RowAt(&bd, 4).constData(), bd.SrcRow[4].constData());
    for (int l : {-1, TBasicData::kRowSlots}) {
        EXPECT_TRUE(intake::RowView(&bd, l).isEmpty());
        EXPECT_TRUE(intake::RowAt(&bd, l).isEmpty());
    }
    EXPECT_TRUE(intake::RowView(nullptr, 4).isEmpty());
}

TEST_F(SourceRows, IndexOfFindsACharacterFromAnyStartWithoutReadingPastTheText)
{
    struct Case {
        const char* name;
        qsizetype from;
        qsizetype expected;
    };
    const QString text = u"A=B=C"_s;
    const Case cases[] = {
        {"from the start", 0, 1},       {"from the first match", 1, 1},
        {"past the first match", 2, 3}, {"after the last match", 4, -1},
        {"past the end", 9, -1},        {"a negative start reads from 0", -5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(intake::IndexOf(text, u'=', c.from), c.expected) << c.name;
    EXPECT_EQ(intake::IndexOf(QStringView(), u'='), -1);
}

TEST_F(SourceRows, ASlotKeepsItsBufferWhenItsTextDoesNotChange)
{
    QString slot = u"GR1,"_s;
    slot.detach();
    const QChar* buffer = slot.constData();
    const QString same = u" LD GR1,A"_s;
    intake::SetIfChanged(slot, QStringView(same).sliced(4, 4));
    EXPECT_EQ(slot.constData(), buffer);

    intake::SetIfChanged(slot, QStringView(same).sliced(4, 3));
    EXPECT_EQ(slot, u"GR1"_s);
    intake::SetIfChanged(slot, QStringView());
    EXPECT_TRUE(slot.isEmpty());
}

TEST_F(SourceRows, AChangedSlotIsRewrittenWithoutTouchingACopyOrItsOwnText)
{
    // A slot that owns its buffer is rewritten in it.
    QString slot = u"GR1,GR2"_s;
    slot.detach();
    const QChar* buffer = slot.constData();
    intake::SetIfChanged(slot, u"LAB"_s);
    EXPECT_EQ(slot, u"LAB"_s);
    EXPECT_EQ(slot.constData(), buffer);

    // A slot shared with a copy leaves the copy as it was.
    const QString copy = slot;
    intake::SetIfChanged(slot, u"GR7"_s);
    EXPECT_EQ(slot, u"GR7"_s);
    EXPECT_EQ(copy, u"LAB"_s);

    // A text that lies in the slot itself is copied before the slot is written.
    QString self = u"ABCDEF"_s;
    self.detach();
    intake::SetIfChanged(self, QStringView(self).sliced(2, 3));
    EXPECT_EQ(self, u"CDE"_s);
    QString longer = u"XY"_s;
    intake::SetIfChanged(longer, u"a much longer operand text"_s);
    EXPECT_EQ(longer, u"a much longer operand text"_s);
}

TEST_F(SourceRows, TheRowCountIsTheNumberOfRowsBeforeTheEndMark)
{
    TBasicData& bd = IntakeTest::bd();
    for (const QStringList& rows : {QStringList{}, QStringList{u"P START"_s},
                                    QStringList{u"P START"_s, QString(), u" END"_s}}) {
        intake::SetRows(&bd, rows);
        EXPECT_EQ(intake::RowCount(&bd), rows.size());
        EXPECT_EQ(intake::RowCount(&bd), intake::Rows(&bd).size());
    }
    EXPECT_EQ(intake::RowCount(nullptr), 0);
}
