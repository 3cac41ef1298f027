// Tests that the window's language reaches the assembler and its checkers.
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "controller/tmainform.h"
#include "support/quiet_form.h"

#include <gtest/gtest.h>

namespace {

// The window's language decides the assembler's, and the controller follows
// the window: the two can differ only until the next assembly resets.
class WindowLanguageReachesTheAssembler : public ::testing::TestWithParam<int> {
protected:
    ~WindowLanguageReachesTheAssembler() override
    {
        pBasicData->SetEnglishFlag(0);
        pCorrectScode->SetEnglishFlag(0);
    }
    QuietForm q;
};

TEST_P(WindowLanguageReachesTheAssembler, ResetBDTakesTheWindowsLanguageForItselfAndTheController)
{
    const int window = GetParam();
    q.form.SetLangFlag(window);
    MainForm->setLanguage(1 - window);
    pBasicData->SetEnglishFlag(1 - window);
    pBasicData->ResetBD();
    EXPECT_EQ(pBasicData->GetEnglishFlag(), window);
    EXPECT_EQ(MainForm->getLanguage(), window);
}

TEST_P(WindowLanguageReachesTheAssembler, CheckerResetsTakeTheWindowsLanguage)
{
    const int window = GetParam();
    q.form.SetLangFlag(window);
    MainForm->setLanguage(1 - window);
    pCorrectScode->SetEnglishFlag(1 - window);
    pCorrectScode->ResetAll();
    EXPECT_EQ(pCorrectScode->GetEnglishFlag(), window != 0);
    pCorrectScode->SetEnglishFlag(1 - window);
    pCorrectScode->ResetBeforeAssemble();
    EXPECT_EQ(pCorrectScode->GetEnglishFlag(), window != 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowLanguageReachesTheAssembler, ::testing::Values(0, 1));

} // namespace
