// Tests of the effective address window: address and word forms, labels, captions, placement.
#include "controller/tmainform.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/language_holders.h"
#include "machine/comet2.h"
#include "settings/settings_access.h"
#include "support/fake_main_window_view.h"
#include "support/main_controller.h"
#include "support/quiet_form.h"

#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class EffAdrTest : public ::testing::Test {
protected:
    EffAdrTest()
    {
        // The form gives the window a parent with a known frame, which placement is measured
        // against, and owns the window, so the window is deleted with it.
        form = std::make_unique<QWidget>();
        form->setGeometry(100, 100, 1000, 700);
        window = new TEffAdrCntForm(form.get());
        // The window is installed as the global EffAdrCntForm, so the free display functions below
        // write to its labels. The global it replaces is kept for the destructor.
        previous = EffAdrCntForm;
        EffAdrCntForm = window;
    }
    // The old global comes back before `form`, and with it the window, is destroyed, so the global
    // never points at a deleted window.
    ~EffAdrTest() override { EffAdrCntForm = previous; }

    QStringList addressTexts() const
    {
        return {window->HexValLabel->text(), window->UDecValLabel->text(),
                window->SDecValLabel->text()};
    }
    QStringList wordTexts() const
    {
        return {window->HexValLabel2->text(), window->UDecValLabel2->text(),
                window->SDecValLabel2->text(), window->MojiValLabel2->text(),
                window->BinValLabel2->text()};
    }

    IsolatedSettings settingsFile;
    LanguageHolders languages;
    std::unique_ptr<QWidget> form;
    TEffAdrCntForm* window = nullptr;
    TEffAdrCntForm* previous = nullptr;
};

TEST_F(EffAdrTest, AddressesInThreeForms)
{
    struct Case {
        int address;
        QStringList texts;
    };
    // The signed form puts a blank before zero and before a minus sign, and "+ " before a positive
    // value. 0x8000 reads as 32768 unsigned and -32768 signed.
    const Case cases[] = {
        {0, {u"0000"_s, u"0"_s, u" 0"_s}},
        {0x8000, {u"8000"_s, u"32768"_s, u" -32768"_s}},
        {0x7FFF, {u"7FFF"_s, u"32767"_s, u"+ 32767"_s}},
        {0xFFFF, {u"FFFF"_s, u"65535"_s, u" -1"_s}},
    };
    for (const Case& c : cases) {
        DspEffAdr(c.address);
        EXPECT_EQ(addressTexts(), c.texts) << c.address;
    }
}

TEST_F(EffAdrTest, WordsInFiveForms)
{
    struct Case {
        int word;
        QStringList texts;
    };
    // 39 is the apostrophe and shows as three of them. The line feed (10) and -1 have no character
    // and show two blanks. The binary form is four groups of four bits after a blank.
    const Case cases[] = {
        {65, {u"0041"_s, u"65"_s, u"+ 65"_s, u"'A'"_s, u" 0000 0000 0100 0001"_s}},
        {39, {u"0027"_s, u"39"_s, u"+ 39"_s, u"'''"_s, u" 0000 0000 0010 0111"_s}},
        {10, {u"000A"_s, u"10"_s, u"+ 10"_s, u"  "_s, u" 0000 0000 0000 1010"_s}},
        {-1, {u"FFFF"_s, u"65535"_s, u" -1"_s, u"  "_s, u" 1111 1111 1111 1111"_s}},
    };
    for (const Case& c : cases) {
        DspEffAdrCnt(c.word);
        EXPECT_EQ(wordTexts(), c.texts) << c.word;
    }
}

