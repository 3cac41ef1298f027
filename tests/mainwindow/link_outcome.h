// Helpers that capture what an assembly leaves behind, to compare shortened and full link runs.
#pragma once

// What an assembly leaves behind in the checkers, the reference counts, the machine and
// the line texts, to compare two assemblies of one source.
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/game.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "controller/tmainform.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <vector>

// Everything an assembly leaves behind that the link runs add to or write.
struct Outcome {
    int result = 0;
    std::vector<QStringList> lists;
    std::vector<int> numbers;
    std::vector<int> memory;
    QStringList lineTexts;

    bool operator==(const Outcome&) const = default;
};

inline Outcome takeOutcome(Game& driver, int result)
{
    Outcome o;
    o.result = result;
    for (Tool* t : std::initializer_list<Tool*>{pCorrectScode, pTakePrgOut, pBasicData, pLabelList,
                                                pPrgTable, &driver}) {
        o.lists.push_back(t->mslMsg);
        o.lists.push_back(t->mslMsgLimited);
        o.numbers.insert(o.numbers.end(), {t->ErrorKazu, t->WarningKazu, t->NoteKazu, t->MemoKazu});
    }
    o.numbers.insert(o.numbers.end(), pCorrectScode->RefKazu.begin(), pCorrectScode->RefKazu.end());
    for (int p = 0; p < TBasicData::kPrgSlots; ++p) {
        o.numbers.push_back(pBasicData->GetPrgRefKazu(p));
        o.numbers.push_back(pPrgTable->Record(p).InUse);
        o.numbers.push_back(pPrgTable->Record(p).AbAdr);
    }
    for (int l = 0; l < LabelList::kRowSlots; ++l)
        o.numbers.push_back(pLabelList->GetLineRefKazu(l));
    if (MainForm->mm) {
        o.numbers.push_back(MainForm->mm->get_max_memory());
        for (int a = 0; a < comet2::kMaxMemory; ++a)
            o.memory.push_back(MainForm->mm->GetMryVal(a));
    }
    o.lineTexts = assemblyListing().LineTexts();
    return o;
}

// The driver's whole assembly of the editor's text.
inline Outcome assembleByDriver()
{
    // A summary draws its tip at random only on some of its calls; from 1 the next
    // call draws none, so both ways show the same summary.
    std::fill(std::begin(Game::TipCounter), std::end(Game::TipCounter), 1);
    Game driver(MForm->PrepareEditorSource());
    const int result = driver.AssemblePrologue(false);
    return takeOutcome(driver, result);
}

inline void expectSameOutcome(const Outcome& first, const Outcome& second)
{
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.lists, second.lists);
    EXPECT_EQ(first.numbers, second.numbers);
    EXPECT_EQ(first.memory, second.memory);
    EXPECT_EQ(first.lineTexts, second.lineTexts);
}
