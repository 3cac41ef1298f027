// Random sources built to stress the intake, and the checks every one of them must pass.
#pragma once

#include "assembler/intake/source_rows.h"
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "machine/main_window_view.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>

namespace intake_fuzz {

using namespace Qt::StringLiterals;

inline bool oneOf(int value, std::initializer_list<int> allowed)
{
    for (int a : allowed)
        if (value == a)
            return true;
    return false;
}

// Random sources built from pieces of real programs and from characters that
// the checks treat specially, then mutated.
class SourceMaker {
public:
    explicit SourceMaker(unsigned seed) : rng_(seed) {}

    QStringList make()
    {
        QStringList lines;
        const int shape = pick(10);
        if (shape >= 3 && shape <= 6)
            return programs();
        const int count = shape == 0 ? 331 + pick(70) : shape == 1 ? pick(3) : pick(40);
        for (int i = 0; i < count; ++i)
            lines.append(line());
        if (shape == 2) {
            // Many programs, more than the tables hold.
            const int programs = 5 + pick(10);
            for (int p = 0; p < programs; ++p)
                lines << u"P%1 START"_s.arg(p) << u" RET"_s << u" END"_s;
        }
        return lines;
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    QString piece()
    {
        static const QString pieces[] = {
            u"START"_s, u"END"_s,  u"RET"_s, u" "_s,        u"\t"_s,  u";"_s,       u"\u3000"_s,
            u"Ｌ"_s,    u"１"_s,   u"ｌ"_s,  u"LD GR1,A"_s, u"PRG"_s, u"RESTART"_s, u"START;"_s,
            u"END;"_s,  u"RET;"_s, u"，"_s,  u"X"_s,        u"'"_s,   u"DC"_s,      u"  "_s};
        return pieces[pick(static_cast<int>(std::size(pieces)))];
    }

    // One to six programs of plausible lines, now and then with one line mutated.
    QStringList programs()
    {
        static const QString body[] = {
            u" LD GR1,A"_s, u" RET"_s, u" RET ;back"_s, u" RET;x"_s,      u"A DC 1"_s,
            u";comment"_s,  QString(), u"\tNOP"_s,      u" ADDA GR1,B"_s, u"B DS 2"_s};
        QStringList lines;
        const int n = 1 + pick(6);
        for (int p = 0; p < n; ++p) {
            lines << (pick(8) == 0 ? u"P%1 START;c"_s : u"P%1 START"_s).arg(p);
            for (int i = pick(6); i > 0; --i)
                lines << body[pick(static_cast<int>(std::size(body)))];
            lines << (pick(8) == 0 ? u" END;c"_s : u" END"_s);
            if (pick(3) == 0)
                lines << QString();
        }
        if (pick(3) == 0) {
            QString& victim = lines[pick(static_cast<int>(lines.size()))];
            victim.insert(pick(static_cast<int>(victim.size()) + 1),
                          pick(2) ? piece() : QString(anyChar()));
        }
        return lines;
    }

    QChar anyChar()
    {
        switch (pick(6)) {
        case 0:
            return QChar(0xFFFF);
        case 1:
            return QChar(0);
        case 2:
            return QChar(static_cast<char16_t>(0xD800 + pick(0x800))); // lone surrogates
        default:
            return QChar(static_cast<char16_t>(1 + pick(0xFFFE)));
        }
    }

    QString line()
    {
        QString text;
        const int kind = pick(8);
        if (kind == 0)
            return QString(90 + pick(200), u'A'); // very long
        const int parts = pick(8);
        for (int i = 0; i < parts; ++i)
            text += piece();
        if (kind == 1 && !text.isEmpty())
            text[pick(static_cast<int>(text.size()))] = anyChar();
        if (kind == 2)
            text.insert(pick(static_cast<int>(text.size()) + 1), anyChar());
        return text;
    }

    std::mt19937 rng_;
};

// Puts the assembler settings back and empties the checkers when a run of the random
// sources is over, so the tests after it start as any test would.
class KeptAssemblerState {
public:
    KeptAssemblerState() : saved_(*pAsmSetting) {}
    ~KeptAssemblerState()
    {
        *pAsmSetting = saved_;
        pTakePrgOut->ResetTPO();
        pBasicData->ResetBD();
        pCorrectScode->ResetAll();
        pPrgTable->ResetPrgTable();
    }
    KeptAssemblerState(const KeptAssemblerState&) = delete;
    KeptAssemblerState& operator=(const KeptAssemblerState&) = delete;

private:
    AsmSetting saved_;
};

// Hands one random source to the registered view and returns the source the
// reader is to get; it may draw on coin.
using Hand = std::function<PreparedSource(const QStringList& source, std::mt19937& coin)>;

// Reads 3000 random sources through the intake and the per-program passes,
// each ending in one of the results the steps document.
inline void RandomSourcesEndInKnownResults(const Hand& hand)
{
    TakePrgOut& tpo = *pTakePrgOut;
    TBasicData& bd = *pBasicData;
    SourceMaker maker(20260101u);
    std::mt19937 coin(7u);
    std::mt19937 defPick(11u);
    int extracted = 0;
    int ruled = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        SCOPED_TRACE(iteration);
        const QStringList source = maker.make();
        pAsmSetting->SetEnglish(static_cast<int>(coin() % 2));
        pAsmSetting->SetRetSemiColonErrorFlag(static_cast<int>(coin() % 2));
        pVersionText->Reset();
        tpo.ResetTPO();
        bd.ResetBD();
        pCorrectScode->ResetAll();
        pPrgTable->ResetPrgTable();

        // The lines as the window hands them on to the reader.
        const PreparedSource handedSource = hand(source, coin);
        const QStringList& handed = handedSource.lines;
        const int n = static_cast<int>(handed.size());
        tpo.FileInGuard = 0;
        const int read = tpo.FileIn(&bd, handedSource);
        ASSERT_TRUE(oneOf(read, {0, 1})) << read;
        EXPECT_EQ(tpo.FileIn(&bd, handedSource), 99);
        if (read != 0)
            continue;
        // No character of a line may end the line, or the source, early.
        ASSERT_EQ(tpo.SrcLineKazu, n);
        for (int k = 0; k < n; ++k) {
            const QString slot = QString::fromUtf16(tpo.GetSrcLine(k));
            ASSERT_EQ(slot.size(), std::min<qsizetype>(handed[k].size(), TakePrgOut::kMaxChars))
                << "line " << k;
            ASSERT_FALSE(slot.contains(QChar(TakePrgOut::kEndMark))) << "line " << k;
        }
        const int edited = tpo.EditSrcLines(&bd);
        ASSERT_TRUE(oneOf(edited, {0, 1}));
        ASSERT_EQ(intake::Rows(&bd).size(), n);
        if (edited != 0)
            continue;
        ++extracted;
        ASSERT_TRUE(oneOf(tpo.CkStartEndAriNasi(&bd), {0, 1, 3, 4}));
        ASSERT_TRUE(oneOf(tpo.CkStartEndKazu(&bd), {0, 1, 2, 3}));
        ASSERT_GE(tpo.GetPrgKazu(), 0);
        ASSERT_LE(tpo.GetPrgKazu(), TakePrgOut::kMaxPrgs);
        if (tpo.ErrorKazu > 0 || tpo.GetPrgKazu() == 0)
            continue;
        ++ruled;
        tpo.SetPrgKazuToAll();
        ASSERT_EQ(tpo.SetStartEndLinesToAll(), tpo.GetPrgKazu());
        ASSERT_TRUE(oneOf(tpo.CkNo_RET_AllPrg(), {0, 1}));
        ASSERT_TRUE(oneOf(tpo.CkStartEndSemiCol(&bd), {-1, 0}));
        ASSERT_TRUE(oneOf(pCorrectScode->CkCodeBetweenPrgs(&bd), {-1, 0}));
        // Every counted finding is also told.
        if (tpo.ErrorKazu + tpo.WarningKazu + tpo.NoteKazu > 0) {
            ASSERT_FALSE(tpo.mslMsg.isEmpty());
        }

        // The per-program passes, each run whatever the earlier ones found.
        CorrectScode& cs = *pCorrectScode;
        for (int p = 0; p < tpo.GetPrgKazu(); ++p)
            ASSERT_TRUE(oneOf(cs.CkStartPrgName(p), {0, -2, -3, -4}));
        for (int p = 0; p < tpo.GetPrgKazu(); ++p) {
            cs.CopyStartEndFromBD(p, &bd);
            cs.SetPrgNrAtPresent(p);
            ASSERT_TRUE(oneOf(cs.StartEnd(p, &bd), {0, 1}));
            const int span = std::max(1, cs.EndLine[p] - cs.StartLine[p] + 1);
            cs.DefLine[p] = cs.StartLine[p] + static_cast<int>(defPick() % span);
            cs.EditLiteralBlanks(p, &bd);
            bd.CopySrcRowsOfPrg(p);
            cs.CutComment(p, &bd);
            ASSERT_TRUE(oneOf(cs.CkLabel(p), {-1, 0}));
            ASSERT_TRUE(oneOf(cs.CkOpcodeField(p, &bd), {0, 1}));
            ASSERT_TRUE(oneOf(cs.CkNopSemiColon(p), {-1, 0}));
            cs.EditLiteralStr(p, &bd);
            cs.SetOprndField(p, &bd);
            cs.SplitOprnds(p);
            for (int l = std::max(0, cs.StartLine[p]); l <= cs.EndLine[p]; ++l)
                ASSERT_TRUE(oneOf(cs.OprndKazu[l], {0, 1, 2, 3}));
            ASSERT_TRUE(oneOf(cs.CkMaxMemory(p), {0, 1, 2}));
        }
    }
    // The sources reach every stage, not only the early refusals.
    EXPECT_GT(extracted, 1000);
    EXPECT_GT(ruled, 100);
}

} // namespace intake_fuzz