TEST_F(EffAdrTest, ClearingEmptiesAllButTheTwoBlanksOfTheCharacter)
{
    DspEffAdr(5);
    DspEffAdrCnt(65);
    ClearEffAdrDsp();
    EXPECT_EQ(addressTexts(), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(wordTexts(), (QStringList{QString(), QString(), QString(), u"  "_s, QString()}));
    EXPECT_EQ(window->ByLabelAdrLabel->text(), QString());
    // Showing an address and then -1 leaves the hex field empty.
    DspEffAdr(7);
    DspEffAdr(-1);
    EXPECT_EQ(window->HexValLabel->text(), QString());
}

TEST_F(EffAdrTest, TheLabelFormNamesTheOperandLabelAndTheIndexValue)
{
    TMainForm controller(form.get());
    ScopedMainController installed(&controller);
    ScopedMainWindowView registration(&controller);
    auto m = std::make_unique<comet2>();
    controller.mm = m.get();
    // DATA is address 20. The words at 2 and 4 repeat the one at 0 but change the last hex digit
    // or the operand. GR2 holds 3, so the word at 2 yields 20 + 3 = 23 = 0x17. The word at 4
    // points at 21, which no label names, so the label line stays empty.
    m->AppendLabel(u"DATA"_s, 20);
    m->SetMryVal(0, 0x1010);
    m->SetMryVal(1, 20);
    m->SetMryVal(2, 0x1012);
    m->SetMryVal(3, 20);
    m->SetMryVal(4, 0x1010);
    m->SetMryVal(5, 21);
    m->SetRegWord(2, 3);
    struct Case {
        int pr;
        QString byLabel;
        QString hex;
    };
    for (const Case& c : {Case{0, u"Adr(DATA) "_s, u"0014"_s},
                          Case{2, u"Adr(DATA) + 3"_s, u"0017"_s}, Case{4, QString(), u"0015"_s}}) {
        m->SetPR(c.pr);
        m->Decode(c.pr);
        m->CalcEffAdr(c.pr, m->GetR2());
        // The same effective address is given by hand, so the hex field is checked against it.
        DspEffAdr(c.pr == 2 ? 23 : c.pr == 0 ? 20 : 21);
        EXPECT_EQ(window->ByLabelAdrLabel->text(), c.byLabel);
        EXPECT_EQ(window->HexValLabel->text(), c.hex);
    }
    // The machine is detached before it is freed, so the controller never holds a freed machine.
    controller.mm = nullptr;
    m.reset();
}

TEST_F(EffAdrTest, CaptionsOfBothLanguagesAndTheRepaintAfterASwitch)
{
    window->ApplyLanguage(1);
    EXPECT_EQ(window->windowTitle(), u"Effective Address and the Content in memory"_s);
    EXPECT_EQ(window->CntAtEffAdrGroupBox->title(), u"Content at the Effective Address."_s);
    EXPECT_EQ(window->ByLabelAdrLabel->text(), u"Address(Label) + GRx"_s);
    window->ApplyLanguage(0);
    EXPECT_EQ(window->windowTitle(), u"実効アドレスとその内容（値）"_s);
    EXPECT_EQ(window->ByLabelAdrLabel->text(), u"Address(Label)+GRx"_s);
    EXPECT_EQ(window->SDecLabel->text(), u"符号付"_s);
    EXPECT_EQ(window->Label1->text(), u"#"_s);
    // Drawing the window brings it to the held language (1), overriding SetLang(0). grab() forces
    // that drawing.
    languages.set(1);
    window->SetLang(0);
    window->show();
    window->grab();
    EXPECT_EQ(window->GetLang(), 1);
    EXPECT_EQ(window->HexLabel->text(), u"Hexadecimal"_s);
}

TEST_F(EffAdrTest, PlacementByTheSettingsFile)
{
    window->LoadPosition();
    EXPECT_EQ(window->pos(), QPoint(354, 99));
    {
        settings::SettingsAccess access;
        access.write(settings::DspEffAdrCntForm::PosLeft, 100);
    }
    window->LoadPosition();
    // Once a left position is written, the window is centred across the form horizontally.
    EXPECT_EQ(window->frameGeometry().center().x(), form->frameGeometry().center().x());
}

} // namespace
